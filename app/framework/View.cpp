/*
 * Binds a view window to its document. CreateView registers the view class on first use, creates a
 * self-owned child window filling the parent, and only then adds the view to the document.
 * Painting calls OnDraw with the whole client rectangle, and updates only invalidate. When the
 * window is destroyed, OnWindowGone removes the view from its document.
 */
#include "View.h"
#include "Document.h"

namespace {
const wchar_t kViewClass[] = L"Vistrel-view";
// The child frame finds its view by this id.
const int kViewId = 0xE900 + 0x100;
}

bool View::CreateView(HWND parent, Document* document) {
    RegisterWindowClass(kViewClass, CS_HREDRAW | CS_VREDRAW, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    RECT client;
    GetClientRect(parent, &client);
    document_ = document;
    SetSelfOwned(true);
    if (!Create(0, kViewClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, client, parent,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kViewId)))) {
        // After a failed creation the view holds no document pointer and was never added to the
        // document.
        document_ = nullptr;
        return false;
    }
    document->AddView(this);
    return true;
}

void View::OnUpdate(View*, LPARAM, void*) {
    if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void View::OnDocumentTitleChanged() {
    HWND frame = hwnd_ ? GetParent(hwnd_) : nullptr;
    if (frame && document_) SetWindowTextW(frame, document_->GetTitle());
}

LRESULT View::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd_, &paint);
        RECT client;
        GetClientRect(hwnd_, &client);
        OnDraw(dc, client);
        EndPaint(hwnd_, &paint);
        return 0;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

void View::OnWindowGone() {
    Document* document = document_;
    // The pointer is cleared before RemoveView, so the view is never removed from its document
    // twice.
    document_ = nullptr;
    if (document) document->RemoveView(this);
}

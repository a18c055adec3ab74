/*
 * Creates the MDI child window through the MDI client and hosts one view inside it. It passes
 * commands and update requests along the chain view, document, frame, stopping at the first that
 * takes them. It resizes and focuses the view with the child and tells the MdiFrame when the child
 * is activated or its window is gone.
 */
#include "MdiChildFrame.h"
#include "CommandIds.h"
#include "DocTemplate.h"
#include "Document.h"
#include "MdiFrame.h"
#include "View.h"

namespace {
const wchar_t kChildClass[] = L"Vistrel-child";
}

bool MdiChildFrame::CreateChild(MdiFrame& frame, const wchar_t* title) {
    RegisterWindowClass(kChildClass, CS_HREDRAW | CS_VREDRAW, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    frame_ = &frame;
    MDICREATESTRUCTW create = {};
    create.szClass = kChildClass;
    create.szTitle = title;
    create.hOwner = Instance();
    create.x = create.y = create.cx = create.cy = CW_USEDEFAULT;
    // Hidden until the view has had its initial update.
    create.style = WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    // Brackets the synchronous WM_MDICREATE send so that the window made during it is tied to this
    // object; it is cleared right after, whether or not creation worked.
    ExpectCreation(this);
    HWND made = reinterpret_cast<HWND>(SendMessageW(frame.MdiClient(), WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
    ExpectCreation(nullptr);
    if (!made) return false;
    SetSelfOwned(true);
    // The small icon is set only when the template has one; otherwise the class was registered
    // without an icon.
    if (template_.Icon()) SendMessageW(made, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(template_.Icon()));
    return true;
}

bool MdiChildFrame::AttachView(View* view, Document* document) {
    if (!view->CreateView(hwnd_, document)) return false;
    view_ = view;
    return true;
}

void MdiChildFrame::ShowAndActivate() {
    ShowWindow(hwnd_, SW_SHOW);
    SendMessageW(frame_->MdiClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwnd_), 0);
    frame_->OnChildActivated(this);
}

// The first target that returns true ends the search. The document is asked only when a view
// exists and has a document.
bool MdiChildFrame::RouteCommand(UINT id) {
    if (view_ && view_->OnCommand(id)) return true;
    if (view_ && view_->GetDocument() && view_->GetDocument()->OnCommand(id)) return true;
    return OnCommand(id);
}

bool MdiChildFrame::RouteUpdate(CommandState& state) {
    if (view_ && view_->OnUpdateCommand(state)) return true;
    if (view_ && view_->GetDocument() && view_->GetDocument()->OnUpdateCommand(state)) return true;
    return OnUpdateCommand(state);
}

bool MdiChildFrame::OnCommand(UINT id) {
    if (id != ID_FILE_CLOSE) return false;
    // Posting lets the command handler return before the window is closed and destroyed.
    PostMessageW(hwnd_, WM_CLOSE, 0, 0);
    return true;
}

// Claims only ID_FILE_CLOSE and leaves the state's enabled flag as it came, so close stays
// available while a child exists.
bool MdiChildFrame::OnUpdateCommand(CommandState& state) { return state.id == ID_FILE_CLOSE; }

LRESULT MdiChildFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        // For WM_SIZE, lParam carries the new client width and height, so the view always fills
        // the whole client area.
        if (view_ && view_->Handle()) MoveWindow(view_->Handle(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        break;
    case WM_SETFOCUS:
        // Returns without default handling so that focus ends up in the view, not in the child
        // frame.
        if (view_ && view_->Handle()) SetFocus(view_->Handle());
        return 0;
    case WM_DESTROY:
        view_ = nullptr;  // the view window goes first and deletes itself
        break;
    case WM_MDIACTIVATE:
        // lParam of WM_MDIACTIVATE is the child gaining activation; only that child updates the
        // frame's menu and title.
        if (reinterpret_cast<HWND>(lParam) == hwnd_ && frame_) frame_->OnChildActivated(this);
        break;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

LRESULT MdiChildFrame::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefMDIChildProcW(hwnd_, message, wParam, lParam);
}

// Clears the view pointer before telling the frame, so nothing reaches a view that has already
// gone.
void MdiChildFrame::OnWindowGone() {
    view_ = nullptr;
    if (frame_) frame_->OnChildGone(this);
}

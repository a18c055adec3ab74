/*
 * Runs the welcome page. The document sets its title. The view fills itself with an HTML control
 * that shows a page loaded from the program's resources, and keeps that control sized and focused
 * along with itself. The view sends the control's link notifications to OnLinkActivated, which
 * opens a text file for the targets it knows. ShowWelcomePage finds the template of the welcome
 * resource and brings its first document forward, or opens a new one.
 */
#include "VistrelDoc.h"
#include "Dpi.h"
#include <algorithm>
#include "Application.h"
#include "DiagLog.h"
#include "DocTemplate.h"
#include "MarkletApi.h"
#include "MdiFrame.h"
#include "ProgramPages.h"
#include "ShowDocument.h"
#include "resource.h"

namespace {
// One link the page handles itself: a target that begins with prefix opens file.
struct PageLink {
    const wchar_t* prefix;  // compared without case, over its own length
    const wchar_t* file;
};
const PageLink kPageLinks[] = {{L"todo", L"todo.txt"}, {L"history", L"history.txt"}};
}  // namespace

bool CVistrelDoc::OnNewDocument() {
    if (!Document::OnNewDocument()) return false;
    SetTitle(L"Welcome to Vistrel");
    return true;
}

bool CVistrelView::CreateView(HWND parent, Document* document) {
    if (!View::CreateView(parent, document)) return false;
    RECT client;
    GetClientRect(hwnd_, &client);
    html_ = CreateWindowExW(0, MARKLET_CLASS_NAME, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, client.right,
                            client.bottom, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_WELCOME_HTML)),
                            GetModuleHandleW(nullptr), nullptr);
    // A missing control is only logged and the view is still created, so the page opens empty;
    // every later use checks html_ for null first.
    if (!html_) DiagLog(L"The welcome page has no HTML control (is MarkletU.dll missing?)");
    else SendMessageW(html_, WM_SETFONT, reinterpret_cast<WPARAM>(SharedGuiFontFor(hwnd_)), TRUE);
    return true;
}

void CVistrelView::OnInitialUpdate() {
    if (html_) SetWindowTextW(html_, LoadProgramPage(IDR_HTML_WELCOME));
}

bool CVistrelView::OnLinkActivated(const wchar_t* target) {
    if (!target) return false;
    for (const PageLink& link : kPageLinks) {
        int length = lstrlenW(link.prefix);
        if (CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, target, std::min(length, lstrlenW(target)), link.prefix,
                           length) != CSTR_EQUAL)
            continue;
        OpenProgramTextFile(link.file);
        return true;
    }
    return false;
}

LRESULT CVistrelView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        if (html_) MoveWindow(html_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_SETFOCUS:
        if (html_) SetFocus(html_);
        return 0;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->idFrom == IDC_WELCOME_HTML && header->code == kMarkletLinkActivated)
            return OnLinkActivated(reinterpret_cast<MarkletLinkNotify*>(lParam)->target) ? 1 : 0;
        break;
    }
    }
    return View::HandleMessage(message, wParam, lParam);
}

void ShowWelcomePage() {
    Application* app = Application::Current();
    MdiFrame* frame = app ? app->MainFrame() : nullptr;
    if (!frame) return;
    for (const auto& docTemplate : app->Templates()) {
        if (docTemplate->ResourceId() != IDR_WELCOME) continue;
        // When activating the open page fails, a new one is opened in its place.
        if (!docTemplate->Documents().empty() && ActivateDocument(docTemplate->Documents().front())) return;
        if (!docTemplate->OpenNewDocument(*frame)) DiagLog(L"The welcome page could not be opened");
        return;
    }
}

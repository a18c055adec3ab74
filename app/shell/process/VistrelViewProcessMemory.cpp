/*
 * Shows the page of one process under the properties toolbar and rebuilds it when the process
 * ends. CreateView makes the page and toolbar, lays them out, disables the toolbar commands
 * through OnIdleUpdate and starts a one-shot pool wait on the process handle. When the process
 * ends, the pool callback posts kProcessEnded to the view's window, and HandleMessage rebuilds the
 * page on the UI thread. The wait is dropped on WM_DESTROY and again in the destructor;
 * StopWatchingForEnd clears endWait_, so the second call does nothing.
 */
#include "VistrelViewProcessMemory.h"
#include "DiagLog.h"
#include "Dpi.h"
#include "MarkletApi.h"
#include "PageUnderToolBar.h"
#include "ProcessPage.h"
#include "VistrelDocProcessMemory.h"
#include "WindowActions.h"
#include "resource.h"

CVistrelDocProcessMemory* CVistrelViewProcessMemory::Doc() const {
    return static_cast<CVistrelDocProcessMemory*>(GetDocument());
}

bool CVistrelViewProcessMemory::CreateView(HWND parent, Document* document) {
    if (!CViewWithTooltips::CreateView(parent, document)) return false;
    html_ = CreatePageUnderToolBar(hwnd_, toolBar_, IDC_PROCESS_HTML, L"", WS_TABSTOP, L"process view");
    Layout();
    OnIdleUpdate();
    WatchForEnd();
    return true;
}

CVistrelViewProcessMemory::~CVistrelViewProcessMemory() { StopWatchingForEnd(); }

// The process handle is opened with SYNCHRONIZE for this wait; a handle
// without it simply is not watched.
void CVistrelViewProcessMemory::WatchForEnd() {
    HANDLE process = Doc() ? Doc()->Process() : nullptr;
    if (!process || !(Doc()->GrantedAccess() & SYNCHRONIZE)) return;
    // The window handle, not the view object, is the callback's context, so the pool thread never
    // touches the view itself; WT_EXECUTEONLYONCE makes the callback run at most once.
    if (!RegisterWaitForSingleObject(&endWait_, process, OnProcessEnded, hwnd_, INFINITE, WT_EXECUTEONLYONCE)) {
        DiagLog(L"The end of process %lu cannot be watched (error %lu)", Doc()->ProcessId(), GetLastError());
        endWait_ = nullptr;
    }
}

void CVistrelViewProcessMemory::StopWatchingForEnd() {
    if (!endWait_) return;
    UnregisterWaitEx(endWait_, INVALID_HANDLE_VALUE);  // waits for a running callback
    endWait_ = nullptr;
}

// On a pool thread: the view's window may already be gone, then the post fails.
void CALLBACK CVistrelViewProcessMemory::OnProcessEnded(void* view, BOOLEAN) {
    PostMessageW(static_cast<HWND>(view), kProcessEnded, 0, 0);
}

void CVistrelViewProcessMemory::BuildPage() {
    CVistrelDocProcessMemory* doc = Doc();
    if (!html_ || !doc) return;
    ProcessFacts facts = GatherProcessFacts(doc->ProcessId(), doc->Process());
    if (facts.imagePath.IsEmpty()) facts.imagePath = doc->ImagePath();  // a process that has ended
    // The second argument tells the page whether the document still holds a process handle at all.
    SetWindowTextW(html_, ProcessPageHtml(facts, doc->Process() != nullptr, doc->GrantedAccess()));
}

// The toolbar sits on top; the page fills the rest.
void CVistrelViewProcessMemory::Layout() { PlacePageUnderToolBar(hwnd_, toolBar_, html_); }

bool CVistrelViewProcessMemory::IsToolBarCommand(UINT id) const {
    // A zero entry never matches, so an id of 0 is never taken for a toolbar command.
    for (UINT command : toolBar_.Commands())
        if (command && command == id) return true;
    return false;
}

// The properties toolbar's commands describe a window, not a process.
bool CVistrelViewProcessMemory::OnUpdateCommand(CommandState& state) {
    if (!IsToolBarCommand(state.id)) return false;
    state.enabled = false;
    return true;
}

void CVistrelViewProcessMemory::OnIdleUpdate() {
    // Each toolbar command's state is passed to OnUpdateCommand, which disables every one of them.
    toolBar_.ApplyEach([this](CommandState& state) { return OnUpdateCommand(state); });
}

LRESULT CVistrelViewProcessMemory::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DPICHANGED_AFTERPARENT:
        RefitPageUnderToolBar(hwnd_, toolBar_, html_);
        return 0;
    case WM_SIZE:
        Layout();
        return 0;
    case WM_SETFOCUS:
        if (html_) SetFocus(html_);
        return 0;
    case kProcessEnded:
        BuildPage();
        return 0;
    case WM_DESTROY:
        StopWatchingForEnd();
        // Break rather than return, so the base class also gets WM_DESTROY after the wait is gone.
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // Only link activations from this view's own page are handled here; every other
        // notification goes on to the base class.
        if (header->idFrom != IDC_PROCESS_HTML || header->code != kMarkletLinkActivated) break;
        HWND window = WindowOfProcessLink(reinterpret_cast<MarkletLinkNotify*>(lParam)->target);
        // A link that names no window is consumed here and never reaches the base class.
        if (!window) return 0;
        if (IsWindow(window)) ShowProperties(window);
        else DiagLog(L"Window %8.8lX has gone; no properties to show",
                     static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)));
        // The activation counts as handled whether or not the window still existed.
        return 1;
    }
    }
    return CViewWithTooltips::HandleMessage(message, wParam, lParam);
}

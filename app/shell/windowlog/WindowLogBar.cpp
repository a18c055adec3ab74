#include "WindowLogBar.h"
#include "Dpi.h"
#include <windowsx.h>
#include "Application.h"
#include "DiagLog.h"
#include "MdiFrame.h"
#include "ResourceText.h"
#include "WindowActions.h"
#include "resource.h"

namespace {
const DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
const UINT kLogCommands[] = {ID_LOG_SHOW_PROPERTIES, ID_LOG_SHOW_MESSAGES, ID_LOG_FIND_IN_LIST,
                             ID_LOG_WATCH_CLASS,     ID_HIGHLIGHT_WINDOW,  ID_LOG_CLEAR};
}  // namespace

bool WindowLogBar::Create(DockSite& site, UINT barId) {
    WString title = LoadResourceText(IDS_WINDOW_LOG_TITLE);
    if (!CreateBar(title.IsEmpty() ? L"Window Log" : title.c_str(), site, barId)) return false;
    list_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"", kListStyle, 0, 0, 0, 0, hwnd_,
                            reinterpret_cast<HMENU>(IDC_WINDOW_LOG_LIST), Instance(), nullptr);
    if (!list_) {
        DiagLog(L"The window log could not create its list (error %lu)", GetLastError());
        return false;
    }
    SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(SharedGuiFontFor(hwnd_)), FALSE);
    SetContent(list_);
    return true;
}

// The name the event brought is the surest: the window may be gone by now.
// The watcher names every created and destroyed event; the system is asked
// only for one that came without (it answers without asking the window).
WString WindowLogBar::ClassNameOf(HWND window, const WString& eventClassName) {
    if (!eventClassName.IsEmpty()) return eventClassName;
    wchar_t name[256] = L"";
    return GetClassNameW(window, name, 256) > 0 ? WString(name) : WString();
}

void WindowLogBar::Take(const WindowEvent& event) {
    if (event.kind != WindowEvent::kCreated && event.kind != WindowEvent::kDestroyed) return;
    if (!list_ || !IsShown()) return;
    if (!linesOpen_) BeginLines();
    AddLine(event);
}

bool WindowLogBar::Settle(const ChunkDeadline&) {
    if (linesOpen_) EndLines();
    return false;
}

void WindowLogBar::AddLine(const WindowEvent& event) {
    if (!list_) return;
    HWND window = event.window;
    WString className = ClassNameOf(window, event.className);
    WString line = WindowLogLine(window, className.c_str(), event.kind);
    LRESULT index = SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    if (index < 0) {
        DiagLog(L"The window log is full; no line for window %8.8lX",
                static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)));
        return;
    }
    SendMessageW(list_, LB_SETITEMDATA, index, reinterpret_cast<LPARAM>(window));
    classNames_.push_back(className);
    linesAdded_ = true;
}

void WindowLogBar::BeginLines() {
    linesOpen_ = true;
    linesAdded_ = false;
    redrawOff_ = list_ && IsWindowVisible(list_);
    if (redrawOff_) SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
}

// The newest line is selected, so it is in view.
void WindowLogBar::EndLines() {
    if (!list_) return;
    if (linesAdded_) SendMessageW(list_, LB_SETCURSEL, SendMessageW(list_, LB_GETCOUNT, 0, 0) - 1, 0);
    if (redrawOff_) {
        SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list_, nullptr, TRUE);
    }
    linesOpen_ = linesAdded_ = redrawOff_ = false;
}

void WindowLogBar::ClearLog() {
    if (list_) SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    classNames_.clear();
}

WindowLogBar::Entry WindowLogBar::EntryAt(int line) const {
    Entry entry;
    if (line < 0 || static_cast<size_t>(line) >= classNames_.size()) return entry;
    entry.present = true;
    entry.window = reinterpret_cast<HWND>(SendMessageW(list_, LB_GETITEMDATA, line, 0));
    entry.className = classNames_[line];
    return entry;
}

// A click: the line under the point is selected and is the menu's.
void WindowLogBar::OnContextMenu(POINT screen) {
    Entry entry;
    POINT client = screen;
    ScreenToClient(list_, &client);
    // The list names the nearest line; the point must lie on it (not below the last one).
    LRESULT hit = SendMessageW(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(client.x, client.y));
    RECT line = {};
    if (HIWORD(hit) == 0 && SendMessageW(list_, LB_GETITEMRECT, LOWORD(hit), reinterpret_cast<LPARAM>(&line)) != LB_ERR &&
        PtInRect(&line, client)) {
        SendMessageW(list_, LB_SETCURSEL, LOWORD(hit), 0);
        entry = EntryAt(LOWORD(hit));
    }
    ShowMenu(entry, screen);
}

// Shift+F10 or the menu key: the selected line's menu, just below that line
// (scrolled into view first); with no line selected, the menu that needs no
// line, at the list's top-left corner.
void WindowLogBar::OnKeyboardContextMenu() {
    int selected = static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0));
    Entry entry = EntryAt(selected);
    POINT at = {0, 0};
    if (entry.present) {
        SendMessageW(list_, LB_SETCURSEL, selected, 0);
        RECT line = {};
        if (SendMessageW(list_, LB_GETITEMRECT, selected, reinterpret_cast<LPARAM>(&line)) != LB_ERR)
            at = {line.left + 8, line.bottom};
    }
    ClientToScreen(list_, &at);
    ShowMenu(entry, at);
}

void WindowLogBar::ShowMenu(const Entry& entry, POINT screen) {
    int index = WindowLogMenuIndex(entry.present, entry.present && IsWindow(entry.window),
                                   !entry.className.IsEmpty());
    if (index < 0) return;
    HMENU menu = LoadMenuW(Instance(), MAKEINTRESOURCEW(IDR_WINDOW_LIST_MENU));
    if (!menu) return;
    UINT chosen = TrackPopupMenu(GetSubMenu(menu, index), TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, 0,
                                 hwnd_, nullptr);
    DestroyMenu(menu);
    if (chosen) RunCommand(chosen, entry);
}

bool WindowLogBar::IsLogCommand(UINT id) {
    for (UINT command : kLogCommands)
        if (command == id) return true;
    return false;
}

bool WindowLogBar::RunCommandOnSelection(UINT id) {
    if (!IsLogCommand(id)) return false;
    RunCommand(id, EntryAt(list_ ? static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0)) : -1));
    return true;
}

// The window may have gone while the menu was open; the commands that need
// it check again.
void WindowLogBar::RunCommand(UINT id, const Entry& entry) {
    bool alive = entry.present && IsWindow(entry.window);
    switch (id) {
    case ID_LOG_SHOW_PROPERTIES:
        if (alive) ShowProperties(entry.window);
        break;
    case ID_LOG_SHOW_MESSAGES:
        if (alive) OpenMessageWindow(entry.window);
        break;
    case ID_LOG_FIND_IN_LIST:
        if (alive) SelectInWindowList(entry.window);
        break;
    case ID_LOG_WATCH_CLASS:
        if (!entry.className.IsEmpty()) WatchClassByName(entry.className.c_str());
        break;
    case ID_HIGHLIGHT_WINDOW:
        if (alive) HighlightWindow(entry.window);
        break;
    case ID_LOG_CLEAR: ClearLog(); break;
    }
}

LRESULT WindowLogBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CONTEXTMENU && list_ && reinterpret_cast<HWND>(wParam) == list_) {
        POINT screen = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (screen.x == -1 && screen.y == -1) OnKeyboardContextMenu();
        else OnContextMenu(screen);
        return 0;
    }
    return CSizingControlBarCF::HandleMessage(message, wParam, lParam);
}

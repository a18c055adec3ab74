/*
 * Hosts the window list's controls in one child window: the picker strip painted at the top, the
 * filter edit box, the two tabs, and a tree control recreated for each tab with a WindowTree or
 * ProcessWindowTree model over it. Menu and keyboard commands go through one table that maps a
 * command id either to a panel method or to a free action on a window, guarded by whether the
 * command needs a live window. The model is dropped before its tree control is destroyed or the
 * shared image list is remade, so ShowTab, FitToDpi and WM_DESTROY reset it first. Filter typing
 * is delayed by a timer on the panel window, and window events reach the model through Take.
 */
#include "WindowListPanel.h"
#include "Dpi.h"
#include <windowsx.h>
#include "DiagLog.h"
#include "ProcessWindowTree.h"
#include "ResourceText.h"
#include "Settings.h"
#include "StringUtil.h"
#include "VistrelDocProcessMemory.h"
#include "WindowActions.h"
#include "WindowListResources.h"
#include "resource.h"

namespace {
const wchar_t kPanelClass[] = L"Vistrel-windowlist";
// The tabs sit at the bottom with their pictures left of the text and never take the keyboard
// focus, so the focus stays with the filter box or the tree.
const DWORD kTabStyle = WS_CHILD | WS_VISIBLE | TCS_BOTTOM | TCS_FORCEICONLEFT | TCS_FOCUSNEVER;
// A row cut off by the bar's edge shows in full in the tree's own tooltip.
const DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
const DWORD kFilterBoxStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
const wchar_t kFilterCue[] = L"Filter windows (Ctrl+E)";

// The menu's window commands, disabled when the menu has no valid window.
const UINT kWindowCommands[] = {ID_OPEN_MESSAGES,     ID_OPEN_PROPERTIES,       ID_HIGHLIGHT_WINDOW,
                                ID_EXPAND_THIS_WINDOW, ID_BRING_TO_FRONT,       ID_EDIT_WINDOW_EX_STYLES,
                                ID_EDIT_WINDOW_STYLES, ID_WATCH_WINDOW_CLASS};

// Pairs a menu command with a bool member of Settings, read through a pointer to member, so one
// table serves both the popup's check marks and UpdateOnSelection.
struct CheckMark {
    UINT id;
    bool Settings::*setting;
};
const CheckMark kCheckMarks[] = {
    {ID_SHOW_HIDDEN_WINDOWS, &Settings::showHiddenWindows},
    {ID_EXPAND_ALL_WINDOWS, &Settings::expandAll},
    {ID_AUTO_REFRESH, &Settings::autoRefresh},
};

// TCITEMW's pszText is not const; the const_cast only adapts the literal for the insertion.
void AddTab(HWND tabs, int index, const wchar_t* text, int image) {
    TCITEMW item = {};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = const_cast<wchar_t*>(text);
    item.iImage = image;
    TabCtrl_InsertItem(tabs, index, &item);
}
}  // namespace

// Items are addressed by command id, so an id that the popup lacks is simply not changed.
void PrepareWindowListMenu(HMENU popup, bool validWindow, const Settings& settings) {
    for (UINT id : kWindowCommands) EnableMenuItem(popup, id, MF_BYCOMMAND | (validWindow ? MF_ENABLED : MF_GRAYED));
    for (const CheckMark& mark : kCheckMarks)
        CheckMenuItem(popup, mark.id, MF_BYCOMMAND | (settings.*mark.setting ? MF_CHECKED : MF_UNCHECKED));
}

// Every row sets exactly one of run (a panel method) or action (a free function), and both take
// the window. BringToFront is static, so it sits in the action column. Rows with needsWindow are
// refused by RunCommand and greyed by UpdateOnSelection unless the window still exists.
const WindowListPanel::Command WindowListPanel::kCommands[] = {
    {ID_OPEN_MESSAGES, true, nullptr, &OpenMessageWindow},
    {ID_OPEN_PROPERTIES, true, nullptr, &ShowProperties},
    {ID_REFRESH_WINDOW_LIST, false, &WindowListPanel::Refresh, nullptr},
    {ID_SHOW_HIDDEN_WINDOWS, false, &WindowListPanel::ToggleShowHidden, nullptr},
    {ID_HIGHLIGHT_WINDOW, true, nullptr, &HighlightWindow},
    {ID_BRING_TO_FRONT, true, nullptr, &WindowListPanel::BringToFront},
    {ID_EXPAND_ALL_WINDOWS, false, &WindowListPanel::ToggleExpandAll, nullptr},
    {ID_EXPAND_THIS_WINDOW, true, &WindowListPanel::ExpandThis, nullptr},
    {ID_AUTO_REFRESH, false, &WindowListPanel::ToggleAutoRefresh, nullptr},
    {ID_WATCH_WINDOW_CLASS, true, nullptr, &WatchWindowClass},
    {ID_EDIT_WINDOW_STYLES, true, nullptr, &EditWindowStyles},
    {ID_EDIT_WINDOW_EX_STYLES, true, nullptr, &EditWindowExStyles},
    {ID_PROCESS_PROPERTIES, false, &WindowListPanel::ShowSelectedProcess, nullptr},
    {ID_FILTER_WINDOW_LIST, false, &WindowListPanel::FocusFilter, nullptr},
};

// The picker gets two callbacks into this panel: one selects a dropped window in the current tree,
// the other reads back what the tree selected, so Drop acts on the list's own choice.
WindowListPanel::WindowListPanel()
    : picker_([this](HWND window) { SelectWindow(window); }, [this] { return SelectedWindow(); }) {}

WindowListPanel::~WindowListPanel() = default;

// The order matters: the panel window must exist before the image list is sized for its DPI, and
// the tabs must hold the image list before the tabs are added with pictures 0 and 1. Each failure
// is logged and returns false.
bool WindowListPanel::Create(HWND bar) {
    RegisterWindowClass(kPanelClass, 0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    RECT none = {0, 0, 0, 0};
    if (!Window::Create(0, kPanelClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, none, bar, nullptr)) {
        DiagLog(L"The window list could not be created (error %lu)", GetLastError());
        return false;
    }
    if (!images_.Create(Instance(), SmallIconSizeForDpi(DpiForWindow(hwnd_)))) {
        DiagLog(L"The window list has no image list (error %lu)", GetLastError());
        return false;
    }
    images_.LoadClassIconFiles(ModuleDirectory(nullptr));
    tabs_ = CreateWindowExW(0, WC_TABCONTROLW, L"", kTabStyle | WS_CLIPSIBLINGS, 0, 0, 0, 0, hwnd_,
                            reinterpret_cast<HMENU>(IDC_WINDOW_TABS), Instance(), nullptr);
    if (!tabs_) {
        DiagLog(L"The window list could not create its tabs (error %lu)", GetLastError());
        return false;
    }
    SendMessageW(tabs_, WM_SETFONT, reinterpret_cast<WPARAM>(SharedGuiFontFor(hwnd_)), FALSE);
    TabCtrl_SetImageList(tabs_, images_.Handle());
    if (!CreateFilterBox()) return false;
    AddTab(tabs_, 0, L"Window", WindowImages::kGenericWindow);
    AddTab(tabs_, 1, L"Process", WindowImages::kProcess);
    // Any stored value other than 0 means the Process tab, so an out-of-range setting still picks
    // a valid tab; for example 5 gives 1.
    int tab = Settings::Instance().selectedTab == 0 ? 0 : 1;
    TabCtrl_SetCurSel(tabs_, tab);
    ShowTab(tab);
    return true;
}

void WindowListPanel::ShowTab(int index) {
    // The model goes first, taking its mark off the control; the deletions of
    // the control's items then notify no one.
    model_.reset();
    if (tree_) {
        DestroyWindow(tree_);
        tree_ = nullptr;
    }
    Settings::Instance().selectedTab = index;
    tree_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"", kTreeStyle, 0, 0, 0, 0, hwnd_,
                            reinterpret_cast<HMENU>(IDC_WINDOW_TREE), Instance(), nullptr);
    // On failure tree_ stays null and model_ stays empty, so the methods that check them do
    // nothing until the next ShowTab.
    if (!tree_) {
        DiagLog(L"The window list could not create its tree (error %lu)", GetLastError());
        return;
    }
    SendMessageW(tree_, WM_SETFONT, reinterpret_cast<WPARAM>(SharedGuiFontFor(hwnd_)), FALSE);
    TreeView_SetImageList(tree_, images_.Handle(), TVSIL_NORMAL);
    // The tooltip is made as a pop-up owned by the main frame, and the frame
    // is then kept below it: it could no longer be made "always on top". An
    // unowned top-most tooltip shows over everything all the same.
    if (HWND tip = TreeView_GetToolTips(tree_)) {
        SetWindowLongPtrW(tip, GWLP_HWNDPARENT, 0);
        SetWindowPos(tip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // Tab 0 lists windows under their parents; any other index lists them under their processes.
    if (index == 0) model_.reset(new WindowTree(tree_, hwnd_, images_));
    else model_.reset(new ProcessWindowTree(tree_, hwnd_, images_));
    model_->UseStage(Stage());
    // The new tab's tree is filled filtered as the box says.
    KillTimer(hwnd_, kFilterTimer);
    ApplyFilter();
    // The box already has the focus, so no EN_SETFOCUS will come for this new model; it is
    // prepared here instead.
    if (GetFocus() == filterBox_) model_->PrepareFilter();
    Layout();
    // The model fills the tree in timed slices rather than all at once.
    model_->StartRebuild();
}

int WindowListPanel::PickerStripHeight() const { return ScaleForDpi(kPickerStripHeight, DpiForWindow(hwnd_)); }

void WindowListPanel::FitToDpi() {
    // A new picture size empties the image list and its cache; the tree is
    // built again so that every item takes its picture anew. Nothing may
    // still draw from the old list when it goes.
    model_.reset();
    if (tree_) DestroyWindow(tree_);
    tree_ = nullptr;
    // The tabs let go of the old list before Create replaces it, so they never hold a handle to a
    // destroyed list.
    TabCtrl_SetImageList(tabs_, nullptr);
    images_.Create(Instance(), SmallIconSizeForDpi(DpiForWindow(hwnd_)));
    images_.LoadClassIconFiles(ModuleDirectory(nullptr));
    SendMessageW(tabs_, WM_SETFONT, reinterpret_cast<WPARAM>(SharedGuiFontFor(hwnd_)), FALSE);
    if (filterBox_) SendMessageW(filterBox_, WM_SETFONT, reinterpret_cast<WPARAM>(SharedGuiFontFor(hwnd_)), FALSE);
    TabCtrl_SetImageList(tabs_, images_.Handle());
    // ShowTab makes a new tree with the new list and font and starts a rebuild of the current tab.
    ShowTab(TabCtrl_GetCurSel(tabs_) == 0 ? 0 : 1);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

bool WindowListPanel::CreateFilterBox() {
    filterBox_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", kFilterBoxStyle, 0, 0, 0, 0, hwnd_,
                                 reinterpret_cast<HMENU>(IDC_WINDOW_FILTER), Instance(), nullptr);
    if (!filterBox_) {
        DiagLog(L"The window list could not create its filter box (error %lu)", GetLastError());
        return false;
    }
    SendMessageW(filterBox_, WM_SETFONT, reinterpret_cast<WPARAM>(SharedGuiFontFor(hwnd_)), FALSE);
    // The cue needs version 6 of the common controls on Windows; without it the box is merely empty.
    SendMessageW(filterBox_, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(kFilterCue));
    // The panel pointer travels as the subclass's reference data; FilterBoxProc casts it back, and
    // the subclass is removed at WM_NCDESTROY.
    SetWindowSubclass(filterBox_, FilterBoxProc, 0, reinterpret_cast<DWORD_PTR>(this));
    return true;
}

// Escape empties the box and shows every window at once; Enter and the down
// arrow take the focus to the tree.
LRESULT CALLBACK WindowListPanel::FilterBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                DWORD_PTR panel) {
    auto* self = reinterpret_cast<WindowListPanel*>(panel);
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            self->ClearFilter();
            return 0;
        }
        // Without a tree, these keys go on to the edit box as usual.
        if ((wParam == VK_RETURN || wParam == VK_DOWN) && self->tree_) {
            SetFocus(self->tree_);
            return 0;
        }
        break;
    case WM_CHAR:
        // Already handled as keys; the box would beep.
        if (wParam == VK_ESCAPE || wParam == VK_RETURN) return 0;
        break;
    case WM_NCDESTROY:
        // Removed on the box's last message, since the reference data points at the panel.
        RemoveWindowSubclass(box, FilterBoxProc, 0);
        break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

// Each EN_CHANGE restarts the same timer id, so a burst of keystrokes runs ApplyFilter once,
// kFilterDelayMs after the last key.
void WindowListPanel::OnFilterBoxCommand(UINT code) {
    if (code == EN_CHANGE) SetTimer(hwnd_, kFilterTimer, kFilterDelayMs, nullptr);
    else if (code == EN_SETFOCUS && model_) model_->PrepareFilter();
}

void WindowListPanel::ApplyFilter() {
    if (!model_ || !filterBox_) return;
    // length + 1 leaves room for the terminator; an empty box gives an empty filter, which shows
    // every window.
    int length = GetWindowTextLengthW(filterBox_);
    WString text;
    GetWindowTextW(filterBox_, text.GetBuffer(length + 1), length + 1);
    text.ReleaseBuffer();
    model_->SetFilter(text);
}

void WindowListPanel::ClearFilter() {
    // The first kill drops a pending timer. SetWindowTextW makes the box send EN_CHANGE, which
    // sets the timer again; the second kill undoes that, and the empty filter is applied at once
    // rather than after the delay.
    KillTimer(hwnd_, kFilterTimer);
    SetWindowTextW(filterBox_, L"");
    KillTimer(hwnd_, kFilterTimer);  // set again by the box's change
    if (model_) model_->SetFilter(WString());
}

void WindowListPanel::FocusFilter(HWND) {
    if (!filterBox_) return;
    SetFocus(filterBox_);
    // Selects all the text, so typing replaces the old filter.
    SendMessageW(filterBox_, EM_SETSEL, 0, -1);
}

// Stacks the picker strip, the filter box and then the tabs filling the rest, with the tree in the
// tabs' display area. For example, at 96 DPI the box starts at y 42 and is 22 high, so the tabs
// start at y 64.
void WindowListPanel::Layout() {
    RECT client;
    GetClientRect(hwnd_, &client);
    const int strip = PickerStripHeight();
    const int filterHeight = ScaleForDpi(kFilterBoxHeight, DpiForWindow(hwnd_));
    MoveWindow(filterBox_, 0, strip, client.right, filterHeight, TRUE);
    const LONG tabsTop = strip + filterHeight;
    // The bottom is kept no higher than the top, so the tabs get height 0 rather than a negative
    // height when the panel is shorter than the strip and the box.
    RECT tabArea = {0, tabsTop, client.right, std::max<LONG>(tabsTop, client.bottom)};
    MoveWindow(tabs_, tabArea.left, tabArea.top, tabArea.right, tabArea.bottom - tabArea.top, TRUE);
    if (!tree_) return;
    // TabCtrl_AdjustRect works in the tab control's own coordinates, so the rectangle starts at 0
    // and is moved down by tabsTop afterwards.
    RECT display = {0, 0, tabArea.right, tabArea.bottom - tabArea.top};
    TabCtrl_AdjustRect(tabs_, FALSE, &display);
    OffsetRect(&display, 0, tabsTop);
    // HWND_TOP keeps the tree above its sibling tab control; the sizes stop at 0 when the display
    // area is smaller than the tabs' borders.
    SetWindowPos(tree_, HWND_TOP, display.left, display.top, std::max<LONG>(0, display.right - display.left),
                 std::max<LONG>(0, display.bottom - display.top), 0);
}

void WindowListPanel::Rebuild() {
    if (model_) model_->StartRebuild();
}

void WindowListPanel::SelectWindow(HWND window) {
    if (model_) model_->SelectWindow(window);
}

// The Target base remembers the stage; ShowTab hands it again to each new model through Stage().
void WindowListPanel::UseStage(WindowEventStage* stage) {
    Target::UseStage(stage);
    if (model_) model_->UseStage(stage);
}

// The tree queues the event and applies it when the stage lets it settle, in
// order with the others. Windows made and destroyed change the list only
// while it refreshes itself; shown, hidden and retitled ones always do.
void WindowListPanel::Take(const WindowEvent& event) {
    if (!model_) return;
    bool madeOrDestroyed = event.kind == WindowEvent::kCreated || event.kind == WindowEvent::kDestroyed;
    if (madeOrDestroyed && !Settings::Instance().autoRefresh) return;
    // A window gone before its event came has nothing to show; its destroyed
    // event follows.
    if (event.kind == WindowEvent::kCreated && !IsWindow(event.window)) return;
    model_->Take(event);
}

// Without a model there is nothing to settle, and false is returned.
bool WindowListPanel::Settle(const ChunkDeadline& deadline) { return model_ && model_->Settle(deadline); }

// A tab change makes a new tree for the chosen tab; every other notification, among them the
// tree's deletions, text requests and custom draw, goes to the model.
void WindowListPanel::OnNotify(NMHDR& header) {
    if (header.hwndFrom == tabs_ && header.code == TCN_SELCHANGE) {
        ShowTab(TabCtrl_GetCurSel(tabs_));
        return;
    }
    if (model_) model_->OnNotify(header);
}

// A click: the item under the point is selected and its window is the menu's.
void WindowListPanel::OnContextMenu(POINT screen) {
    HWND window = nullptr;
    TVHITTESTINFO hit = {};
    hit.pt = screen;
    ScreenToClient(tree_, &hit.pt);
    // Only a hit on an item's icon, label or state icon counts; a click on empty space, the indent
    // or a button gives the menu without a window.
    if (HTREEITEM item = TreeView_HitTest(tree_, &hit); item && (hit.flags & TVHT_ONITEM)) {
        TreeView_SelectItem(tree_, item);
        window = SelectedWindow();
    }
    ShowContextMenu(window, screen);
}

// Shift+F10 or the menu key: the menu of the selected item's window, just
// below its label (scrolled into view first); with nothing selected, the menu
// without a window at the tree's top-left corner.
void WindowListPanel::OnKeyboardContextMenu() {
    HWND window = nullptr;
    POINT at = {0, 0};
    if (HTREEITEM item = TreeView_GetSelection(tree_)) {
        TreeView_EnsureVisible(tree_, item);
        RECT label = {};
        // Without a label rectangle, the menu opens at the tree's top-left corner.
        if (TreeView_GetItemRect(tree_, item, &label, TRUE)) at = {label.left, label.bottom};
        window = SelectedWindow();
    }
    ClientToScreen(tree_, &at);
    ShowContextMenu(window, at);
}

// TPM_RETURNCMD makes TrackPopupMenu return the chosen id instead of posting WM_COMMAND, so the
// command runs with the window the menu was opened for; 0 means the menu was dismissed.
void WindowListPanel::ShowContextMenu(HWND window, POINT screen) {
    HMENU menu = LoadMenuW(Instance(), MAKEINTRESOURCEW(IDR_WINDOW_LIST_MENU));
    if (!menu) return;
    HMENU popup = GetSubMenu(menu, 0);
    PrepareWindowListMenu(popup, window && IsWindow(window), Settings::Instance());
    UINT chosen = TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, 0, hwnd_, nullptr);
    // The menu is destroyed before the command runs, so a command that opens windows or fails
    // leaves no menu behind.
    DestroyMenu(menu);
    if (chosen) RunCommand(chosen, window);
}

// Claims only the ids in kCommands, so the caller can pass the others on; a claimed command acts
// on the current selection.
bool WindowListPanel::RunOnSelection(UINT id) {
    for (const Command& command : kCommands) {
        if (command.id != id) continue;
        RunCommand(id, SelectedWindow());
        return true;
    }
    return false;
}

bool WindowListPanel::UpdateOnSelection(CommandState& state) const {
    for (const Command& command : kCommands) {
        if (command.id != state.id) continue;
        // IsWindow of a null selection is false, so window commands are greyed with nothing
        // selected, and commands without needsWindow stay enabled.
        state.enabled = !command.needsWindow || IsWindow(SelectedWindow());
        // Only the three ids backed by a setting get their check mark; for the rest state.checked
        // is left as it was.
        for (const CheckMark& mark : kCheckMarks)
            if (mark.id == state.id) state.checked = Settings::Instance().*mark.setting;
        return true;
    }
    return false;
}

// Ids that are not in the table do nothing.
void WindowListPanel::RunCommand(UINT id, HWND window) {
    for (const Command& command : kCommands) {
        if (command.id != id) continue;
        // The window may have gone while the menu was open.
        if (command.needsWindow && !IsWindow(window)) return;
        // Each row sets exactly one of run and action.
        if (command.run) (this->*command.run)(window);
        else command.action(window);
        return;
    }
}

// Whether a window counts as hidden is decided as its item is added, so the whole tree is built
// again for the new setting.
void WindowListPanel::ToggleShowHidden(HWND) {
    Settings::Instance().showHiddenWindows = !Settings::Instance().showHiddenWindows;
    Rebuild();
}

// Applied to the current tree at once; FinishRebuild reads the setting for later rebuilds.
void WindowListPanel::ToggleExpandAll(HWND) {
    bool& expandAll = Settings::Instance().expandAll;
    expandAll = !expandAll;
    if (model_) model_->ExpandAll(expandAll);
}

// Takes effect from the next created or destroyed event that Take sees; nothing is rebuilt.
void WindowListPanel::ToggleAutoRefresh(HWND) {
    Settings::Instance().autoRefresh = !Settings::Instance().autoRefresh;
}

// With nothing selected, ExpandBelow gets null and expands nothing.
void WindowListPanel::ExpandThis(HWND) {
    if (model_) model_->ExpandBelow(TreeView_GetSelection(tree_));
}

// The process of the selected window, or the selected process item's.
void WindowListPanel::ShowSelectedProcess(HWND) {
    // A process id of 0 means none was found, and nothing is shown.
    DWORD process = model_ ? model_->SelectedProcess() : 0;
    if (process) ShowProcess(process);
}

// A minimized window is restored first; BringWindowToTop alone would leave it minimized.
void WindowListPanel::BringToFront(HWND window) {
    if (IsIconic(window)) ShowWindow(window, SW_SHOWNORMAL);
    BringWindowToTop(window);
}

// Returns true when the message belongs to the picker. A press starts a drag only inside the
// strip, for example y 0 to 41 at 96 DPI; moves and releases count only while dragging.
bool WindowListPanel::OnPickerMouse(UINT message, LPARAM lParam) {
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_LBUTTONDOWN:
        if (point.y >= PickerStripHeight()) return false;
        picker_.Start(hwnd_);
        return true;
    case WM_MOUSEMOVE:
        if (!picker_.Dragging()) return false;
        picker_.Track(point);
        return true;
    case WM_LBUTTONUP:
        if (!picker_.Dragging()) return false;
        picker_.Drop(point);
        return true;
    case WM_CAPTURECHANGED:
        // Losing the capture ends a drag, and the message is always treated as the picker's.
        if (picker_.Dragging()) picker_.End();
        return true;
    }
    return false;
}

LRESULT WindowListPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        Layout();
        InvalidateRect(hwnd_, nullptr, TRUE);
        return 0;
    // FitToDpi remakes the pictures, fonts and tree, and Layout then resizes for the new strip and
    // box heights.
    case WM_DPICHANGED_AFTERPARENT:
        FitToDpi();
        Layout();
        return 0;
    // Only the picker strip is painted here; the child controls draw themselves.
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd_, &paint);
        RECT client;
        GetClientRect(hwnd_, &client);
        picker_.PaintStrip(dc, {0, 0, client.right, PickerStripHeight()});
        EndPaint(hwnd_, &paint);
        return 0;
    }
    case WM_NOTIFY:
        OnNotify(*reinterpret_cast<NMHDR*>(lParam));
        return 0;
    case WM_COMMAND:
        if (filterBox_ && reinterpret_cast<HWND>(lParam) == filterBox_) {
            OnFilterBoxCommand(HIWORD(wParam));
            return 0;
        }
        break;
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wParam) == tree_) {
            POINT screen = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // WM_CONTEXTMENU reports (-1, -1) when the menu was asked for from the keyboard.
            if (screen.x == -1 && screen.y == -1) OnKeyboardContextMenu();
            else OnContextMenu(screen);
            return 0;
        }
        break;
    case WM_TIMER:
        // Three timers share the panel window, with distinct ids: the model's flash timer, the
        // filter delay and the picker's pointer tracking.
        if (wParam == WindowTree::kFlashTimer && model_) {
            model_->OnFlashTimer();
            return 0;
        }
        if (wParam == kFilterTimer) {
            KillTimer(hwnd_, kFilterTimer);
            ApplyFilter();
            return 0;
        }
        if (wParam == WindowPicker::kTrackTimer) {
            picker_.TrackPointer();
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (OnPickerMouse(message, lParam)) return 0;
        break;
    case WM_DESTROY:
        // The model goes before its tree, so the deletions of the tree's items reach no model.
        model_.reset();
        if (tree_) DestroyWindow(tree_);
        tree_ = nullptr;
        break;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

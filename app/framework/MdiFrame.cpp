/*
 * Implements the MDI main window. LoadFrame registers the class, loads resources and creates the
 * window; WM_CREATE then makes the MDI client and calls OnCreateFrame. Commands and update
 * requests are routed through the active child and then this frame and the application.
 * RecalcLayout stacks the toolbar, status bar, docked bars and MDI client. Menus are swapped to
 * the active child's template menu and back to the default one, and the title follows the active
 * document.
 */
#include "MdiFrame.h"
#include "Dpi.h"
#include "DiagLog.h"
#include <commctrl.h>
#include <algorithm>
#include "Application.h"
#include "CommandIds.h"
#include "DocTemplate.h"
#include "Document.h"
#include "MdiChildFrame.h"
#include "ResourceText.h"
#include "View.h"

namespace {
// The document menus name their window list menu so.
const wchar_t kWindowMenuText[] = L"&Window";

// Compares the text of each top-level item with kWindowMenuText; texts longer than 63 characters
// are cut off. Null means no window list menu, and WM_MDISETMENU then leaves the window menu
// unchanged.
HMENU FindWindowMenu(HMENU menu) {
    int count = GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, index, text, 64, MF_BYPOSITION);
        if (lstrcmpW(text, kWindowMenuText) == 0) return GetSubMenu(menu, index);
    }
    return nullptr;
}
}  // namespace

bool MdiFrame::LoadFrame(UINT resourceId, const wchar_t* className, DWORD style) {
    HICON icon = LoadIconW(Instance(), MAKEINTRESOURCEW(resourceId));
    // A failed class registration ends loading before any menu or accelerator is loaded.
    if (!RegisterWindowClass(className, CS_DBLCLKS, icon, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
        return false;
    defaultMenu_ = LoadMenuW(Instance(), MAKEINTRESOURCEW(resourceId));
    currentMenu_ = defaultMenu_;
    accelerators_ = LoadAcceleratorsW(Instance(), MAKEINTRESOURCEW(resourceId));
    appTitle_ = LoadResourceText(resourceId);
    // The placement component, when present, moves the frame to its last place.
    // Otherwise: 960 x 720 at 96 DPI, made for the session's DPI, on the work area.
    UINT dpi = SystemDpi();
    // Starts from the full screen so that a sensible rectangle remains if SPI_GETWORKAREA fails.
    RECT work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT placement = {work.left + ScaleForDpi(40, dpi), work.top + ScaleForDpi(30, dpi), 0, 0};
    // Only the size is clipped to the work area, not the offset. Example: work area 1280 x 700
    // with scaled values 40, 30, 960 and 720 gives right = min(1000, 1280) = 1000 and bottom =
    // min(750, 700) = 700.
    placement.right = std::min<LONG>(placement.left + ScaleForDpi(960, dpi), work.right);
    placement.bottom = std::min<LONG>(placement.top + ScaleForDpi(720, dpi), work.bottom);
    return Create(0, className, appTitle_, style | WS_CLIPCHILDREN, placement, nullptr, defaultMenu_);
}

MdiChildFrame* MdiFrame::ActiveChild() const {
    if (!mdiClient_) return nullptr;
    HWND active = reinterpret_cast<HWND>(SendMessageW(mdiClient_, WM_MDIGETACTIVE, 0, 0));
    // dynamic_cast yields null when the active MDI window is not an MdiChildFrame, and callers
    // treat that as having no child.
    return active ? dynamic_cast<MdiChildFrame*>(Window::FromHandle(active)) : nullptr;
}

// Routing order is active child (view, document, child frame), then this frame, then the
// application. False means nobody took the command.
bool MdiFrame::RouteCommand(UINT id) {
    MdiChildFrame* child = ActiveChild();
    if (child && child->RouteCommand(id)) return true;
    if (OnCommand(id)) return true;
    Application* app = Application::Current();
    return app && app->OnCommand(id);
}

// A command nobody takes shows disabled.
void MdiFrame::RouteUpdate(CommandState& state) {
    MdiChildFrame* child = ActiveChild();
    if (child && child->RouteUpdate(state)) return;
    if (OnUpdateCommand(state)) return;
    Application* app = Application::Current();
    if (app && app->OnUpdateCommand(state)) return;
    state.enabled = false;
}

void MdiFrame::OnIdleUpdate() {
    // Hidden toolbar buttons are not brought up to date, which saves a full routing pass for each
    // button at each idle.
    if (toolBar_.IsVisible()) {
        toolBar_.ApplyEach([this](CommandState& state) {
            RouteUpdate(state);
            return true;
        });
    }
    if (statusBar_.Handle()) statusBar_.UpdateIndicators();
    OnIdleFrame();
    dockSite_.RefreshFocusLook();
    MdiChildFrame* child = ActiveChild();
    if (child && child->GetView()) child->GetView()->OnIdleUpdate();
}

void MdiFrame::RecalcLayout() {
    // A minimised frame has an empty client area, so layout waits until it is restored and WM_SIZE
    // arrives again.
    if (!hwnd_ || IsIconic(hwnd_)) return;
    RECT area;
    GetClientRect(hwnd_, &area);
    if (toolBar_.IsVisible()) {
        int height = toolBar_.Height();
        MoveWindow(toolBar_.Handle(), 0, 0, area.right, height, TRUE);
        area.top += height;
    }
    if (statusBar_.IsVisible()) {
        statusBar_.Layout();
        area.bottom -= statusBar_.Height();
    }
    // The dock site takes its bars' share of what the toolbar and status bar left and shrinks the
    // area; the MDI client gets the remainder.
    dockSite_.Layout(area);
    if (mdiClient_)
        MoveWindow(mdiClient_, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

void MdiFrame::UpdateFrameTitle() {
    MdiChildFrame* child = ActiveChild();
    Document* document = child && child->GetView() ? child->GetView()->GetDocument() : nullptr;
    WString title = appTitle_;
    // The result is "AppTitle - DocTitle", or just the application title when there is no active
    // document or its title is empty.
    if (document && !document->GetTitle().IsEmpty()) title += WString(L" - ") + document->GetTitle();
    SetWindowTextW(hwnd_, title);
}

void MdiFrame::SetActiveMenu(HMENU menu) {
    // Null stands for the default menu. Setting the current menu again is skipped to avoid a
    // needless WM_MDISETMENU and menu bar redraw.
    if (!menu) menu = defaultMenu_;
    if (menu == currentMenu_) return;
    currentMenu_ = menu;
    SendMessageW(mdiClient_, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu), reinterpret_cast<LPARAM>(FindWindowMenu(menu)));
    DrawMenuBar(hwnd_);
}

void MdiFrame::OnChildActivated(MdiChildFrame* child) {
    SetActiveMenu(child->GetTemplate().Menu());
    UpdateFrameTitle();
}

void MdiFrame::OnChildGone(MdiChildFrame* child) {
    MdiChildFrame* active = ActiveChild();
    // The default menu comes back when no child is active any more or when the going child is
    // still reported active.
    if (!active || active == child) SetActiveMenu(nullptr);
    UpdateFrameTitle();
}

void MdiFrame::UpdateMenu(HMENU popup) {
    int count = GetMenuItemCount(popup);
    for (int index = 0; index < count; ++index) {
        UINT id = GetMenuItemID(popup, index);
        // Skips separators (ID 0), submenus (GetMenuItemID gives -1) and the MDI window list
        // items, whose IDs start at ID_FIRST_MDI_CHILD.
        if (id == 0 || id == static_cast<UINT>(-1) || id >= ID_FIRST_MDI_CHILD) continue;
        CommandState state;
        state.id = id;
        RouteUpdate(state);
        EnableMenuItem(popup, index, MF_BYPOSITION | (state.enabled ? MF_ENABLED : MF_GRAYED));
        CheckMenuItem(popup, index, MF_BYPOSITION | (state.checked ? MF_CHECKED : MF_UNCHECKED));
    }
}

void MdiFrame::ShowFlyByHelp(UINT id) {
    if (!statusBar_.Handle()) return;
    // Fly-by help is part 0 of the command's resource text. ID 0 or an empty part shows the idle
    // message instead.
    WString text = id ? ResourceTextPart(id, 0) : WString();
    statusBar_.SetMessageText(text.IsEmpty() ? LoadResourceText(IDS_IDLE_MESSAGE) : text);
}

void MdiFrame::ToggleToolBar() {
    // SW_SHOWNA shows the bar without activating it. The layout is redone so the MDI client takes
    // or gives up the bar's space.
    ShowWindow(toolBar_.Handle(), toolBar_.IsVisible() ? SW_HIDE : SW_SHOWNA);
    RecalcLayout();
}

void MdiFrame::ToggleStatusBar() {
    ShowWindow(statusBar_.Handle(), statusBar_.IsVisible() ? SW_HIDE : SW_SHOWNA);
    RecalcLayout();
}

void MdiFrame::UpdateToolBarItem(CommandState& state) { state.checked = toolBar_.IsVisible(); }
void MdiFrame::UpdateStatusBarItem(CommandState& state) { state.checked = statusBar_.IsVisible(); }
void MdiFrame::Cascade() { SendMessageW(mdiClient_, WM_MDICASCADE, 0, 0); }
void MdiFrame::TileHorizontally() { SendMessageW(mdiClient_, WM_MDITILE, MDITILE_HORIZONTAL, 0); }
void MdiFrame::ArrangeIcons() { SendMessageW(mdiClient_, WM_MDIICONARRANGE, 0, 0); }
void MdiFrame::NextPane() { SendMessageW(mdiClient_, WM_MDINEXT, 0, FALSE); }
void MdiFrame::PreviousPane() { SendMessageW(mdiClient_, WM_MDINEXT, 0, TRUE); }

const CommandEntry<MdiFrame> MdiFrame::kCommands[kCommandCount] = {
    {ID_VIEW_TOOLBAR, &MdiFrame::ToggleToolBar, &MdiFrame::UpdateToolBarItem},
    {ID_VIEW_STATUS_BAR, &MdiFrame::ToggleStatusBar, &MdiFrame::UpdateStatusBarItem},
    {ID_WINDOW_CASCADE, &MdiFrame::Cascade, nullptr},
    {ID_WINDOW_TILE_HORZ, &MdiFrame::TileHorizontally, nullptr},
    {ID_WINDOW_ARRANGE, &MdiFrame::ArrangeIcons, nullptr},
    {ID_NEXT_PANE, &MdiFrame::NextPane, nullptr},
    {ID_PREV_PANE, &MdiFrame::PreviousPane, nullptr},
};

bool MdiFrame::OnCommand(UINT id) { return RunFromTable(this, kCommands, id); }
bool MdiFrame::OnUpdateCommand(CommandState& state) { return UpdateFromTable(this, kCommands, state); }

void MdiFrame::CloseAllChildren() {
    // Each WM_MDIDESTROY removes the current first child, so the loop moves on until no child is
    // left or an owned icon title is reached.
    while (HWND child = GetWindow(mdiClient_, GW_CHILD)) {
        // Icon titles of minimised children have owners and are not children of their own.
        if (GetWindow(child, GW_OWNER)) break;
        SendMessageW(mdiClient_, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
    }
}

LRESULT MdiFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        // No window menu is given at creation. Child window list items get IDs from
        // ID_FIRST_MDI_CHILD upward, which is why UpdateMenu skips that range.
        CLIENTCREATESTRUCT client = {nullptr, ID_FIRST_MDI_CHILD};
        mdiClient_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                     WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0,
                                     hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDW_MDI_CLIENT)), Instance(),
                                     &client);
        // The dock site is ready before OnCreateFrame, where a derived frame adds its bars.
        // Returning -1 makes CreateWindowEx fail.
        dockSite_.Init(hwnd_, [this] { RecalcLayout(); });
        if (!mdiClient_ || !OnCreateFrame()) return -1;
        RecalcLayout();
        return 0;
    }
    case WM_DPICHANGED:
        // Moved to a monitor of another DPI: take the size the system offers;
        // children were told with WM_DPICHANGED_AFTERPARENT.
        toolBar_.FitToDpi();
        // lParam of WM_DPICHANGED points to the rectangle the system suggests for the new DPI.
        MoveToSuggestedRect(hwnd_, lParam);
        RecalcLayout();
        return 0;
    case WM_SIZE:
        RecalcLayout();
        return 0;
    case WM_COMMAND:
        if (RouteCommand(LOWORD(wParam))) return 0;
        // From a menu, a key or a button: a command that nobody takes is a gap.
        if (HIWORD(wParam) <= 1) DiagLog(L"Command %u was not handled", static_cast<unsigned>(LOWORD(wParam)));
        break;
    case WM_INITMENUPOPUP:
        // A nonzero HIWORD(lParam) marks the window (system) menu, which is not routed.
        if (!HIWORD(lParam)) UpdateMenu(reinterpret_cast<HMENU>(wParam));
        break;
    case WM_MENUSELECT:
        // 0xFFFF in the flags means the menu closed. Popup items carry no command, so both show
        // the idle message.
        ShowFlyByHelp(HIWORD(wParam) == 0xFFFF || (HIWORD(wParam) & MF_POPUP) ? 0 : LOWORD(wParam));
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code == TTN_GETDISPINFOW) {
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            // Static so that the text outlives this handler, because the tooltip reads lpszText
            // after the notification returns. Part 1 of the resource text is the tip.
            static WString tip;
            tip = ResourceTextPart(static_cast<UINT>(header->idFrom), 1);
            info->lpszText = const_cast<wchar_t*>(tip.c_str());
            return 0;
        }
        if (header->code == TBN_HOTITEMCHANGE) {
            auto* hot = reinterpret_cast<NMTBHOTITEM*>(lParam);
            // HICF_LEAVING means the pointer left the toolbar, so the idle message returns.
            ShowFlyByHelp(hot->dwFlags & HICF_LEAVING ? 0 : hot->idNew);
        }
        break;
    }
    case WM_CLOSE:
        // Bars save their layout while they still exist, children close next, and returning 0
        // keeps default handling from closing the frame a second time.
        OnClosing();
        CloseAllChildren();
        DestroyWindow(hwnd_);
        return 0;
    case WM_DESTROY:
        if (currentMenu_ != defaultMenu_) {
            // The document menus belong to their templates; keep the frame from destroying them.
            SetMenu(hwnd_, defaultMenu_);
        }
        // Ends the application's message loop when the main frame goes.
        PostQuitMessage(0);
        break;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

LRESULT MdiFrame::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // DefFrameProcW needs the MDI client handle to handle window list commands and child
    // maximising.
    return DefFrameProcW(hwnd_, mdiClient_, message, wParam, lParam);
}

#include "MainFrame.h"
#include <windowsx.h>
#include <utility>
#include "Application.h"
#include "ClassWatchDialogs.h"
#include "ClassWatchViews.h"
#include "CommandIds.h"
#include "OptionsDialog.h"
#include "OutsideComponents.h"
#include "ResourceText.h"
#include "Settings.h"
#include "VistrelDoc.h"
#include "VistrelDocMessages.h"
#include "Watcher.h"
#include "WatcherMessages.h"
#include "WindowEventQueue.h"
#include "WindowActions.h"
#include "WindowTransparency.h"
#include "resource.h"

namespace {
const wchar_t kBarStateSection[] = L"BarState";
const wchar_t kPlacementKey[] = L"software\\Corvane\\Vistrel\\WindowSize-position\\Main";
}  // namespace

const CommandEntry<CMainFrame> CMainFrame::kCommands[kCommandCount] = {
    {ID_VIEW_WINDOW_LIST, &CMainFrame::ToggleWindowList, &CMainFrame::UpdateWindowList},
    {ID_VIEW_WINDOW_LOG, &CMainFrame::ToggleWindowLog, &CMainFrame::UpdateWindowLog},
    {ID_VIEW_QUICK_INFO, &CMainFrame::ToggleQuickInfo, &CMainFrame::UpdateQuickInfo},
    {ID_ALWAYS_ON_TOP, &CMainFrame::ToggleAlwaysOnTop, &CMainFrame::UpdateAlwaysOnTop},
    {ID_TRANSPARENT, &CMainFrame::ToggleTransparency, &CMainFrame::UpdateTransparency},
    {ID_OPTIONS, &CMainFrame::RunOptions, nullptr},
    {ID_WELCOME_PAGE, &CMainFrame::OpenWelcomePage, nullptr},
    {ID_FILE_CLOSE, nullptr, nullptr},  // only a child frame closes; without one the item is off
    {ID_REFRESH_WINDOW_LIST, &CMainFrame::RefreshWindowList, nullptr},
    {ID_HIGHLIGHT_WINDOW, &CMainFrame::HighlightSelectedWindow, &CMainFrame::UpdateHighlightSelectedWindow},
    {ID_CLASS_WATCHES, &CMainFrame::RunClassWatches, nullptr},
    {ID_WATCH_WINDOW_CLASS, &CMainFrame::WatchSelectedClass, &CMainFrame::UpdateHighlightSelectedWindow},
    {ID_EDIT_WINDOW_STYLES, &CMainFrame::EditSelectedStyles, &CMainFrame::UpdateHighlightSelectedWindow},
    {ID_EDIT_WINDOW_EX_STYLES, &CMainFrame::EditSelectedExStyles, &CMainFrame::UpdateHighlightSelectedWindow},
};

bool CMainFrame::Create() {
    return LoadFrame(IDR_MAINFRAME, kClassName, WS_OVERLAPPEDWINDOW);
}

// The frame's own commands come first: the log also knows "Highlight", which
// from the frame's menu acts on the window list's selection. The log's
// commands act on its selected line (1132 only when no message view took it
// first as its "Clear").
bool CMainFrame::OnCommand(UINT id) {
    return RunFromTable(this, kCommands, id) || MdiFrame::OnCommand(id) || windowLogBar_.RunCommandOnSelection(id) ||
           windowListBar_.Panel().RunOnSelection(id);
}

bool CMainFrame::OnUpdateCommand(CommandState& state) {
    if (UpdateFromTable(this, kCommands, state) || MdiFrame::OnUpdateCommand(state)) return true;
    if (WindowLogBar::IsLogCommand(state.id)) return true;
    return windowListBar_.Panel().UpdateOnSelection(state);
}

bool CMainFrame::CreateBars() {
    if (!windowListBar_.Create(dockSite_, IDB_WINDOW_LIST_BAR)) return false;
    if (!windowLogBar_.Create(dockSite_, IDB_WINDOW_LOG_BAR)) return false;
    if (!quickInfoBar_.Create(dockSite_, IDB_QUICK_INFO_BAR)) return false;
    // Sizes at 96 DPI, made for the DPI the frame is shown at.
    windowListBar_.SetVertSize(windowListBar_.ScaledSize({260, 400}));
    windowLogBar_.SetHorzSize(windowLogBar_.ScaledSize({560, 150}));
    quickInfoBar_.SetHorzSize(quickInfoBar_.ScaledSize({300, 150}));
    return true;
}

// Window list on the left; window log and quick info side by side at the bottom.
void CMainFrame::DockDefaultLayout() {
    dockSite_.DockBar(&windowLogBar_, kDockBottom);
    dockSite_.DockBar(&windowListBar_, kDockLeft);
    dockSite_.DockBar(&quickInfoBar_, kDockBottom, &windowLogBar_);
}

// A saved layout that names bars this frame does not have is not used.
void CMainFrame::RestoreSavedLayout() {
    RegistryProfile& profile = Application::Current()->Profile();
    if (!dockSite_.SavedStateUsable(profile, kBarStateSection)) return;
    for (CSizingControlBar* bar : dockSite_.Bars()) bar->LoadSizes(profile, kBarStateSection);
    dockSite_.LoadState(profile, kBarStateSection);
}

// Captured messages lost on the packet road, whichever window they were for:
// some losses (a record another process spoilt) cannot be charged to a view.
void CMainFrame::OnIdleFrame() {
    LONG lost = LostOnRoad();
    if (lost == shownLost_) return;
    shownLost_ = lost;
    WString text = lost ? WString::Formatted(LoadResourceText(IDS_INDICATOR_LOST), lost) : WString();
    statusBar_.SetIndicatorText(IDS_INDICATOR_LOST, text);
}

bool CMainFrame::OnCreateFrame() {
    if (!toolBar_.Create(hwnd_, IDR_MAINFRAME, IDW_TOOLBAR)) return false;
    if (!statusBar_.Create(hwnd_, IDW_STATUS_BAR,
                           {IDS_INDICATOR_LOST, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}))
        return false;
    if (!CreateBars()) return false;
    DockDefaultLayout();
    RestoreSavedLayout();
    outside::FitWindow(hwnd_, kPlacementKey, false);
    ApplyAlwaysOnTop();
    ApplyTransparency();
    // The log first: its lines of a turn are drawn before the list's rows are settled.
    windowEvents_.AddTarget(windowLogBar_);
    windowEvents_.AddTarget(*this);
    windowEvents_.AddTarget(windowListBar_.Panel());
    return true;
}

void CMainFrame::OnClosing() {
    // The message windows close next; none of them may wait for a hung target.
    BeginWatcherShutdown();
    RegistryProfile& profile = Application::Current()->Profile();
    for (CSizingControlBar* bar : dockSite_.Bars()) bar->SaveSizes(profile, kBarStateSection);
    dockSite_.SaveState(profile, kBarStateSection);
    // Events that still come find no one: the bars are going.
    windowEvents_.RemoveTarget(windowLogBar_);
    windowEvents_.RemoveTarget(*this);
    windowEvents_.RemoveTarget(windowListBar_.Panel());
}

void CMainFrame::ApplyAlwaysOnTop() {
    SetWindowPos(hwnd_, Settings::Instance().alwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CMainFrame::ApplyTransparency() {
    const Settings& settings = Settings::Instance();
    SetWindowTransparency(hwnd_, settings.useTransparency, settings.transparencyValue);
}

void CMainFrame::ToggleBar(CSizingControlBar& bar) { dockSite_.ShowBar(&bar, !bar.IsShown()); }

void CMainFrame::ToggleAlwaysOnTop() {
    Settings::Instance().alwaysOnTop = !Settings::Instance().alwaysOnTop;
    ApplyAlwaysOnTop();
}

void CMainFrame::UpdateAlwaysOnTop(CommandState& state) { state.checked = Settings::Instance().alwaysOnTop; }

void CMainFrame::ToggleTransparency() {
    Settings::Instance().useTransparency = !Settings::Instance().useTransparency;
    ApplyTransparency();
}

void CMainFrame::UpdateTransparency(CommandState& state) { state.checked = Settings::Instance().useTransparency; }

void CMainFrame::RunOptions() { RunOptionsDialog(hwnd_); }

void CMainFrame::OpenWelcomePage() { ShowWelcomePage(); }

void CMainFrame::OnCtrlWheel(short delta) {
    Settings& settings = Settings::Instance();
    settings.transparencyValue = StepTransparency(settings.transparencyValue, delta);
    if (settings.useTransparency) ApplyTransparency();
}

void CMainFrame::HighlightSelectedWindow() { HighlightWindow(windowListBar_.SelectedWindow()); }

void CMainFrame::UpdateHighlightSelectedWindow(CommandState& state) {
    state.enabled = IsWindow(windowListBar_.SelectedWindow()) != FALSE;
}

void CMainFrame::RunClassWatches() { RunClassWatchListDialog(hwnd_); }

void CMainFrame::WatchSelectedClass() {
    HWND window = windowListBar_.SelectedWindow();
    if (IsWindow(window)) WatchWindowClass(window);
}

void CMainFrame::EditSelectedStyles() { EditWindowStyles(windowListBar_.SelectedWindow()); }

void CMainFrame::EditSelectedExStyles() { EditWindowExStyles(windowListBar_.SelectedWindow()); }

bool CMainFrame::OnWatcherEvent(UINT message, WPARAM wParam, LPARAM) {
    if (message == VN_WINDOWEVENTS) {
        windowEvents_.Pass(TakeWindowEvents());
        return true;
    }
    if (message == VN_MESSAGESARRIVED) {
        CVistrelDocMessages::OnMessagesArrived(reinterpret_cast<HWND>(wParam));
        return true;
    }
    return false;
}

void CMainFrame::Take(const WindowEvent& event) {
    if (event.kind == WindowEvent::kCreating) OpenViewsForNewWindow(event.window);
    else if (event.kind == WindowEvent::kDestroyed) DropUntakenCapture(event.window);
}

LRESULT CMainFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (OnWatcherEvent(message, wParam, lParam)) return 0;
    if (message == WM_MOUSEWHEEL && (GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL))
        OnCtrlWheel(GET_WHEEL_DELTA_WPARAM(wParam));
    return MdiFrame::HandleMessage(message, wParam, lParam);
}

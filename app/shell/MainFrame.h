// CMainFrame: Vistrel's main window: toolbar, status bar, the three docking
// bars and their remembered layout, "always on top" and transparency, and the
// receiver of the watcher's window events.
#pragma once
#include "MdiFrame.h"
#include "QuickInfoBar.h"
#include "WindowEventStage.h"
#include "WindowListBar.h"
#include "WindowLogBar.h"

class CMainFrame : public MdiFrame, private WindowEventStage::Target {
public:
    static constexpr wchar_t kClassName[] = L"Vistrel-main";
    bool Create();

    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(CommandState& state) override;

protected:
    bool OnCreateFrame() override;
    void OnIdleFrame() override;
    void OnClosing() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool CreateBars();
    void DockDefaultLayout();
    void RestoreSavedLayout();
    void ApplyAlwaysOnTop();
    void ApplyTransparency();
    bool OnWatcherEvent(UINT message, WPARAM wParam, LPARAM lParam);
    // The frame's own share of a window event: the views a class watch asks
    // for, and the capture no view took of a window that is gone.
    void Take(const WindowEvent& event) override;
    bool Settle(const ChunkDeadline&) override { return false; }
    void OnCtrlWheel(short delta);

    void ToggleBar(CSizingControlBar& bar);
    void ToggleWindowList() { ToggleBar(windowListBar_); }
    void ToggleWindowLog() { ToggleBar(windowLogBar_); }
    void ToggleQuickInfo() { ToggleBar(quickInfoBar_); }
    void UpdateWindowList(CommandState& state) { state.checked = windowListBar_.IsShown(); }
    void UpdateWindowLog(CommandState& state) { state.checked = windowLogBar_.IsShown(); }
    void UpdateQuickInfo(CommandState& state) { state.checked = quickInfoBar_.IsShown(); }
    void ToggleAlwaysOnTop();
    void UpdateAlwaysOnTop(CommandState& state);
    void ToggleTransparency();
    void UpdateTransparency(CommandState& state);
    void RunOptions();
    void OpenWelcomePage();
    void RefreshWindowList() { windowListBar_.Rebuild(); }
    void HighlightSelectedWindow();
    void UpdateHighlightSelectedWindow(CommandState& state);

    void RunClassWatches();
    void WatchSelectedClass();
    void EditSelectedStyles();
    void EditSelectedExStyles();

    static constexpr size_t kCommandCount = 14;
    static const CommandEntry<CMainFrame> kCommands[kCommandCount];

    WindowListBar windowListBar_;
    WindowLogBar windowLogBar_;
    QuickInfoBar quickInfoBar_;
    LONG shownLost_ = 0;
    WindowEventStage windowEvents_;
};

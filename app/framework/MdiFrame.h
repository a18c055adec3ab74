// MdiFrame: the multi-document main window. It lays out its toolbar, status
// bar and docking bars around the MDI client, routes commands (active view,
// its document, its child frame, this frame, the application), keeps menu
// items and toolbar buttons in step with their commands, and shows the
// active document's menu and title.
#pragma once
#include "CommandTarget.h"
#include "DockSite.h"
#include "StatusBar.h"
#include "ToolBar.h"
#include "WString.h"
#include "Window.h"

class MdiChildFrame;

class MdiFrame : public Window, public CommandTarget {
public:
    // Registers `className`, loads menu, icon, accelerators and title from
    // resourceId and creates the window (not yet shown).
    bool LoadFrame(UINT resourceId, const wchar_t* className, DWORD style);

    HWND MdiClient() const { return mdiClient_; }
    HACCEL Accelerators() const { return accelerators_; }
    MdiChildFrame* ActiveChild() const;
    DockSite& Docking() { return dockSite_; }
    ToolBar& GetToolBar() { return toolBar_; }
    StatusBar& GetStatusBar() { return statusBar_; }

    bool RouteCommand(UINT id);
    void RouteUpdate(CommandState& state);
    // Idle time: toolbar buttons, lock-key indicators, bar captions.
    void OnIdleUpdate();
    void RecalcLayout();
    void UpdateFrameTitle();

    void OnChildActivated(MdiChildFrame* child);
    void OnChildGone(MdiChildFrame* child);

    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(CommandState& state) override;

protected:
    // The frame's own parts (toolbar, bars); false ends creation.
    virtual bool OnCreateFrame() { return true; }
    // Idle time, after the frame's own bars are brought up to date.
    virtual void OnIdleFrame() {}
    // Before the window goes: bars save their layout here.
    virtual void OnClosing() {}
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    ToolBar toolBar_;
    StatusBar statusBar_;
    DockSite dockSite_;

private:
    void SetActiveMenu(HMENU menu);
    void UpdateMenu(HMENU popup);
    void ShowFlyByHelp(UINT id);
    void ToggleToolBar();
    void ToggleStatusBar();
    void UpdateToolBarItem(CommandState& state);
    void UpdateStatusBarItem(CommandState& state);
    void Cascade();
    void TileHorizontally();
    void ArrangeIcons();
    void NextPane();
    void PreviousPane();
    void CloseAllChildren();

    static constexpr size_t kCommandCount = 7;
    static const CommandEntry<MdiFrame> kCommands[kCommandCount];

    HWND mdiClient_ = nullptr;
    HMENU defaultMenu_ = nullptr;
    HMENU currentMenu_ = nullptr;
    HACCEL accelerators_ = nullptr;
    WString appTitle_;
};

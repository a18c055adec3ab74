// WindowListPanel: the inside of the "Window List" bar: the picker strip at
// the top, the filter box, the "Window" / "Process" tabs and the tree of the
// chosen tab.
#pragma once
#include <memory>
#include "CommandTarget.h"
#include "Window.h"
#include "WindowImages.h"
#include "WindowPicker.h"
#include "WindowTree.h"

class Settings;

// The context menu's state: window commands only with a valid window, the
// check marks from the settings.
void PrepareWindowListMenu(HMENU popup, bool validWindow, const Settings& settings);

class WindowListPanel : public Window, public WindowEventStage::Target {
public:
    WindowListPanel();
    ~WindowListPanel() override;
    bool Create(HWND bar);

    WindowTree* Tree() const { return model_.get(); }
    void Rebuild();
    void SelectWindow(HWND window);
    HWND SelectedWindow() const { return model_ ? model_->SelectedWindow() : nullptr; }
    // The context menu's commands, sent to the main frame (keys, other menus),
    // act on the selected window: true when the command is one of them.
    bool RunOnSelection(UINT id);
    bool UpdateOnSelection(CommandState& state) const;
    // Window events from the main frame's stage, for the tree of the current
    // tab. A created event's class name saves asking the window for it again.
    void Take(const WindowEvent& event) override;
    bool Settle(const ChunkDeadline& deadline) override;
    void UseStage(WindowEventStage* stage) override;

    static constexpr int kPickerStripHeight = 42;  // at 96 DPI
    // The strip's height at the panel's DPI.
    int PickerStripHeight() const;
    static constexpr int kFilterBoxHeight = 22;  // at 96 DPI
    static constexpr UINT_PTR kFilterTimer = 3;
    // Typing is answered once the keys pause this long: each change of the
    // filter fills the tree afresh.
    static constexpr UINT kFilterDelayMs = 60;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowTab(int index);
    bool CreateFilterBox();
    static LRESULT CALLBACK FilterBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR panel);
    void OnFilterBoxCommand(UINT code);
    // The tree shows what the filter box holds now.
    void ApplyFilter();
    void ClearFilter();
    void FocusFilter(HWND);
    void Layout();
    // Font and pictures for the panel's DPI, again after a move to another monitor.
    void FitToDpi();
    void OnContextMenu(POINT screen);
    void OnKeyboardContextMenu();
    void ShowContextMenu(HWND window, POINT screen);
    void RunCommand(UINT id, HWND window);
    void OnNotify(NMHDR& header);
    bool OnPickerMouse(UINT message, LPARAM lParam);

    void ToggleShowHidden(HWND);
    void ToggleExpandAll(HWND);
    void ToggleAutoRefresh(HWND);
    void ExpandThis(HWND);
    void Refresh(HWND) { Rebuild(); }
    void ShowSelectedProcess(HWND);
    static void BringToFront(HWND window);

    struct Command {
        UINT id;
        bool needsWindow;
        void (WindowListPanel::*run)(HWND);
        void (*action)(HWND);
    };
    static const Command kCommands[];

    WindowImages images_;
    HWND tabs_ = nullptr;
    HWND tree_ = nullptr;
    HWND filterBox_ = nullptr;
    std::unique_ptr<WindowTree> model_;
    WindowPicker picker_;
};

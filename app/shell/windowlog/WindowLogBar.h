// WindowLogBar: the docking bar that logs, line by line, the windows being
// created and destroyed anywhere on the desktop. Each line keeps its window
// handle as item data and its class name in a list beside the lines, so the
// context menu can still offer a class watch once the window is gone.
#pragma once
#include <vector>
#include "CSizingControlBarCF.h"
#include "WString.h"
#include "WindowEventStage.h"
#include "WindowLogLines.h"

class WindowLogBar : public CSizingControlBarCF, public WindowEventStage::Target {
public:
    bool Create(DockSite& site, UINT barId);

    // A created or destroyed event makes a line while the bar is shown; the
    // lines of one turn of the stage are drawn once, at its end, with the
    // last line selected.
    void Take(const WindowEvent& event) override;
    bool Settle(const ChunkDeadline&) override;
    void ClearLog();
    size_t LineCount() const { return classNames_.size(); }

    // The log's commands, on the selected line, for callers outside its own
    // context menu (the frame's command routing); false for other ids.
    bool RunCommandOnSelection(UINT id);
    static bool IsLogCommand(UINT id);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Entry {
        bool present = false;
        HWND window = nullptr;
        WString className;
    };
    void AddLine(const WindowEvent& event);
    void BeginLines();
    void EndLines();
    static WString ClassNameOf(HWND window, const WString& eventClassName);
    Entry EntryAt(int line) const;
    void OnContextMenu(POINT screen);
    void OnKeyboardContextMenu();
    void ShowMenu(const Entry& entry, POINT screen);
    void RunCommand(UINT id, const Entry& entry);

    HWND list_ = nullptr;
    std::vector<WString> classNames_;  // one per line, in line order
    bool linesOpen_ = false;  // between BeginLines and EndLines
    bool linesAdded_ = false;
    // Turning redraw back on shows a window, so only a shown list has it turned off.
    bool redrawOff_ = false;
};

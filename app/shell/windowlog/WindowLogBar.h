// WindowLogBar: the docking bar that logs, line by line, the windows being
// created and destroyed anywhere on the desktop. Each line keeps its window
// handle as item data and its class name in a list beside the lines, so the
// context menu can still offer a class watch once the window is gone.
#pragma once
#include <vector>
#include "CSizingControlBarCF.h"
#include "WString.h"
#include "WindowLogLines.h"

class WindowLogBar : public CSizingControlBarCF {
public:
    bool Create(DockSite& site, UINT barId);

    // Called by the frame only while the bar is shown, with the class name the
    // event brought (empty when it brought none), between BeginLines and
    // EndLines: a batch of lines is drawn once, with its last line selected.
    void BeginLines();
    void LogWindowCreated(HWND window, const WString& className) {
        AddLine(window, WindowLogEvent::kCreated, className);
    }
    void LogWindowDestroyed(HWND window, const WString& className) {
        AddLine(window, WindowLogEvent::kDestroyed, className);
    }
    void EndLines();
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
    void AddLine(HWND window, WindowLogEvent event, const WString& eventClassName);
    static WString ClassNameOf(HWND window, const WString& eventClassName);
    Entry EntryAt(int line) const;
    void OnContextMenu(POINT screen);
    void OnKeyboardContextMenu();
    void ShowMenu(const Entry& entry, POINT screen);
    void RunCommand(UINT id, const Entry& entry);

    HWND list_ = nullptr;
    std::vector<WString> classNames_;  // one per line, in line order
    bool linesAdded_ = false;
    // Turning redraw back on shows a window, so only a shown list has it turned off.
    bool redrawOff_ = false;
};

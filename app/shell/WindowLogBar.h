// WindowLogBar: the docking bar that logs, line by line, the windows being
// created and destroyed anywhere on the desktop. Each line keeps its window
// handle as item data and its class name in a list beside the lines, so the
// context menu can still offer a class watch once the window is gone.
#pragma once
#include <vector>
#include "CSizingControlBarCF.h"
#include "HandleMap.h"
#include "WString.h"
#include "WindowLogLines.h"

class WindowLogBar : public CSizingControlBarCF {
public:
    bool Create(DockSite& site, UINT barId);

    // Called by the frame only while the bar is shown.
    void LogWindowCreated(HWND window) { AddLine(window, WindowLogEvent::kCreated); }
    void LogWindowDestroyed(HWND window) { AddLine(window, WindowLogEvent::kDestroyed); }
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
    void AddLine(HWND window, WindowLogEvent event);
    WString ClassNameOf(HWND window, WindowLogEvent event);
    Entry EntryAt(int line) const;
    void OnContextMenu(POINT screen);
    void RunCommand(UINT id, const Entry& entry);

    HWND list_ = nullptr;
    std::vector<WString> classNames_;  // one per line, in line order
    // Class names of logged windows that are still alive: a window reported
    // late may be gone before its "destroyed" line is made.
    HandleMap<WString> liveClasses_;
};

// ToolBar: a flat toolbar with tooltips whose buttons come from a toolbar
// resource (32-bit button width, height, count, then the command ids; 0 is a
// separator) and whose pictures come from the bitmap of the same id.
#pragma once
#include <windows.h>
#include <vector>
#include "CommandTarget.h"

class ToolBar {
public:
    bool Create(HWND parent, UINT resourceId, UINT controlId);
    HWND Handle() const { return hwnd_; }
    int Height() const;
    const std::vector<UINT>& Commands() const { return commands_; }
    // Shows each button as its command's state says.
    void Apply(const CommandState& state);
    // Its own visibility, also while the frame itself is not shown yet.
    bool IsVisible() const { return hwnd_ && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE); }

private:
    bool LoadButtons(UINT resourceId, SIZE& buttonSize);
    HWND hwnd_ = nullptr;
    std::vector<UINT> commands_;
};

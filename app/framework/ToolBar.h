// ToolBar: a flat toolbar with tooltips whose buttons come from a toolbar
// resource (32-bit button width, height, count, then the command ids; 0 is a
// separator) and whose pictures come from the bitmap of the same id, drawn
// for the DPI of the toolbar's window (pixel for pixel, a whole number of times
// larger).
#pragma once
#include <windows.h>
#include <functional>
#include <vector>
#include "CommandTarget.h"

// The resource compiler's type number for toolbar resources.
inline LPCWSTR ToolBarResourceType() { return MAKEINTRESOURCEW(241); }
// The button size and commands of a toolbar resource of `module` (which may be
// a program loaded as data); false when there is none or it is cut short.
bool ReadToolBarResource(HMODULE module, LPCWSTR name, SIZE& buttonSize, std::vector<UINT>& commands);

class ToolBar {
public:
    ToolBar() = default;
    ~ToolBar();
    ToolBar(const ToolBar&) = delete;
    ToolBar& operator=(const ToolBar&) = delete;
    bool Create(HWND parent, UINT resourceId, UINT controlId);
    HWND Handle() const { return hwnd_; }
    int Height() const;
    // Puts the toolbar across the top of its parent's client area, as tall as
    // its buttons plus 2 pixels; returns where the rest of the area begins.
    int PlaceOnTop(int width) const;
    const std::vector<UINT>& Commands() const { return commands_; }
    // Shows each button as its command's state says.
    void Apply(const CommandState& state);
    // Shows every button as `update` fills its command's state in; a button
    // whose command `update` does not know (returns false) stays as it is.
    void ApplyEach(const std::function<bool(CommandState&)>& update);
    // Its own visibility, also while the frame itself is not shown yet.
    bool IsVisible() const { return hwnd_ && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE); }
    // Draws the pictures anew for the toolbar window's DPI (after WM_DPICHANGED).
    void FitToDpi();

private:
    bool LoadButtons(UINT resourceId, SIZE& buttonSize);
    HBITMAP MakePictures(int& scale) const;
    HWND hwnd_ = nullptr;
    UINT resourceId_ = 0;
    SIZE pictureSize_ = {};  // one picture at 96 DPI, as the resource gives it
    HBITMAP pictures_ = nullptr;
    int pictureScale_ = 1;
    std::vector<UINT> commands_;
};

// WindowInfo: the texts by which the suite describes one window. Safe on
// windows of other processes, hung windows and windows that are destroyed
// while it is bound to them.
#pragma once
#include "WString.h"

class WindowInfo {
public:
    // Loads the style table from the program's folder if nothing loaded it yet.
    WindowInfo();
    explicit WindowInfo(HWND window);
    virtual ~WindowInfo();

    void SetWindow(HWND window);
    HWND Window() const { return window_; }

    // Cached per binding; empty (and not cached) while the handle is not a window.
    WString ClassName();

private:
    HWND window_ = nullptr;
    WString className_;
};

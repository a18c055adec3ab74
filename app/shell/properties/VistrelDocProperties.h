// CVistrelDocProperties: the window whose properties a view shows. The
// window changes only when the user moves to a related window.
#pragma once
#include "Document.h"
#include "WindowInfo.h"

class CVistrelDocProperties : public Document {
public:
    // Rebinds the description and titles the document after the window.
    void SetWindow(HWND window);
    HWND Window() const { return window_; }
    WindowInfo& Info() { return info_; }

private:
    HWND window_ = nullptr;
    WindowInfo info_;
};

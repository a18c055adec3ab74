// StatusBar: a message pane followed by indicator panes. A lock-key indicator
// shows its string while its key is toggled on; any other indicator shows
// what its owner sets, in a pane as wide as its string with "%ld" standing
// for the largest number it will show.
#pragma once
#include <windows.h>
#include <vector>
#include "WString.h"

class StatusBar {
public:
    // indicators: string ids of the panes after the message pane.
    bool Create(HWND parent, UINT controlId, const std::vector<UINT>& indicators);
    HWND Handle() const { return hwnd_; }
    int Height() const;
    // Its own visibility, also while the frame itself is not shown yet.
    bool IsVisible() const { return hwnd_ && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE); }
    void SetMessageText(const wchar_t* text);
    // Reads the keyboard's toggle states; cheap enough to run at every idle moment.
    void UpdateIndicators();
    // The text of an indicator that is no lock key; empty hides it.
    void SetIndicatorText(UINT stringId, const wchar_t* text);
    // Keeps the panes' widths after the bar was resized.
    void Layout();

private:
    struct Indicator {
        UINT stringId;
        int virtualKey;
        WString text;
        bool shown;
    };
    HWND hwnd_ = nullptr;
    std::vector<Indicator> indicators_;
};

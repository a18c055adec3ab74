/*
 * Gives every marker window its frame thickness, scaled from 3 pixels at 96 DPI. It also cuts a
 * window's region down to a frame and creates the top-most tool pop-up once its class is
 * registered.
 */
#include "HighlightWindowClass.h"
#include "Dpi.h"

namespace {
const int kFrameThickness = 3;  // at 96 DPI
}

int FrameThickness(HWND window) { return ScaleForDpi(kFrameThickness, DpiForWindow(window)); }

void SetFrameRegion(HWND window, int width, int height) {
    // An empty or negative size makes no region and leaves the old one in place.
    if (width <= 0 || height <= 0) return;
    HRGN outside = CreateRectRgn(0, 0, width, height);
    int thickness = FrameThickness(window);
    // At 3 pixels on a 100 by 40 window the hole spans 3..97 by 3..37, leaving a 3-pixel ring.
    HRGN inside = CreateRectRgn(thickness, thickness, width - thickness, height - thickness);
    CombineRgn(outside, outside, inside, RGN_DIFF);
    DeleteObject(inside);
    // The window owns the region from here on.
    SetWindowRgn(window, outside, TRUE);
}

bool CreateMarkerWindow(Window& window, const HighlightWindowClass& windowClass, HWND owner, const RECT& screen) {
    if (!windowClass.Register()) return false;
    return window.Create(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, windowClass.Name(), L"", WS_POPUP, screen, owner, nullptr);
}

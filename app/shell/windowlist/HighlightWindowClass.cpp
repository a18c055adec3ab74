#include "HighlightWindowClass.h"

namespace {
const int kFrameThickness = 3;
}

void SetFrameRegion(HWND window, int width, int height) {
    if (width <= 0 || height <= 0) return;
    HRGN outside = CreateRectRgn(0, 0, width, height);
    HRGN inside = CreateRectRgn(kFrameThickness, kFrameThickness, width - kFrameThickness, height - kFrameThickness);
    CombineRgn(outside, outside, inside, RGN_DIFF);
    DeleteObject(inside);
    // The window owns the region from here on.
    SetWindowRgn(window, outside, TRUE);
}

bool CreateMarkerWindow(Window& window, const HighlightWindowClass& windowClass, HWND owner, const RECT& screen) {
    if (!windowClass.Register()) return false;
    return window.Create(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, windowClass.Name(), L"", WS_POPUP, screen, owner, nullptr);
}

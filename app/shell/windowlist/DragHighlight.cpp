/*
 * Outlines a screen rectangle with a black, red and black frame in a top-most pop-up. The pop-up
 * is made on the first MoveTo, and later calls only move, size and show it. Each WM_SIZE cuts the
 * window's region down to the frame. Hit tests return HTTRANSPARENT, so the pointer reaches
 * whatever lies under it.
 */
#include "DragHighlight.h"

DragHighlight::DragHighlight() : class_(kClassName, 0) {}

DragHighlight::~DragHighlight() { Destroy(); }

void DragHighlight::MoveTo(const RECT& screen) {
    if (!hwnd_ && !CreateMarkerWindow(*this, class_, nullptr, screen)) return;
    SetWindowPos(hwnd_, nullptr, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
}

void DragHighlight::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd_, &paint);
    RECT rect;
    GetClientRect(hwnd_, &rect);
    // Three rings share the frame's thickness, black, red and black.
    const COLORREF rings[] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 0)};
    int thickness = FrameThickness(hwnd_);
    for (int index = 0; index < 3; ++index) {
        HBRUSH brush = CreateSolidBrush(rings[index]);
        // The first two rings each take a third of the thickness and the last takes the rest. At 3
        // pixels that is 1, 1 and 1; at 5 pixels it is 1, 1 and 3.
        int ring = index < 2 ? thickness / 3 : thickness - 2 * (thickness / 3);
        for (int line = 0; line < ring; ++line) {
            // Each pass draws a one-pixel outline and shrinks the rectangle by one on every side,
            // so the rings nest inward from the edge.
            FrameRect(dc, &rect, brush);
            InflateRect(&rect, -1, -1);
        }
        DeleteObject(brush);
    }
    EndPaint(hwnd_, &paint);
}

LRESULT DragHighlight::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: Paint(); return 0;
    // Nothing is erased; Paint covers every pixel the frame region leaves visible.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: SetFrameRegion(hwnd_, LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_NCHITTEST: return HTTRANSPARENT;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

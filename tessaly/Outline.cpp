/*
 * Draws and erases a highlight frame on a window with an inverting pen, and asks the desktop to
 * repaint a window's screen rectangle: the two steps the picker pairs while it follows a target.
 */
#include "Outline.h"

namespace tessaly {

void InvertOutline(HWND window) {
    RECT rect;
    if (!GetWindowRect(window, &rect)) return;
    HDC dc = GetWindowDC(window);
    if (!dc) return;
    HPEN pen = CreatePen(PS_INSIDEFRAME, 3, RGB(255, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    int oldMix = SetROP2(dc, R2_NOT);
    // A window DC's origin is the window's top-left corner, so this frame runs along the whole
    // window rectangle, caption and borders included.
    Rectangle(dc, 0, 0, rect.right - rect.left, rect.bottom - rect.top);
    SetROP2(dc, oldMix);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    ReleaseDC(window, dc);
}

void RepaintScreenArea(HWND window) {
    RECT rect;
    if (!GetWindowRect(window, &rect)) return;
    RedrawWindow(GetDesktopWindow(), &rect, nullptr,
                 RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace tessaly

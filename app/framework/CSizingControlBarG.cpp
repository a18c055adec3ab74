/*
 * Gives docked sizing bars a caption strip holding a two-line gripper and a close button drawn by
 * hand; floating bars get no caption. A press on the close button hides the bar through the dock
 * site. A press anywhere else in the caption starts a move that captures the mouse; on release,
 * the screen point goes to DockSite::DropBar, which docks or floats the bar. A double-click on the
 * caption of a docked bar floats it at the cursor.
 */
#include "CSizingControlBarG.h"
#include <windowsx.h>
#include "DockSite.h"

namespace {
// Sizes at 96 DPI; each use passes them through Px.
constexpr int kCaptionHeight = 18;
constexpr int kCloseSize = 13;
}  // namespace

int CSizingControlBarG::CaptionHeight() const { return Edge() == kDockFloating ? 0 : Px(kCaptionHeight); }

RECT CSizingControlBarG::CloseButtonRect() const {
    RECT content = ContentRect();
    int caption = Px(kCaptionHeight);
    int close = Px(kCloseSize);
    // Centres the button in the strip above the content; at 96 DPI, top = content.top - 18 + (18 -
    // 13) / 2 = content.top - 16.
    int top = content.top - caption + (caption - close) / 2;
    return {content.right - close - Px(3), top, content.right - Px(3), top + close};
}

// Drawn by hand: the symbol font that frame controls use is not everywhere.
void CSizingControlBarG::DrawCloseButton(HDC dc) const {
    RECT button = CloseButtonRect();
    FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &button, BDR_RAISEDINNER, BF_RECT);
    HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
    int inset = Px(3);
    // Each diagonal is drawn Px(2) times, one pixel further right on each pass, to make a thicker
    // cross; the -1 on the second diagonal lines it up with the first.
    for (int shift = 0; shift < Px(2); ++shift) {
        MoveToEx(dc, button.left + inset + shift, button.top + inset, nullptr);
        LineTo(dc, button.right - inset + shift, button.bottom - inset);
        MoveToEx(dc, button.right - inset - 1 + shift, button.top + inset, nullptr);
        LineTo(dc, button.left + inset - 1 + shift, button.bottom - inset);
    }
    SelectObject(dc, old);
}

void CSizingControlBarG::PaintCaption(HDC dc, const RECT& caption) {
    // Two raised lines make the gripper.
    for (int line = 0; line < 2; ++line) {
        // The lines run from 2 to 21 scaled pixels short of the right end, so they stop before the
        // close button; they sit at rows 5..8 and 9..12.
        RECT grip = {caption.left + Px(2), caption.top + Px(5 + line * 4), caption.right - Px(kCloseSize + 8),
                     caption.top + Px(8 + line * 4)};
        DrawEdge(dc, &grip, BDR_RAISEDINNER, BF_RECT);
    }
    DrawCloseButton(dc);
}

bool CSizingControlBarG::OnCaptionPress(POINT client) {
    RECT close = CloseButtonRect();
    // A press on the close button goes to ShowBar, which records the hidden state and lays out the
    // frame again.
    if (PtInRect(&close, client)) {
        Site().ShowBar(this, false);
        return true;
    }
    // Any other press in the caption starts a move; the capture makes the button release arrive
    // here even when the cursor is outside the bar.
    moving_ = true;
    SetCapture(hwnd_);
    return true;
}

LRESULT CSizingControlBarG::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The point means something only for mouse messages; the other cases here ignore it.
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_LBUTTONUP:
        if (moving_) {
            moving_ = false;
            ReleaseCapture();
            // DropBar takes screen coordinates.
            ClientToScreen(hwnd_, &point);
            Site().DropBar(this, point);
            return 0;
        }
        break;
    // When the capture is lost, the move is cancelled without a drop.
    case WM_CAPTURECHANGED:
        moving_ = false;
        break;
    case WM_SETCURSOR:
        if (moving_) {
            SetCursor(LoadCursorW(nullptr, IDC_SIZEALL));
            return TRUE;
        }
        break;
    case WM_LBUTTONDBLCLK:
        // Only a point above the content rect, that is in the caption, of a docked bar floats it.
        if (Edge() != kDockFloating && point.y < ContentRect().top) {
            ClientToScreen(hwnd_, &point);
            Site().FloatBar(this, point);
            return 0;
        }
        break;
    }
    // Every other message, including presses that start a thickness or length drag, goes to the
    // base bar.
    return CSizingControlBar::HandleMessage(message, wParam, lParam);
}

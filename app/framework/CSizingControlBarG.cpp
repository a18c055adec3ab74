#include "CSizingControlBarG.h"
#include <windowsx.h>
#include "DockSite.h"

namespace {
constexpr int kCaptionHeight = 18;
constexpr int kCloseSize = 13;
}  // namespace

int CSizingControlBarG::CaptionHeight() const { return Edge() == kDockFloating ? 0 : kCaptionHeight; }

RECT CSizingControlBarG::CloseButtonRect() const {
    RECT content = ContentRect();
    int top = content.top - kCaptionHeight + (kCaptionHeight - kCloseSize) / 2;
    return {content.right - kCloseSize - 3, top, content.right - 3, top + kCloseSize};
}

// Drawn by hand: the symbol font that frame controls use is not everywhere.
void CSizingControlBarG::DrawCloseButton(HDC dc) const {
    RECT button = CloseButtonRect();
    FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &button, BDR_RAISEDINNER, BF_RECT);
    HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
    for (int shift = 0; shift < 2; ++shift) {
        MoveToEx(dc, button.left + 3 + shift, button.top + 3, nullptr);
        LineTo(dc, button.right - 3 + shift, button.bottom - 3);
        MoveToEx(dc, button.right - 4 + shift, button.top + 3, nullptr);
        LineTo(dc, button.left + 2 + shift, button.bottom - 3);
    }
    SelectObject(dc, old);
}

void CSizingControlBarG::PaintCaption(HDC dc, const RECT& caption) {
    // Two raised lines make the gripper.
    for (int line = 0; line < 2; ++line) {
        RECT grip = {caption.left + 2, caption.top + 5 + line * 4, caption.right - kCloseSize - 8,
                     caption.top + 8 + line * 4};
        DrawEdge(dc, &grip, BDR_RAISEDINNER, BF_RECT);
    }
    DrawCloseButton(dc);
}

bool CSizingControlBarG::OnCaptionPress(POINT client) {
    RECT close = CloseButtonRect();
    if (PtInRect(&close, client)) {
        Site().ShowBar(this, false);
        return true;
    }
    moving_ = true;
    SetCapture(hwnd_);
    return true;
}

LRESULT CSizingControlBarG::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_LBUTTONUP:
        if (moving_) {
            moving_ = false;
            ReleaseCapture();
            ClientToScreen(hwnd_, &point);
            Site().DropBar(this, point);
            return 0;
        }
        break;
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
        if (Edge() != kDockFloating && point.y < ContentRect().top) {
            ClientToScreen(hwnd_, &point);
            Site().FloatBar(this, point);
            return 0;
        }
        break;
    }
    return CSizingControlBar::HandleMessage(message, wParam, lParam);
}

/*
 * Start puts a heap FlashHighlight around a target window, shows it top-most and starts a 125 ms
 * timer. Each tick hides or shows the frame. On the ninth tick the timer is killed and the window
 * destroyed, and the object goes with it. The caption animation from the pointer to the target
 * runs whether or not the frame could be made.
 */
#include "FlashHighlight.h"

FlashHighlight::FlashHighlight() : class_(kClassName, 0) {}

void FlashHighlight::Start(HWND target, HWND owner) {
    RECT rect;
    if (!GetWindowRect(target, &rect)) return;
    FlashHighlight* flash = new FlashHighlight;
    // Self-ownership is set only once a window exists; if creation fails nothing owns the object,
    // so it is deleted here.
    if (CreateMarkerWindow(*flash, flash->class_, owner, rect)) {
        flash->SetSelfOwned(true);
        SetTimer(flash->hwnd_, kTimer, kTickMs, nullptr);
        SetWindowPos(flash->hwnd_, HWND_TOPMOST, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_SHOWWINDOW | SWP_NOACTIVATE);
    } else {
        delete flash;
    }
    // The eye follows the caption animation from the pointer to the window, frame or no frame.
    POINT pointer;
    GetCursorPos(&pointer);
    RECT from = {pointer.x, pointer.y, pointer.x, pointer.y};
    DrawAnimatedRects(owner, IDANI_CAPTION, &from, &rect);
}

void FlashHighlight::OnTick() {
    if (visible_) {
        SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    visible_ = !visible_;
    // ticks_ counts 0 through 8, so the frame toggles nine times, starting and ending with a hide,
    // before it is destroyed on the ninth tick.
    if (ticks_++ == kLastTick) {
        KillTimer(hwnd_, kTimer);
        DestroyWindow(hwnd_);  // the object goes with its window
    }
}

LRESULT FlashHighlight::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd_, &paint);
        RECT rect;
        GetClientRect(hwnd_, &rect);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &rect, red);
        DeleteObject(red);
        EndPaint(hwnd_, &paint);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: SetFrameRegion(hwnd_, LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_TIMER:
        // Timers other than kTimer fall through to the base class.
        if (wParam == kTimer) {
            OnTick();
            return 0;
        }
        break;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

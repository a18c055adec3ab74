/*
 * Synthesizes mouse input with SendInput, one event per call. Moves go in absolute coordinates
 * scaled to the primary screen, and a move waits until the cursor is reported there before a click
 * presses and releases the button.
 */
#include "SyntheticInput.h"
#include "TestSupport.h"

namespace testsupport {
namespace {

void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

// Absolute input runs from 0 to 65535 across the screen; rounding up lands on the pixel itself.
LONG Normalized(LONG pixel, int screenSize) { return LONG((pixel * 65536LL + screenSize - 1) / screenSize); }

bool PointerIsAt(POINT screen) {
    POINT now;
    return GetCursorPos(&now) && now.x == screen.x && now.y == screen.y;
}

}  // namespace

bool MovePointerTo(POINT screen) {
    // On a screen 1920 pixels wide, x = 100 gives (6553600 + 1919) / 1920 = 3414, which maps back
    // to pixel 100.
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, Normalized(screen.x, GetSystemMetrics(SM_CXSCREEN)),
              Normalized(screen.y, GetSystemMetrics(SM_CYSCREEN)));
    // Waits up to 2000 ms; returns false if the cursor never gets there.
    return PumpUntil([&] { return PointerIsAt(screen); }, 2000);
}

void PressLeftButton() { SendMouse(MOUSEEVENTF_LEFTDOWN); }
void ReleaseLeftButton() { SendMouse(MOUSEEVENTF_LEFTUP); }

bool ClickAt(POINT screen) {
    if (!MovePointerTo(screen)) return false;
    PressLeftButton();
    // There is no pause between the press and the release.
    ReleaseLeftButton();
    return true;
}

POINT CentreOf(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    // The centre of the whole window rectangle, frame included, in screen coordinates.
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace testsupport

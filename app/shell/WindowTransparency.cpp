/*
 * Switches a window's layered style on or off, and keeps the alpha that the wheel or a stored
 * value gives between 50 and 255.
 */
#include "WindowTransparency.h"

namespace {
// The extended style bit that makes a window layered, which the alpha call below needs.
constexpr LONG kLayered = 0x80000;
constexpr int kStep = 30;
constexpr int kLeastAlpha = 50;
constexpr int kMostAlpha = 255;
typedef BOOL(WINAPI* SetLayeredFn)(HWND, COLORREF, BYTE, DWORD);
}  // namespace

void SetWindowTransparency(HWND window, bool on, int value) {
    LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
    if (!on) {
        SetWindowLongW(window, GWL_EXSTYLE, exStyle & ~kLayered);
        RedrawWindow(window, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
        return;
    }
    HMODULE user = GetModuleHandleW(L"User32");
    // The function is looked up at run time; when User32 lacks it, the window keeps its style and
    // nothing changes.
    auto setLayered = user ? reinterpret_cast<SetLayeredFn>(GetProcAddress(user, "SetLayeredWindowAttributes")) : nullptr;
    if (!setLayered) return;
    SetWindowLongW(window, GWL_EXSTYLE, exStyle | kLayered);
    // The value is cast to a byte, so callers pass 0 to 255, as VisibleTransparency returns.
    setLayered(window, 0, static_cast<BYTE>(value), LWA_ALPHA);
}

int StepTransparency(int value, short wheelDelta) {
    // A zero delta counts as towards the user and lowers the value.
    int stepped = wheelDelta > 0 ? value + kStep : value - kStep;
    if (stepped < kLeastAlpha) return kLeastAlpha;
    // Any result above 254 becomes 255, so 240 + 30 gives 255; at the low end, 60 - 30 gives 30,
    // which becomes 50.
    if (stepped > kMostAlpha - 1) return kMostAlpha;
    return stepped;
}

int VisibleTransparency(long value) {
    if (value < kLeastAlpha) return kLeastAlpha;
    if (value > kMostAlpha) return kMostAlpha;
    return static_cast<int>(value);
}

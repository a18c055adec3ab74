#include "WindowUnderPoint.h"

namespace {
typedef HWND(WINAPI* RealChildWindowFromPointFn)(HWND, POINT);

// The first child in Z order that claims the point by its hit test.
HWND ChildByHitTest(HWND parent, POINT screen) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        LRESULT hit = SendMessageW(child, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
        if (hit > 0) return child;
    }
    return nullptr;
}
}  // namespace

HWND WindowUnderPoint(POINT screen) {
    HWND found = WindowFromPoint(screen);
    if (!found || !(GetWindowLongW(found, GWL_STYLE) & WS_CHILD)) return found;
    HWND parent = GetParent(found);
    if (!parent) return found;
    // Looked up each time: older systems lack it, and then the hit-test walk stands in.
    auto realChild = reinterpret_cast<RealChildWindowFromPointFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"User32.dll"), "RealChildWindowFromPoint")));
    HWND child = nullptr;
    if (realChild) {
        POINT client = screen;
        ScreenToClient(parent, &client);
        child = realChild(parent, client);
    } else {
        child = ChildByHitTest(parent, screen);
    }
    return child ? child : found;
}

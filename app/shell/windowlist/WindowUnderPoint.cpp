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

// The child of `parent` at the point, disabled ones included; the parent itself or null when none.
HWND ChildAt(HWND parent, POINT screen) {
    // Looked up each time: older systems lack it, and then the hit-test walk stands in.
    auto realChild = reinterpret_cast<RealChildWindowFromPointFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"User32.dll"), "RealChildWindowFromPoint")));
    if (!realChild) return ChildByHitTest(parent, screen);
    POINT client = screen;
    ScreenToClient(parent, &client);
    return realChild(parent, client);
}
}  // namespace

HWND WindowUnderPoint(POINT screen) {
    HWND found = WindowFromPoint(screen);
    if (!found) return nullptr;
    // WindowFromPoint passes over disabled controls and names the window they lie on.
    HWND inner = ChildAt(found, screen);
    if (inner && inner != found) return inner;
    if (!(GetWindowLongW(found, GWL_STYLE) & WS_CHILD)) return found;
    HWND parent = GetParent(found);
    if (!parent) return found;
    // A window drawn over its siblings without claiming the point (a group box) gives way to them.
    HWND sibling = ChildAt(parent, screen);
    return sibling ? sibling : found;
}

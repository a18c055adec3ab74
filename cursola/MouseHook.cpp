#include "MouseHook.h"
#include "Texts.h"

namespace cursola {
namespace {

// The system calls the hook on the thread that installed it, through its
// message loop, so this state has a single user and needs no lock.
struct MouseHookState {
    HHOOK hook = nullptr;
    MouseEventRecord last = {};
    HWND display = nullptr;
};
MouseHookState g_state;

}  // namespace

bool InstallMouseHook() {
    // A module handle keeps systems that insist on one for global hooks content.
    g_state.hook = SetWindowsHookExW(WH_MOUSE_LL, MouseHookProc, GetModuleHandleW(nullptr), 0);
    return g_state.hook != nullptr;
}

void RemoveMouseHook() {
    if (g_state.hook) UnhookWindowsHookEx(g_state.hook);
    g_state.hook = nullptr;
}

HHOOK CurrentMouseHook() { return g_state.hook; }
MouseEventRecord LastMouseEvent() { return g_state.last; }
void SetCoordinateDisplay(HWND display) { g_state.display = display; }

// The system waits for this before the pointer moves on: keep it short.
LRESULT CALLBACK MouseHookProc(int code, WPARAM message, LPARAM event) {
    if (code >= 0) {
        const auto& info = *reinterpret_cast<const MSLLHOOKSTRUCT*>(event);
        g_state.last = {info.pt.x, info.pt.y, info.mouseData, info.flags, info.time};
        wchar_t text[100];
        wsprintfW(text, kCoordinatesFormat, int(info.pt.x), int(info.pt.y));
        if (g_state.display) SetWindowTextW(g_state.display, text);
    }
    return CallNextHookEx(g_state.hook, code, message, event);
}

}  // namespace cursola

// A hook library that only passes every call on: what any global hook costs
// on this platform, the floor against which the capture library is measured.
#include <windows.h>

namespace {
HHOOK g_hooks[4];

LRESULT CALLBACK PassOn(int code, WPARAM wParam, LPARAM lParam) { return CallNextHookEx(nullptr, code, wParam, lParam); }
LRESULT CALLBACK PassOnGetMessage(int code, WPARAM wParam, LPARAM lParam) { return PassOn(code, wParam, lParam); }
LRESULT CALLBACK PassOnCallWndProc(int code, WPARAM wParam, LPARAM lParam) { return PassOn(code, wParam, lParam); }
LRESULT CALLBACK PassOnCallWndRet(int code, WPARAM wParam, LPARAM lParam) { return PassOn(code, wParam, lParam); }
LRESULT CALLBACK PassOnCbt(int code, WPARAM wParam, LPARAM lParam) { return PassOn(code, wParam, lParam); }
}  // namespace

extern "C" __declspec(dllexport) BOOL InstallNullHooks(HINSTANCE library) {
    const int types[4] = {WH_GETMESSAGE, WH_CALLWNDPROC, WH_CALLWNDPROCRET, WH_CBT};
    const HOOKPROC procedures[4] = {PassOnGetMessage, PassOnCallWndProc, PassOnCallWndRet, PassOnCbt};
    for (int i = 0; i < 4; ++i) {
        g_hooks[i] = SetWindowsHookExW(types[i], procedures[i], library, 0);
        if (!g_hooks[i]) return FALSE;
    }
    return TRUE;
}

extern "C" __declspec(dllexport) void RemoveNullHooks() {
    for (HHOOK& hook : g_hooks) {
        if (hook) UnhookWindowsHookEx(hook);
        hook = nullptr;
    }
}

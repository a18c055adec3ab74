#include "GoneWatcher.h"

namespace {
constexpr DWORD kRecheckMs = 1000;

// Races between threads cost at most one line more: each field is written whole.
HWND volatile g_gone;
volatile bool g_known;
volatile DWORD g_checkedAt;
}  // namespace

bool IsGoneWatcher(HWND watcher) {
    if (!g_known || watcher != g_gone) return false;
    DWORD now = GetTickCount();
    if (now - g_checkedAt < kRecheckMs) return true;
    g_checkedAt = now;
    if (watcher && IsWindow(watcher)) {
        g_known = false;  // the handle names a window again: a new watcher
        return false;
    }
    return true;
}

bool RememberGoneWatcher(HWND watcher) {
    bool fresh = !g_known || watcher != g_gone;
    g_gone = watcher;
    g_checkedAt = GetTickCount();
    g_known = true;
    return fresh;
}

// wintool: what the scripts need to know about windows under Wine.
//   wintool wait-window CLASS TIMEOUT_MS   exit 0 once a visible window of CLASS exists
//   wintool close-window CLASS TIMEOUT_MS  asks it to close, exit 0 once it is gone
#include <windows.h>
#include <cstdio>
#include <cwchar>

namespace {
HWND FindVisible(const wchar_t* className) {
    HWND hwnd = FindWindowW(className, nullptr);
    return hwnd && IsWindowVisible(hwnd) ? hwnd : nullptr;
}

bool WaitFor(bool (*done)(const wchar_t*), const wchar_t* className, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    while (!done(className)) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(50);
    }
    return true;
}

bool IsUp(const wchar_t* className) { return FindVisible(className) != nullptr; }
bool IsGone(const wchar_t* className) { return FindWindowW(className, nullptr) == nullptr; }
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: wintool wait-window|close-window CLASS TIMEOUT_MS\n");
        return 2;
    }
    const wchar_t* className = argv[2];
    DWORD timeoutMs = wcstoul(argv[3], nullptr, 10);
    if (wcscmp(argv[1], L"wait-window") == 0) return WaitFor(IsUp, className, timeoutMs) ? 0 : 1;
    if (wcscmp(argv[1], L"close-window") == 0) {
        HWND hwnd = FindWindowW(className, nullptr);
        if (!hwnd) return 0;
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return WaitFor(IsGone, className, timeoutMs) ? 0 : 1;
    }
    fprintf(stderr, "wintool: unknown command\n");
    return 2;
}

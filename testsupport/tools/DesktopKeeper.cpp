// DesktopKeeper: holds the desktop open for a test run. Wine closes a desktop
// about a second after the last program using it ends, and the next program
// with a window then waits over a second for it to be made again; in some
// runs every one of hundreds of short test programs paid that. This program
// uses the desktop through a message-only window (never listed, never shown)
// and runs until the run's end stops the prefix's server.
#include <windows.h>

int wmain() {
    HWND window = CreateWindowExW(0, L"Static", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!window) return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}

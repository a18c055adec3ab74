// Messages between the hook library, the watcher window and the main frame.
#pragma once
#include <windows.h>

// From the hook library to the watcher window; wParam is the window concerned.
enum : UINT {
    WN_WINDOWCREATED = WM_USER + 1,
    WN_WINDOWDESTROYED = WM_USER + 2,
    WN_WINDOWSHOWN = WM_USER + 3,
    WN_WINDOWHIDDEN = WM_USER + 4,
    WN_WINDOWCREATING = WM_USER + 5,  // reply non-zero to have the new window watched
    WN_TEXTCHANGED = WM_USER + 6,
};

// From the watcher thread to the main frame; wParam is the window concerned.
enum : UINT {
    VN_MESSAGESARRIVED = WM_APP + 1,
    VN_WINDOWCREATING = WM_APP + 2,
    VN_WINDOWDESTROYED = WM_APP + 3,
    VN_WINDOWCREATED = WM_APP + 4,
    VN_WINDOWVISIBILITY = WM_APP + 5,  // lParam 1 shown, 0 hidden
    VN_TEXTCHANGED = WM_APP + 6,
};

// Registered messages that start and stop the capture of a window in its own thread.
constexpr wchar_t kAddWatchMessageName[] = L"Vistrel-w-Add";
constexpr wchar_t kRemoveWatchMessageName[] = L"Vistrel-w-Remove";
constexpr wchar_t kWatcherClassName[] = L"Vistrel-watcher";

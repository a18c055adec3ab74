// Messages between the hook library, the watcher window and the main frame.
#pragma once
#include <windows.h>
#include "HookApi.h"  // the library's notifications (WN_*) and watch messages

// From the watcher thread to the main frame; wParam is the window concerned.
enum : UINT {
    VN_MESSAGESARRIVED = WM_APP + 1,
    VN_WINDOWCREATING = WM_APP + 2,
    VN_WINDOWDESTROYED = WM_APP + 3,
    VN_WINDOWCREATED = WM_APP + 4,
    VN_WINDOWVISIBILITY = WM_APP + 5,  // lParam 1 shown, 0 hidden
    VN_TEXTCHANGED = WM_APP + 6,
    // Window events are waiting in the queue (WindowEventQueue.h); the
    // events above arrive that way, not as messages of their own.
    VN_WINDOWEVENTS = WM_APP + 7,
};

// Registered messages that start and stop the capture of a window in its own thread.
constexpr wchar_t kAddWatchMessageName[] = ADD_WATCH_MESSAGE_NAME;
constexpr wchar_t kRemoveWatchMessageName[] = REMOVE_WATCH_MESSAGE_NAME;
constexpr wchar_t kWatcherClassName[] = L"Vistrel-watcher";

// Messages between the hook library, the watcher window and the main frame.
#pragma once
#include <windows.h>
#include "HookApi.h"  // the library's notifications (WN_*) and watch messages

// From the watcher thread to the main frame.
enum : UINT {
    // Records for a watched window wait in its capture list; wParam is the window.
    VN_MESSAGESARRIVED = WM_APP + 1,
    // Window events wait in the queue (WindowEventQueue.h); no parameters.
    VN_WINDOWEVENTS = WM_APP + 7,
};

// Registered messages that start and stop the capture of a window in its own thread.
constexpr wchar_t kAddWatchMessageName[] = ADD_WATCH_MESSAGE_NAME;
constexpr wchar_t kRemoveWatchMessageName[] = REMOVE_WATCH_MESSAGE_NAME;
constexpr wchar_t kWatcherClassName[] = L"Vistrel-watcher";

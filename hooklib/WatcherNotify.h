// Notifications to the watcher: by the packet road when the watcher has one
// and no answer is needed, else by timed sends to the watcher window. A slow
// or hung watcher holds a hooked thread up for at most 100 milliseconds per
// send; a failed send is logged and never repeated.
#pragma once
#include <windows.h>

// Sends a notification about window; false when the watcher is not a window
// or the send failed. The reply goes to *reply when given.
bool NotifyWatcher(UINT notification, HWND window, DWORD_PTR* reply = nullptr);

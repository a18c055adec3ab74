// The timed send of everything that goes to the watcher window: a slow or
// hung watcher holds the sending thread for at most 100 milliseconds (or not
// at all when its thread is hung), and a failed send is never repeated.
#pragma once
#include <windows.h>

enum class WatcherSendResult {
    Sent,
    WatcherInvalid,  // the watcher window is gone: found so just now (say so)
    WatcherGone,     // ... or found so before, and said so then (nothing was sent)
    TimedOut
};

// Asking the system whether another process's window exists costs as much as
// the send itself on some platforms, so the send is tried directly and a
// missing window is told apart by its error code.
WatcherSendResult SendToWatcher(HWND watcher, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* reply = nullptr);

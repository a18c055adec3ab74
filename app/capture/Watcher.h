// The watcher: a thread of its own with the hidden window "Vistrel-watcher",
// which receives everything the hook library reports. Captured messages are
// parked per watched window until its message document takes them; window
// events go on to the main frame.
#pragma once
#include <windows.h>
#include "CaptureList.h"
#include "GrowableArray.h"

class CMessageDecoder;

// Once, after the main frame is shown; false when the thread could not be made.
// Without hooks the watcher only files the packets sent to its window (used
// to measure and check the capture path within one process).
BOOL StartWatcher(HWND mainFrame, bool installHooks = true);
// Waits until the watcher has put its hooks in (or given up); false on time-out
// or when there are no hooks. A watch added before that would never start.
bool WaitForWatcher(DWORD timeoutMs);
// Returns when the watcher thread has ended (hooks removed, library freed),
// or after a bounded wait when it has not.
void StopWatcher();
// The program has begun to close: from now on removing a watch does not wait
// for the watched window's thread.
void BeginWatcherShutdown();

// Starts capturing the window: a capture list, and the add message to the window.
void AddWatch(HWND window);
// Stops capturing the window and discards what it captured since the last take.
void RemoveWatch(HWND window);
// Whether the window has a capture list (a message view's, or one a class
// watch started when the window was created).
bool IsWatched(HWND window);
// Stops capturing a window whose list no message view has taken, discarding
// the list with a log line; false when the window had no list.
bool DropCaptureList(HWND window);
// Moves the window's parked records to the end of `records`; they then belong
// to the caller. False when the window is not watched.
bool TakeMessages(HWND window, GrowableArray<MessageRecord*>& records);

// How many of the window's messages never became records since the watch
// began: dropped on the packet road (full, or damaged by another process) or
// by the watcher (a backlog no view took), as far as the window is known.
size_t LostMessages(HWND window);
// Every record lost on the packet road since the watcher started, whichever
// window it was for (some losses cannot be charged to a window).
LONG LostOnRoad();

// The hook library's message decoder, or null while the library is not loaded.
CMessageDecoder* WatcherDecoder();
HWND WatcherWindow();
// The registered messages of the watch protocol (registered by StartWatcher).
UINT AddWatchMessage();
UINT RemoveWatchMessage();

// The watcher window that this process found gone. A process whose watcher has
// ended (killed, crashed) says so once instead of at every window event, and
// stops sending to it. The memory is tested again now and then, since a new
// watcher may be given the same handle value.
#pragma once
#include <windows.h>

// True while `watcher` is the window found gone (and still is gone).
bool IsGoneWatcher(HWND watcher);
// Remembers `watcher` as gone; true when it was not known as gone before,
// that is when the caller should say so.
bool RememberGoneWatcher(HWND watcher);

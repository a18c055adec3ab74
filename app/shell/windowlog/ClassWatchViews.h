// What the main frame does for the class watches when the watcher reports a
// window being created or destroyed.
#pragma once
#include <windows.h>

// Opens the views that the watch of the new window's class asks for. The
// watcher has already started capturing the window when the watch asks for
// its messages; the messages view takes over that capture with everything
// parked since the window's first message.
void OpenViewsForNewWindow(HWND window);
// A capture that a class watch started and that no messages view took is
// dropped (with a log line) when its window is destroyed.
void DropUntakenCapture(HWND window);

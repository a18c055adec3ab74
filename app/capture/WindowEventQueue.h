// WindowEventQueue: window events on their way from the watcher thread to the
// main frame. The watcher queues each event and posts the frame one notice
// while the queue is not empty; the frame takes them all at once, in order,
// and passes them to its WindowEventStage.
// Nothing waits on the frame, so a busy user-interface thread slows the log
// down but never loses an event, and a burst of events costs one notice.
#pragma once
#include <windows.h>
#include <vector>
#include "WindowEvent.h"

// The watcher thread's side.
void QueueWindowEvent(HWND frame, WindowEvent event);
// Posts the notice again when the last post failed (the frame's queue was full).
void RenewWindowEventsNotice(HWND frame);

// The frame's side: every queued event, oldest first.
std::vector<WindowEvent> TakeWindowEvents();

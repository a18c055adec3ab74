// WindowEventQueue: window events on their way from the watcher thread to the
// main frame. The watcher queues each event and posts the frame one notice
// while the queue is not empty; the frame takes them all at once, in order.
// Nothing waits on the frame, so a busy user-interface thread slows the log
// down but never loses an event, and a burst of events costs one notice.
#pragma once
#include <windows.h>
#include <vector>
#include "WString.h"

struct WindowEvent {
    UINT notification;  // VN_WINDOWCREATING and so on
    HWND window;
    LPARAM lParam;
    // Created and destroyed events: the class name as the event found it (by
    // the time the frame takes the event the window may be gone).
    WString className;
};

// The watcher thread's side.
void QueueWindowEvent(HWND frame, WindowEvent event);
// Posts the notice again when the last post failed (the frame's queue was full).
void RenewWindowEventsNotice(HWND frame);

// The frame's side: every queued event, oldest first.
std::vector<WindowEvent> TakeWindowEvents();
// The frame has events left from an earlier take: one notice more, unless
// one is on its way already (one notice at a time keeps the frame's turns
// from crowding out the other posted work of its thread).
void PostWindowEventsNotice(HWND frame);

#include "WindowEventQueue.h"
#include <mutex>
#include <utility>
#include "DiagLog.h"
#include "WatcherMessages.h"

namespace {
// A frame that stops taking events (hung for minutes) must not make the
// watcher hold every event of the desktop: past this many the newest are
// dropped, with a log line.
constexpr size_t kMostQueued = 200000;

struct Queue {
    std::mutex lock;
    std::vector<WindowEvent> events;
    bool noticePosted = false;
    size_t dropped = 0;
};

// Never destroyed: the watcher thread may still queue while the process ends.
Queue& TheQueue() {
    static Queue* queue = new Queue;
    return *queue;
}

void PostNotice(Queue& queue, HWND frame) {
    if (!queue.noticePosted && !queue.events.empty())
        queue.noticePosted = PostMessageW(frame, VN_WINDOWEVENTS, 0, 0) != FALSE;
}
}  // namespace

void QueueWindowEvent(HWND frame, WindowEvent event) {
    Queue& queue = TheQueue();
    std::lock_guard<std::mutex> hold(queue.lock);
    if (queue.events.size() >= kMostQueued) {
        if (queue.dropped++ == 0)
            DiagLog(L"The main window takes no window events: %u are waiting, later ones are dropped",
                    static_cast<unsigned>(kMostQueued));
        return;
    }
    queue.events.push_back(std::move(event));
    PostNotice(queue, frame);
}

void RenewWindowEventsNotice(HWND frame) {
    Queue& queue = TheQueue();
    std::lock_guard<std::mutex> hold(queue.lock);
    PostNotice(queue, frame);
}

std::vector<WindowEvent> TakeWindowEvents() {
    Queue& queue = TheQueue();
    std::lock_guard<std::mutex> hold(queue.lock);
    std::vector<WindowEvent> taken;
    taken.swap(queue.events);
    queue.noticePosted = false;
    if (queue.dropped) {
        DiagLog(L"%u window events were dropped while the main window took none", static_cast<unsigned>(queue.dropped));
        queue.dropped = 0;
    }
    return taken;
}

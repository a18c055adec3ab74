#include "WatcherNotify.h"
#include "DiagLog.h"
#include "LogThrottle.h"
#include "RoadToWatcher.h"
#include "SharedState.h"
#include "WatcherSend.h"

namespace {
// A watcher that does not answer would cost a line per window event.
LogThrottle g_timeouts;
}  // namespace

bool NotifyWatcher(UINT notification, HWND window, DWORD_PTR* reply) {
    // Notices without an answer take the road; only a question waits.
    if (!reply && Road().SendEvent(notification, window)) return true;
    switch (SendToWatcher(WatcherWindow(), notification, reinterpret_cast<WPARAM>(window), 0, reply)) {
    case WatcherSendResult::Sent:
        return true;
    case WatcherSendResult::WatcherGone:
        return false;
    case WatcherSendResult::WatcherInvalid:
        DiagLog(L"Window watcher is invalid");
        return false;
    case WatcherSendResult::TimedOut:
        DiagLogThrottled(g_timeouts, L"SendMessage timeout");
        return false;
    }
    return false;
}

/*
 * Sends one message to the watcher window with a 100 ms timeout and no retry. It tells a vanished
 * window apart by its error code and passes it to the gone-watcher record, so later calls return
 * WatcherGone without sending.
 */
#include "WatcherSend.h"
#include "GoneWatcher.h"

namespace {
constexpr UINT kSendTimeoutMs = 100;

WatcherSendResult Gone(HWND watcher) {
    return RememberGoneWatcher(watcher) ? WatcherSendResult::WatcherInvalid : WatcherSendResult::WatcherGone;
}
}  // namespace

WatcherSendResult SendToWatcher(HWND watcher, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* reply) {
    if (IsGoneWatcher(watcher)) return WatcherSendResult::WatcherGone;
    // A null handle takes the same path as a window the system rejected.
    if (!watcher) return Gone(watcher);
    DWORD_PTR answer = 0;
    // Cleared so that a stale error left by an earlier call is not taken as this send's failure.
    SetLastError(0);
    if (SendMessageTimeoutW(watcher, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs, &answer)) {
        if (reply) *reply = answer;
        return WatcherSendResult::Sent;
    }
    // Any other failure, such as a timeout or a hung target under SMTO_ABORTIFHUNG, counts as
    // TimedOut.
    return GetLastError() == ERROR_INVALID_WINDOW_HANDLE ? Gone(watcher) : WatcherSendResult::TimedOut;
}

#include "WatcherSend.h"

namespace {
constexpr UINT kSendTimeoutMs = 100;
}  // namespace

WatcherSendResult SendToWatcher(HWND watcher, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* reply) {
    if (!watcher) return WatcherSendResult::WatcherInvalid;
    DWORD_PTR answer = 0;
    SetLastError(0);
    if (SendMessageTimeoutW(watcher, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs, &answer)) {
        if (reply) *reply = answer;
        return WatcherSendResult::Sent;
    }
    return GetLastError() == ERROR_INVALID_WINDOW_HANDLE ? WatcherSendResult::WatcherInvalid
                                                         : WatcherSendResult::TimedOut;
}

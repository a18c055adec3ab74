#include "WatcherNotify.h"
#include "DiagLog.h"
#include "SharedState.h"

namespace {
constexpr UINT kSendTimeoutMs = 100;
}  // namespace

bool NotifyWatcher(UINT notification, HWND window, DWORD_PTR* reply) {
    HWND watcher = WatcherWindow();
    if (!IsWindow(watcher)) {
        DiagLog(L"Window watcher is invalid");
        return false;
    }
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(watcher, notification, reinterpret_cast<WPARAM>(window), 0, SMTO_ABORTIFHUNG,
                             kSendTimeoutMs, &answer)) {
        DiagLog(L"SendMessage timeout");
        return false;
    }
    if (reply) *reply = answer;
    return true;
}

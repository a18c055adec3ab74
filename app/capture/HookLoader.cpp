#include "HookLoader.h"
#include "DiagLog.h"

void WakeAllGuiThreads() {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 100, &ignored);
}

// Nobody waits for this one: each GUI thread runs its hooks once more, and
// so drops the library, when it next takes its messages, and a thread that
// hangs cannot hold up the end of the program.
void NotifyAllGuiThreads() { SendNotifyMessageW(HWND_BROADCAST, WM_NULL, 0, 0); }

bool HookLoader::Load(HWND watcherWindow) {
    module_ = LoadLibraryW(libraryName_);
    if (!module_) {
        DiagLog(L"Failed to find hook DLL %s", libraryName_);
        return false;
    }
    auto setWatcher = reinterpret_cast<SetWatcherWindowFn>(GetProcAddress(module_, "SetWatcherWindow"));
    getDecoder_ = reinterpret_cast<GetMessageDecoderFn>(GetProcAddress(module_, "GetMessageDecoder"));
    if (!getDecoder_) {
        // Not our library: nothing of it is used, so it need not stay mapped.
        DiagLog(L"Failed to find GetMessageDecoder function in DLL %s", libraryName_);
        FreeLibrary(module_);
        module_ = nullptr;
        return false;
    }
    if (setWatcher) {
        setWatcher(watcherWindow);
        if (auto setHooks = reinterpret_cast<SetHooksFn>(GetProcAddress(module_, "SetHooks"))) setHooks(module_, TRUE);
    } else {
        DiagLog(L"Failed to find SetWatcherWindow function in DLL");
    }
    DiagLog(L"Sending message to corece windows alive");
    WakeAllGuiThreads();
    return true;
}

void HookLoader::Unload() {
    getDecoder_ = nullptr;
    if (!module_) return;
    if (auto setHooks = reinterpret_cast<SetHooksFn>(GetProcAddress(module_, "SetHooks"))) setHooks(module_, FALSE);
    FreeLibrary(module_);
    module_ = nullptr;
    DiagLog(L"Sending message for stopping hooks");
    NotifyAllGuiThreads();
}

CMessageDecoder* HookLoader::Decoder() const { return getDecoder_ ? getDecoder_() : nullptr; }

// HookLoader: loads the hook library by name, points it at the watcher window
// and installs its system-wide hooks; and takes them all back again.
#pragma once
#include <windows.h>
#include "HookApi.h"

class HookLoader {
public:
    explicit HookLoader(const wchar_t* libraryName = VISTREL_HOOK_LIBRARY) : libraryName_(libraryName) {}
    // False when the library or its decoder export is missing.
    bool Load(HWND watcherWindow);
    // Removes the hooks, frees the library and lets every GUI thread drop it.
    void Unload();
    bool Loaded() const { return module_ != nullptr; }
    // The library's message decoder, or null while it is not loaded.
    CMessageDecoder* Decoder() const;

private:
    const wchar_t* libraryName_;
    HMODULE module_ = nullptr;
    GetMessageDecoderFn getDecoder_ = nullptr;
};

// Every top-level window's thread gets a null message, so hooks are run (or
// dropped) at once instead of at the thread's next message.
void WakeAllGuiThreads();
// The same without waiting for any thread to take it.
void NotifyAllGuiThreads();

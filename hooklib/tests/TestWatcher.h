// A watcher as a test or benchmark needs one: a hidden window that receives
// the hook library's notifications and packets, the library loaded by name,
// its watcher window set and its hooks installed.
#pragma once
#include <windows.h>
#include <vector>
#include "HookApi.h"
#include "PacketReader.h"

struct WatcherEvent {
    UINT notification;  // WN_WINDOWCREATED and so on
    HWND window;
};

class TestWatcher {
public:
    TestWatcher() = default;
    ~TestWatcher();
    TestWatcher(const TestWatcher&) = delete;
    TestWatcher& operator=(const TestWatcher&) = delete;

    // Creates the window and loads the library; installs the hooks when asked.
    bool Start(bool installHooks = true);
    // Removes the hooks and frees the library; the window goes too.
    void Stop();

    HWND Window() const { return window_; }
    HMODULE Library() const { return library_; }
    SetHooksFn setHooks = nullptr;
    SetWatcherWindowFn setWatcherWindow = nullptr;
    GetMessageDecoderFn getMessageDecoder = nullptr;
    UINT addMessage = 0;
    UINT removeMessage = 0;

    // What arrived, in order.
    std::vector<WatcherEvent> events;
    std::vector<CapturedPacket> packets;
    size_t packetCount = 0;
    bool keepPackets = true;  // false: only count them
    UINT countedMessage = 0;  // non-zero: count only the packets of this message
    bool replyWatch = false;  // the reply to WN_WINDOWCREATING

    std::vector<UINT> NotificationsFor(HWND window) const;
    std::vector<const CapturedPacket*> PacketsFor(HWND window) const;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    HMODULE library_ = nullptr;
    bool hooked_ = false;
};

// Makes every GUI thread run its hooks soon, as a watcher does after installing or removing them.
void BroadcastNull();

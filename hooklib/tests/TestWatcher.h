// A watcher as a test or benchmark needs one: a hidden window that receives
// the hook library's notifications and packets, the library loaded by name,
// its watcher window set and its hooks installed.
#pragma once
#include <windows.h>
#include <atomic>
#include <vector>
#include "HookApi.h"
#include "PacketReader.h"
#include <string>
#include "ClassWatchTable.h"
#include "PacketRoadReader.h"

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

    // Creates the window and the packet road (unless useRoad is false) and
    // loads the library; installs the hooks when asked.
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
    bool useRoad = true;      // false: packets come by WM_COPYDATA only
    bool useClassTable = false;  // true: a class watch table, so only listed classes are asked about

    // The classes whose new windows the library asks about (useClassTable).
    void PublishClasses(const std::vector<std::wstring>& names);

    // The road's records are taken on this window's thread whenever it pumps
    // messages; Drain takes what is there now.
    void Drain();
    bool RoadOpen() const { return road_.IsOpen(); }
    uint64_t Key() const { return key_; }
    PacketRoadReader& Road() { return road_; }
    // Records the road dropped when full, as counted in the road, and as the
    // windows' later records or loss records reported them.
    LONG RoadLost() const { return road_.LostTotal(); }
    size_t lostReported = 0;

    // Both take what the road holds first.
    std::vector<UINT> NotificationsFor(HWND window);
    std::vector<const CapturedPacket*> PacketsFor(HWND window);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void TakePacket(const void* bytes, size_t size);
    static DWORD WINAPI Bell(void* self);

    HWND window_ = nullptr;
    HMODULE library_ = nullptr;
    bool hooked_ = false;
    uint64_t key_ = 0;
    PacketRoadReader road_;
    NamedView classView_;
    classwatch::Table* classTable_ = nullptr;
    HANDLE bell_ = nullptr;
    std::atomic<bool> bellStop_{false};
    std::atomic<bool> drainPosted_{false};
};

// Makes every GUI thread run its hooks soon, as a watcher does after installing or removing them.
void BroadcastNull();

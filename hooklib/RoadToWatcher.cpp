#include "RoadToWatcher.h"
#include "DiagLog.h"
#include "HookApi.h"
#include "SharedState.h"

namespace {
RoadToWatcher g_road;

uint32_t KeyOf(HWND window) { return static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(window)); }

// The mapping must be a whole road; a smaller section of that name is someone else's.
bool IsWholeRoad(const void* view) {
    MEMORY_BASIC_INFORMATION region;
    return VirtualQuery(view, &region, sizeof region) && region.RegionSize >= road::kMappingBytes;
}
}  // namespace

RoadToWatcher& Road() { return g_road; }

RoadToWatcher::~RoadToWatcher() { Close(); }

void RoadToWatcher::Close() {
    writer_.Detach();
    if (view_) UnmapViewOfFile(view_);
    if (mapping_) CloseHandle(mapping_);
    if (event_) CloseHandle(event_);
    view_ = nullptr;
    mapping_ = nullptr;
    event_ = nullptr;
}

// Under the exclusive lock. A watcher without a road (an older one, or one
// that could not make it) is remembered too, so it is not asked again per message.
void RoadToWatcher::Follow(LONG watcherProcess, LONG watcherWindow) {
    if (watcherProcess == watcherProcess_ && watcherWindow == watcherWindow_) return;
    Close();
    watcherProcess_ = watcherProcess;
    watcherWindow_ = watcherWindow;
    AcquireSRWLockExclusive(&lostLock_);
    lost_.clear();
    windowsWithLosses_ = 0;
    ReleaseSRWLockExclusive(&lostLock_);
    if (!watcherProcess || !watcherWindow) return;
    wchar_t name[96];
    road::MappingName(static_cast<DWORD>(watcherProcess), static_cast<uint32_t>(watcherWindow), name, 96);
    mapping_ = OpenFileMappingW(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, name);
    if (mapping_) view_ = MapViewOfFile(mapping_, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, road::kMappingBytes);
    wchar_t eventName[96];
    road::EventName(static_cast<DWORD>(watcherProcess), static_cast<uint32_t>(watcherWindow), eventName, 96);
    event_ = OpenEventW(EVENT_MODIFY_STATE, FALSE, eventName);
    if (!view_ || !IsWholeRoad(view_) || !writer_.Attach(view_, event_)) {
        DiagLog(L"No packet road to watcher window %08x; packets go to the window", static_cast<unsigned>(watcherWindow));
        Close();
    }
}

uint32_t RoadToWatcher::TakeLost(HWND window) {
    if (windowsWithLosses_ == 0) return 0;
    uint32_t count = 0;
    AcquireSRWLockExclusive(&lostLock_);
    auto found = lost_.find(KeyOf(window));
    if (found != lost_.end()) {
        count = found->second;
        lost_.erase(found);
        InterlockedDecrement(&windowsWithLosses_);
    }
    ReleaseSRWLockExclusive(&lostLock_);
    return count;
}

void RoadToWatcher::CountLost(HWND window, uint32_t count) {
    AcquireSRWLockExclusive(&lostLock_);
    try {
        uint32_t& lost = lost_[KeyOf(window)];
        if (lost == 0) InterlockedIncrement(&windowsWithLosses_);
        lost += count;
    } catch (...) {
        // Out of memory: this window's count of losses is itself lost.
    }
    ReleaseSRWLockExclusive(&lostLock_);
}

bool RoadToWatcher::Send(road::RecordKind kind, HWND window, const void* bytes, uint32_t size) {
    LONG watcherProcess = g_shared.watcherProcessId, watcherWindow = g_shared.watcherWindow;
    AcquireSRWLockShared(&lock_);
    if (watcherProcess != watcherProcess_ || watcherWindow != watcherWindow_) {
        ReleaseSRWLockShared(&lock_);
        AcquireSRWLockExclusive(&lock_);
        Follow(watcherProcess, watcherWindow);
        ReleaseSRWLockExclusive(&lock_);
        AcquireSRWLockShared(&lock_);
    }
    bool onRoad = writer_.Attached();
    if (onRoad) {
        uint32_t lostBefore = TakeLost(window);
        if (writer_.Write(kind, bytes, size, lostBefore) == PacketRoadWriter::Outcome::Dropped)
            CountLost(window, lostBefore + 1);
    }
    ReleaseSRWLockShared(&lock_);
    return onRoad;
}

bool RoadToWatcher::SendPacket(HWND window, const void* bytes, uint32_t size) {
    return Send(road::kPacketRecord, window, bytes, size);
}

// Created and destroyed events name the window's class: the reader may take
// them when the window is long gone (a burst of short-lived windows).
bool RoadToWatcher::SendEvent(UINT notification, HWND window) {
    struct {
        road::RoadEvent event;
        wchar_t className[road::kMostEventClassChars];
    } record;
    record.event = {notification, KeyOf(window)};
    int chars = 0;
    if (notification == WN_WINDOWCREATED || notification == WN_WINDOWDESTROYED)
        chars = GetClassNameW(window, record.className, road::kMostEventClassChars);
    uint32_t size = static_cast<uint32_t>(sizeof record.event + (chars > 0 ? chars : 0) * sizeof(wchar_t));
    return Send(road::kEventRecord, window, &record, size);
}

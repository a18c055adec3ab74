#include "RoadToWatcher.h"
#include <vector>
#include "DiagLog.h"
#include "HookApi.h"

namespace {
RoadToWatcher g_road;
constexpr DWORD kReportEveryMs = 50;

uint32_t KeyOf(HWND window) { return static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(window)); }
}  // namespace

RoadToWatcher& Road() { return g_road; }

RoadToWatcher::~RoadToWatcher() { Close(); }

void RoadToWatcher::Close() {
    writer_.Detach();
    view_.Close();
    if (event_) CloseHandle(event_);
    event_ = nullptr;
}

// Under the exclusive lock. A watcher without a road (one that could not make
// it) is remembered too, so it is not asked again per message.
void RoadToWatcher::Reopen(HWND watcher, DWORD watcherProcess, uint64_t key) {
    Close();
    AcquireSRWLockExclusive(&lostLock_);
    lost_.clear();
    windowsWithLosses_ = 0;
    ReleaseSRWLockExclusive(&lostLock_);
    if (!key) return;
    uint32_t windowBits = KeyOf(watcher);
    wchar_t name[96];
    road::MappingName(watcherProcess, windowBits, key, name, 96);
    if (view_.Open(name, road::kMappingBytes, NamedView::Access::ReadWrite)) {
        road::EventName(watcherProcess, windowBits, key, name, 96);
        event_ = OpenEventW(EVENT_MODIFY_STATE, FALSE, name);
    }
    if (!view_.View() || !writer_.Attach(view_.View(), event_, key)) {
        DiagLog(L"No packet road to watcher window %08x; packets go to the window", windowBits);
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
    if (count == 0) return;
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
    watcher_.EnterShared([this](HWND watcher, DWORD process, uint64_t key) { Reopen(watcher, process, key); });
    bool onRoad = writer_.Attached();
    if (onRoad) {
        uint32_t lostBefore = TakeLost(window);
        // A dropped event is no message of the window: only its packets count
        // as the window's losses (the road counts every record).
        if (writer_.Write(kind, bytes, size, lostBefore) == PacketRoadWriter::Outcome::Dropped)
            CountLost(window, lostBefore + (kind == road::kPacketRecord ? 1 : 0));
    }
    watcher_.LeaveShared();
    return onRoad;
}

// A loss record that does not fit either leaves the count where it was, for
// the next try; it is not itself a lost message.
void RoadToWatcher::ReportLosses() {
    // While the road stays full, trying at every message would cost the
    // program more than the report is worth.
    DWORD now = GetTickCount();
    LONG last = lastReportTry_;
    if (now - static_cast<DWORD>(last) < kReportEveryMs ||
        InterlockedCompareExchange(&lastReportTry_, static_cast<LONG>(now), last) != last)
        return;
    std::vector<std::pair<uint32_t, uint32_t>> pending;
    AcquireSRWLockExclusive(&lostLock_);
    try {
        pending.assign(lost_.begin(), lost_.end());
        lost_.clear();
        windowsWithLosses_ = 0;
    } catch (...) {
    }
    ReleaseSRWLockExclusive(&lostLock_);
    if (pending.empty()) return;
    watcher_.EnterShared([this](HWND watcher, DWORD process, uint64_t key) { Reopen(watcher, process, key); });
    for (const auto& [window, count] : pending) {
        road::RoadLoss loss = {window, count};
        PacketRoadWriter::Pending room;
        bool written = writer_.Attached() && writer_.Begin(road::kLossRecord, &loss, sizeof loss, 0, room) &&
                       writer_.Finish(room, &loss) == PacketRoadWriter::Outcome::Written;
        if (!written && writer_.Attached())
            CountLost(reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<int32_t>(window))), count);
    }
    watcher_.LeaveShared();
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

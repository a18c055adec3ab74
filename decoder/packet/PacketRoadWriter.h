// The writing end of the packet road (see PacketRoadLayout.h), used by every
// hooked thread at once. Write never blocks and never loops for long: a full
// ring, or a header changed under it, drops the record and counts it.
#pragma once
#include "PacketRoadLayout.h"

class PacketRoadWriter {
public:
    enum class Outcome { Written, Dropped };

    // view: a mapped road of road::kMappingBytes; event: the reader's wake-up
    // (may be null). False, and nothing attached, when the header is not a road's.
    bool Attach(void* view, HANDLE event);
    void Detach();
    bool Attached() const { return header_ != nullptr; }

    Outcome Write(road::RecordKind kind, const void* payload, uint32_t length, uint32_t lostBefore);

    // The first half of Write: room reserved and the header written, nothing
    // committed; what a writer leaves behind when it dies in mid-record. For
    // tests.
    bool ReserveWithoutCommit(road::RecordKind kind, uint32_t length);

private:
    bool Reserve(uint64_t bytes, uint64_t& position);
    void WriteHeader(uint64_t position, road::RecordKind kind, uint32_t length, uint32_t lostBefore);
    void WakeReader();

    road::RoadHeader* header_ = nullptr;
    BYTE* ring_ = nullptr;
    HANDLE event_ = nullptr;
};

// A road opened by name, as a hooked process opens the road of a watcher
// window: the mapping, the reader's event and a writer attached to them.
class OpenedRoad {
public:
    OpenedRoad(DWORD watcherProcess, uint32_t watcherWindow);
    ~OpenedRoad();
    OpenedRoad(const OpenedRoad&) = delete;
    OpenedRoad& operator=(const OpenedRoad&) = delete;

    // The whole mapping (null when there is no such road).
    BYTE* View() const { return static_cast<BYTE*>(view_); }
    // False when the mapping is missing or its header is not a road's.
    bool Writable() const { return writer_.Attached(); }
    PacketRoadWriter& Writer() { return writer_; }

private:
    HANDLE mapping_ = nullptr;
    HANDLE event_ = nullptr;
    void* view_ = nullptr;
    PacketRoadWriter writer_;
};

// The writing end of the packet road (see PacketRoadLayout.h), used by every
// hooked thread at once. Write never blocks, never loops for long and never
// writes outside the ring: a full ring, or positions that no writer and reader
// of ours can have made (another process damaged them), drop the record and
// count it; the reader repairs the positions.
#pragma once
#include "PacketRoadLayout.h"
#include "NamedView.h"

class PacketRoadWriter {
public:
    enum class Outcome { Written, Dropped };

    // view: a mapped road of road::kMappingBytes made with `key`; event: the
    // reader's wake-up (may be null). False, and nothing attached, when the
    // header is not a road's or not the one of that key.
    bool Attach(void* view, HANDLE event, uint64_t key);
    void Detach();
    bool Attached() const { return header_ != nullptr; }

    Outcome Write(road::RecordKind kind, const void* payload, uint32_t length, uint32_t lostBefore);

    // Write in its two halves. Begin reserves the record's room and writes its
    // header; Finish copies the payload and commits it. A thread can stop
    // between the two for any time (a debugger's break in a hooked program):
    // a record the reader gave up meanwhile stays dropped, and what its late
    // payload overwrites fails its check and is never taken.
    struct Pending {
        uint64_t position = 0;
        uint32_t length = 0;
    };
    // False when the record cannot have room (full ring, damaged positions);
    // nothing was written then, and the caller counts the loss.
    bool Begin(road::RecordKind kind, const void* payload, uint32_t length, uint32_t lostBefore, Pending& pending);
    Outcome Finish(const Pending& pending, const void* payload);

private:
    bool Reserve(uint64_t bytes, uint64_t& position);
    void WriteHeader(uint64_t position, road::RecordKind kind, const void* payload, uint32_t length,
                     uint32_t lostBefore);
    void WakeReader();

    road::RoadHeader* header_ = nullptr;
    BYTE* ring_ = nullptr;
    HANDLE event_ = nullptr;
};

// A road opened by name, as a hooked process opens the road of a watcher
// window: the watcher's key read from the window, the mapping, the reader's
// event and a writer attached to them.
class OpenedRoad {
public:
    explicit OpenedRoad(HWND watcherWindow);
    ~OpenedRoad();
    OpenedRoad(const OpenedRoad&) = delete;
    OpenedRoad& operator=(const OpenedRoad&) = delete;

    // The whole mapping (null when there is no such road).
    BYTE* View() const { return static_cast<BYTE*>(view_.View()); }
    // False when the watcher published no key, the mapping is missing or its
    // header is not the road of that key.
    bool Writable() const { return writer_.Attached(); }
    PacketRoadWriter& Writer() { return writer_; }

private:
    NamedView view_;
    HANDLE event_ = nullptr;
    PacketRoadWriter writer_;
};

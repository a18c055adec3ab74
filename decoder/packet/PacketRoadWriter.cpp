#include "PacketRoadWriter.h"
#include <cstring>
#include "WatcherKey.h"

using namespace road;

namespace {
// Compare-and-swap attempts before a record is dropped: only other writers,
// or a hostile process, changing the position makes an attempt fail.
constexpr int kMostAttempts = 64;
}  // namespace

bool PacketRoadWriter::Attach(void* view, HANDLE event, uint64_t key) {
    auto* header = static_cast<RoadHeader*>(view);
    if (!header || header->magic != kMagic || header->version != kVersion || header->capacity != kCapacity ||
        header->headerBytes != kHeaderBytes || header->key != key || key == 0)
        return false;
    header_ = header;
    ring_ = static_cast<BYTE*>(view) + kHeaderBytes;
    event_ = event;
    return true;
}

void PacketRoadWriter::Detach() {
    header_ = nullptr;
    ring_ = nullptr;
    event_ = nullptr;
}

// Whatever the positions say, the room handed out starts on a record boundary
// and lies within a ring's length of the reader, so every byte written for it
// lands inside the ring.
bool PacketRoadWriter::Reserve(uint64_t bytes, uint64_t& position) {
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        uint64_t reserved = static_cast<uint64_t>(Read64(&header_->reserved));
        uint64_t read = static_cast<uint64_t>(Read64(&header_->read));
        if (read > reserved) continue;  // the reader moved on since `reserved` was read
        if (!PositionsFit(read, reserved) || reserved - read + bytes > kCapacity) return false;
        if (static_cast<uint64_t>(InterlockedCompareExchange64(&header_->reserved, static_cast<LONG64>(reserved + bytes),
                                                               static_cast<LONG64>(reserved))) == reserved) {
            position = reserved;
            return true;
        }
    }
    return false;
}

// The state is cleared before anything else, so whatever an earlier lap left
// at this boundary reads as a record being written until the commit.
void PacketRoadWriter::WriteHeader(uint64_t position, RecordKind kind, const void* payload, uint32_t length,
                                   uint32_t lostBefore) {
    auto* record = reinterpret_cast<RecordHeader*>(ring_ + position % kCapacity);
    InterlockedExchange(&record->state, 0);
    RecordHeader header = {};
    header.length = length;
    header.position = position;
    header.kind = kind;
    header.wordSize = sizeof(void*);
    header.lostBefore = lostBefore;
    header.writerProcess = GetCurrentProcessId();
    header.check = RecordCheck(header, payload, length);
    memcpy(reinterpret_cast<BYTE*>(record) + sizeof(LONG), reinterpret_cast<const BYTE*>(&header) + sizeof(LONG),
           sizeof header - sizeof(LONG));
}

bool PacketRoadWriter::Begin(RecordKind kind, const void* payload, uint32_t length, uint32_t lostBefore,
                             Pending& pending) {
    if (length > kMostPayload || !Reserve(RecordBytes(length), pending.position)) return false;
    pending.length = length;
    WriteHeader(pending.position, kind, payload, length, lostBefore);
    return true;
}

PacketRoadWriter::Outcome PacketRoadWriter::Finish(const Pending& pending, const void* payload) {
    // A reader that gave this record up for dead has moved past it: its room
    // may hold newer records now, so nothing more is written, and committing
    // could only mislead. A reader that gives up while the payload is copied
    // finds the records it overwrote failing their checks.
    auto givenUp = [&] { return static_cast<uint64_t>(Read64(&header_->read)) > pending.position; };
    if (!givenUp()) CopyIntoRing(ring_, pending.position + sizeof(RecordHeader), payload, pending.length);
    if (givenUp()) {
        InterlockedIncrement(&header_->lost);
        return Outcome::Dropped;
    }
    auto* record = reinterpret_cast<RecordHeader*>(ring_ + pending.position % kCapacity);
    InterlockedExchange(&record->state, CommittedMark(pending.position));
    WakeReader();
    return Outcome::Written;
}

void PacketRoadWriter::WakeReader() {
    if (header_->readerWaiting && InterlockedExchange(&header_->readerWaiting, 0) && event_) SetEvent(event_);
}

PacketRoadWriter::Outcome PacketRoadWriter::Write(RecordKind kind, const void* payload, uint32_t length,
                                                  uint32_t lostBefore) {
    Pending pending;
    if (!Begin(kind, payload, length, lostBefore, pending)) {
        InterlockedIncrement(&header_->lost);
        return Outcome::Dropped;
    }
    return Finish(pending, payload);
}

OpenedRoad::OpenedRoad(HWND watcherWindow) {
    uint64_t key = WatcherKeyOf(watcherWindow);
    if (!key) return;
    DWORD watcherProcess = 0;
    GetWindowThreadProcessId(watcherWindow, &watcherProcess);
    uint32_t windowBits = static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(watcherWindow));
    wchar_t name[96];
    MappingName(watcherProcess, windowBits, key, name, 96);
    if (!view_.Open(name, kMappingBytes, NamedView::Access::ReadWrite)) return;
    EventName(watcherProcess, windowBits, key, name, 96);
    event_ = OpenEventW(EVENT_MODIFY_STATE, FALSE, name);
    writer_.Attach(view_.View(), event_, key);
}

OpenedRoad::~OpenedRoad() {
    writer_.Detach();
    if (event_) CloseHandle(event_);
}

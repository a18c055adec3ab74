#include "PacketRoadWriter.h"

using namespace road;

namespace {
// Compare-and-swap attempts before a record is dropped: only other writers,
// or a hostile process, changing the position makes an attempt fail.
constexpr int kMostAttempts = 64;
}  // namespace

bool PacketRoadWriter::Attach(void* view, HANDLE event) {
    auto* header = static_cast<RoadHeader*>(view);
    if (!header || header->magic != kMagic || header->version != kVersion || header->capacity != kCapacity ||
        header->headerBytes != kHeaderBytes)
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

bool PacketRoadWriter::Reserve(uint64_t bytes, uint64_t& position) {
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        uint64_t reserved = static_cast<uint64_t>(Read64(&header_->reserved));
        uint64_t read = static_cast<uint64_t>(Read64(&header_->read));
        if (read > reserved) continue;  // the reader moved on since `reserved` was read
        uint64_t used = reserved - read;
        if (used > kCapacity || used + bytes > kCapacity) return false;
        if (static_cast<uint64_t>(InterlockedCompareExchange64(&header_->reserved, static_cast<LONG64>(reserved + bytes),
                                                               static_cast<LONG64>(reserved))) == reserved) {
            position = reserved;
            return true;
        }
    }
    return false;
}

// The state is left as the reader cleared it; it turns committed last.
void PacketRoadWriter::WriteHeader(uint64_t position, RecordKind kind, uint32_t length, uint32_t lostBefore) {
    auto* record = reinterpret_cast<RecordHeader*>(ring_ + position % kCapacity);
    record->length = length;
    record->kind = kind;
    record->wordSize = sizeof(void*);
    record->reserved1 = 0;
    record->lostBefore = lostBefore;
    record->writerProcess = GetCurrentProcessId();
    record->reserved2 = 0;
    MemoryBarrier();
    record->position = position;
}

void PacketRoadWriter::WakeReader() {
    if (header_->readerWaiting && InterlockedExchange(&header_->readerWaiting, 0) && event_) SetEvent(event_);
}

PacketRoadWriter::Outcome PacketRoadWriter::Write(RecordKind kind, const void* payload, uint32_t length,
                                                  uint32_t lostBefore) {
    uint64_t position = 0;
    if (length > kMostPayload || !Reserve(RecordBytes(length), position)) {
        InterlockedIncrement(&header_->lost);
        return Outcome::Dropped;
    }
    WriteHeader(position, kind, length, lostBefore);
    CopyIntoRing(ring_, position + sizeof(RecordHeader), payload, length);
    // A reader that gave this record up for dead has moved past it: committing
    // now could only mislead, so it stays dropped.
    if (static_cast<uint64_t>(Read64(&header_->read)) > position) {
        InterlockedIncrement(&header_->lost);
        return Outcome::Dropped;
    }
    auto* record = reinterpret_cast<RecordHeader*>(ring_ + position % kCapacity);
    InterlockedExchange(&record->state, kCommitted);
    WakeReader();
    return Outcome::Written;
}

bool PacketRoadWriter::ReserveWithoutCommit(RecordKind kind, uint32_t length) {
    uint64_t position = 0;
    if (!Reserve(RecordBytes(length), position)) return false;
    WriteHeader(position, kind, length, 0);
    return true;
}

OpenedRoad::OpenedRoad(DWORD watcherProcess, uint32_t watcherWindow) {
    wchar_t name[96];
    MappingName(watcherProcess, watcherWindow, name, 96);
    mapping_ = OpenFileMappingW(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, name);
    if (mapping_) view_ = MapViewOfFile(mapping_, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, kMappingBytes);
    EventName(watcherProcess, watcherWindow, name, 96);
    event_ = OpenEventW(EVENT_MODIFY_STATE, FALSE, name);
    if (view_) writer_.Attach(view_, event_);
}

OpenedRoad::~OpenedRoad() {
    writer_.Detach();
    if (view_) UnmapViewOfFile(view_);
    if (mapping_) CloseHandle(mapping_);
    if (event_) CloseHandle(event_);
}

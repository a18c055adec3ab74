// The packet road: a ring of bytes in shared memory that every hooked process
// writes captured packets and window events into, and that the watcher drains.
// A hooked thread never waits for the watcher: it reserves room with one
// compare-and-swap, copies its record, and marks it committed; when the ring
// is full the record is dropped and counted.
//
// The layout is the same for 32-bit and 64-bit writers: fixed-width fields
// only, 64-bit counters on 8-byte boundaries (both architectures update them
// with an interlocked compare-and-swap), and each record says the word size of
// the packet it carries.
//
// Everything in the road can have been written by any process of the desktop:
// neither end trusts a field it did not write itself. A writer writes only
// inside the ring, whatever the positions say; the reader takes a record only
// when its header names the very position it lies at, holds that position's
// committed mark and its check matches; lengths are checked against the ring
// before anything is copied.
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>

namespace road {

constexpr uint32_t kMagic = 0x32445256;  // "VRD2"
constexpr uint32_t kVersion = 2;
constexpr uint32_t kHeaderBytes = 4096;            // the ring starts on the second page
constexpr uint32_t kCapacity = 4u << 20;           // bytes of ring; a power of two
// One page after the ring that no writer of ours ever touches: a record
// written past the ring's end would land there, and the reader says so.
constexpr uint32_t kGuardBytes = 4096;
constexpr uint32_t kMappingBytes = kHeaderBytes + kCapacity + kGuardBytes;
constexpr uint32_t kRecordAlign = 32;              // a record header never straddles the ring's end
constexpr uint32_t kMostPayload = kCapacity / 8;   // a larger record is dropped

enum RecordKind : uint16_t {
    kPacketRecord = 1,  // a captured-message packet (the bytes of a WM_COPYDATA packet)
    kEventRecord = 2,   // a window event: RoadEvent, then for some events the window's class name
    kLossRecord = 3,    // RoadLoss: messages of a window that the road could not take
};

// The class name after a window event: UTF-16, no terminator. It travels with
// the event because by the time the reader takes it the window may be gone.
constexpr uint32_t kMostEventClassChars = 256;

#pragma pack(push, 1)
struct alignas(8) RoadHeader {
    uint32_t magic;
    uint32_t version;
    uint32_t capacity;
    uint32_t headerBytes;
    volatile LONG64 reserved;  // first byte position not yet handed to a writer (never decreases)
    volatile LONG64 read;      // first byte position the reader has not consumed (the reader keeps its own copy)
    volatile LONG lost;        // records writers dropped (ring full, positions damaged), since the road was made
    volatile LONG readerWaiting;  // 1 while the reader sleeps and wants the event set
    uint64_t key;              // the watcher's key (WatcherKey.h); a writer attaches only to its own watcher's road
    uint32_t reserved2[4];
};

// A record is committed when `state` holds CommittedMark(position) and
// `position` names the place it lies at; `check` covers the rest of the header
// and the payload, so a record that a late writer overwrote is never taken.
struct RecordHeader {
    volatile LONG state;  // 0 while the record is being written
    uint32_t length;      // payload bytes after this header
    uint64_t position;    // the ring position this record was reserved at
    uint16_t kind;        // RecordKind
    uint8_t wordSize;     // 4 or 8: the packet layout of the writer
    uint8_t reserved1;
    uint32_t lostBefore;  // records of the same window dropped just before this one
    uint32_t writerProcess;
    uint32_t check;       // RecordCheck of the header and payload
};

struct RoadEvent {
    uint32_t notification;  // a WatcherNotification
    uint32_t window;        // widened by sign extension
};

struct RoadLoss {
    uint32_t window;  // widened by sign extension
    uint32_t count;   // records of that window dropped since its last record
};
#pragma pack(pop)

static_assert(sizeof(RoadHeader) == 64 && offsetof(RoadHeader, reserved) == 16 && offsetof(RoadHeader, read) == 24 &&
                  offsetof(RoadHeader, lost) == 32 && offsetof(RoadHeader, readerWaiting) == 36 &&
                  offsetof(RoadHeader, key) == 40,
              "road header layout");
static_assert(sizeof(RecordHeader) == 32 && offsetof(RecordHeader, length) == 4 &&
                  offsetof(RecordHeader, position) == 8 && offsetof(RecordHeader, kind) == 16 &&
                  offsetof(RecordHeader, wordSize) == 18 && offsetof(RecordHeader, lostBefore) == 20 &&
                  offsetof(RecordHeader, writerProcess) == 24 && offsetof(RecordHeader, check) == 28,
              "road record layout");
static_assert(sizeof(RoadEvent) == 8 && sizeof(RoadLoss) == 8, "road event and loss layout");

inline bool IsEventRecordLength(uint32_t length) {
    return length >= sizeof(RoadEvent) && length <= sizeof(RoadEvent) + kMostEventClassChars * 2 &&
           (length - sizeof(RoadEvent)) % 2 == 0;
}
static_assert(sizeof(RecordHeader) == kRecordAlign, "a record header fills one alignment unit");
static_assert((kCapacity & (kCapacity - 1)) == 0 && kCapacity % kRecordAlign == 0, "ring capacity");

inline uint64_t RecordBytes(uint32_t payload) {
    return (uint64_t(sizeof(RecordHeader)) + payload + kRecordAlign - 1) / kRecordAlign * kRecordAlign;
}

// The committed state of a record at `position`. It differs from place to
// place, so bytes left at a record boundary by an earlier lap never spell it.
inline LONG CommittedMark(uint64_t position) {
    uint64_t mixed = (position ^ 0x544D4F43ull) * 0x9E3779B97F4A7C15ull;
    return static_cast<LONG>(static_cast<uint32_t>(mixed >> 32) | 1u);
}

// The check of a record: its header as written (state and check taken as 0)
// and its payload.
uint32_t RecordCheck(const RecordHeader& header, const void* payload, uint32_t length);

// The names of the mapping and of its event, made by the watcher window
// `watcherWindow` (its 32-bit handle value) of process `watcherProcess` with its
// key: a watcher started again in the same process makes a road of its own,
// while writers may still hold the last one open, and no other process can
// make the road's objects before the watcher does, since the key is unknown
// until the watcher publishes it.
void MappingName(DWORD watcherProcess, uint32_t watcherWindow, uint64_t key, wchar_t* name, size_t units);
void EventName(DWORD watcherProcess, uint32_t watcherWindow, uint64_t key, wchar_t* name, size_t units);

// Ring copies that wrap at the ring's end.
void CopyIntoRing(BYTE* ring, uint64_t position, const void* bytes, size_t size);
void CopyFromRing(const BYTE* ring, uint64_t position, void* bytes, size_t size);

inline LONG64 Read64(volatile LONG64* value) { return InterlockedCompareExchange64(value, 0, 0); }

// Whether a pair of positions can have been made by our writers and reader:
// both on record boundaries, reserved not behind read and at most a ring ahead.
inline bool PositionsFit(uint64_t read, uint64_t reserved) {
    return read % kRecordAlign == 0 && reserved % kRecordAlign == 0 && reserved >= read && reserved - read <= kCapacity;
}

}  // namespace road

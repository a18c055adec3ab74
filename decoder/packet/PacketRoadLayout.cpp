#include "PacketRoadLayout.h"
#include <cstring>
#include <cwchar>

namespace road {

void MappingName(DWORD watcherProcess, uint32_t watcherWindow, uint64_t key, wchar_t* name, size_t units) {
    _snwprintf(name, units, L"Local\\Vistrel-packet-road-%lu-%08x-%016I64x", static_cast<unsigned long>(watcherProcess),
               watcherWindow, static_cast<unsigned long long>(key));
    name[units - 1] = 0;
}

void EventName(DWORD watcherProcess, uint32_t watcherWindow, uint64_t key, wchar_t* name, size_t units) {
    _snwprintf(name, units, L"Local\\Vistrel-packet-road-signal-%lu-%08x-%016I64x",
               static_cast<unsigned long>(watcherProcess), watcherWindow, static_cast<unsigned long long>(key));
    name[units - 1] = 0;
}

namespace {
// FNV-1a over 64-bit words, then the tail: cheap enough for the hooked thread,
// and a garbled byte anywhere changes it.
uint64_t Mix(uint64_t hash, const BYTE* bytes, size_t size) {
    constexpr uint64_t kPrime = 0x100000001B3ull;
    size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        uint64_t word;
        memcpy(&word, bytes + at, 8);
        hash = (hash ^ word) * kPrime;
    }
    for (; at < size; ++at) hash = (hash ^ bytes[at]) * kPrime;
    return hash;
}
}  // namespace

uint32_t RecordCheck(const RecordHeader& header, const void* payload, uint32_t length) {
    RecordHeader covered = header;
    covered.state = 0;
    covered.check = 0;
    uint64_t hash = Mix(0xCBF29CE484222325ull, reinterpret_cast<const BYTE*>(&covered), sizeof covered);
    hash = Mix(hash, static_cast<const BYTE*>(payload), length);
    return static_cast<uint32_t>(hash ^ (hash >> 32));
}

void CopyIntoRing(BYTE* ring, uint64_t position, const void* bytes, size_t size) {
    size_t at = static_cast<size_t>(position % kCapacity);
    size_t first = size < kCapacity - at ? size : kCapacity - at;
    memcpy(ring + at, bytes, first);
    if (first < size) memcpy(ring, static_cast<const BYTE*>(bytes) + first, size - first);
}

void CopyFromRing(const BYTE* ring, uint64_t position, void* bytes, size_t size) {
    size_t at = static_cast<size_t>(position % kCapacity);
    size_t first = size < kCapacity - at ? size : kCapacity - at;
    memcpy(bytes, ring + at, first);
    if (first < size) memcpy(static_cast<BYTE*>(bytes) + first, ring, size - first);
}

}  // namespace road

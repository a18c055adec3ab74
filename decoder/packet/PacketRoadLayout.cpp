#include "PacketRoadLayout.h"
#include <cstring>
#include <cwchar>

namespace road {

void MappingName(DWORD watcherProcess, uint32_t watcherWindow, wchar_t* name, size_t units) {
    _snwprintf(name, units, L"Local\\Vistrel-packet-road-%lu-%08x", static_cast<unsigned long>(watcherProcess),
               watcherWindow);
    name[units - 1] = 0;
}

void EventName(DWORD watcherProcess, uint32_t watcherWindow, wchar_t* name, size_t units) {
    _snwprintf(name, units, L"Local\\Vistrel-packet-road-signal-%lu-%08x", static_cast<unsigned long>(watcherProcess),
               watcherWindow);
    name[units - 1] = 0;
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

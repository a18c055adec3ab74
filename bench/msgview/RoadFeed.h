// Writing packets onto a watcher's packet road from a feeder thread of the
// benchmark's own process, as a hooked process writes them.
#pragma once
#include <windows.h>
#include <vector>
#include "PacketRoadWriter.h"
#include "PacketWriter.h"

// The header of the benchmarks' message: WM_USER + 1 numbered by its wParam,
// or its return value, timed now.
inline PacketFields BenchFields(HWND target, unsigned index, bool isReturn) {
    PacketFields fields;
    fields.window = target;
    fields.known = true;
    fields.message = WM_USER + 1;
    fields.wParam = index;
    fields.isReturn = isReturn;
    fields.groupMask = 1;
    fields.family = 26;
    GetSystemTime(&fields.time);
    return fields;
}

// A full road makes the feeder wait its turn (a hooked process would drop
// the packet; a benchmark wants every one of them filed). Returns how often
// the road was found full.
inline unsigned WriteWaiting(PacketRoadWriter& writer, const std::vector<BYTE>& packet) {
    unsigned full = 0;
    while (writer.Write(road::kPacketRecord, packet.data(), static_cast<uint32_t>(packet.size()), 0) ==
           PacketRoadWriter::Outcome::Dropped) {
        ++full;
        Sleep(1);
    }
    return full;
}

// Writing packets onto a watcher's packet road from a feeder thread of the
// benchmark's own process, as a hooked process writes them.
#pragma once
#include <windows.h>
#include <vector>
#include "PacketRoadWriter.h"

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

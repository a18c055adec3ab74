// Reading a captured-message packet (the receiving side). The bytes come from
// another process and are trusted for nothing: the reader never reads beyond
// the byte count it is given, whatever the string count or terminators say.
#pragma once
#include <vector>
#include "CapturedMessagePacket.h"

struct CapturedPacket {
    PacketFields fields;
    UINT declaredStrings = 0;     // the string count as sent
    std::vector<wchar_t> text;    // every string read, each terminated
    std::vector<size_t> starts;   // where each string begins in text; the first is the name

    const wchar_t* Name() const { return starts.empty() ? L"" : &text[starts[0]]; }
    size_t LineCount() const { return starts.empty() ? 0 : starts.size() - 1; }
    const wchar_t* Line(size_t index) const { return &text[starts[index + 1]]; }
};

enum class PacketReadResult {
    Complete,   // everything the header promised was there
    Damaged,    // read as far as the bytes go; a log line tells what was missing
    Dropped,    // shorter than the header; nothing read
};

PacketReadResult ReadCapturedPacket(const void* data, size_t byteCount, CapturedPacket& packet);

// The watch tag of a packet of this build's layout; 0 when it has none or is
// shorter than its header.
uint32_t PacketWatchTag(const void* data, size_t byteCount);

// True for the COPYDATASTRUCT of a packet (dwData 1).
bool IsCapturedPacketData(const COPYDATASTRUCT* copyData);

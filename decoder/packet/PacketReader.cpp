#include "PacketReader.h"
#include <cstring>
#include "DiagLog.h"

namespace {
PacketFields FieldsOf(const CapturedMessagePacket& header) {
    PacketFields fields;
    fields.window = reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<int32_t>(header.window)));
    fields.known = header.known != 0;
    fields.message = header.message;
    fields.wParam = static_cast<WPARAM>(header.wParam);
    fields.lParam = static_cast<LPARAM>(header.lParam);
    fields.result = static_cast<LRESULT>(header.result);
    fields.time = header.time;
    // A writer that knows no microseconds leaves them 0; a damaged value is not a time.
    WORD microsecond = static_cast<WORD>(header.microsecond[0] | header.microsecond[1] << 8);
    fields.microsecond = microsecond < 1000 ? microsecond : 0;
    fields.groupMask = header.groupMask;
    fields.family = header.family;
    fields.isReturn = header.isReturn != 0;
    fields.posted = header.posted != 0;
    fields.watchTag = header.watchTag[0] | header.watchTag[1] << 8 | header.watchTag[2] << 16;
    return fields;
}

// Splits the strings area into at most `wanted` strings; returns how many
// were complete (ended by their own terminator).
size_t SplitStrings(const wchar_t* units, size_t unitCount, size_t wanted, CapturedPacket& packet) {
    size_t complete = 0;
    for (size_t at = 0; at < unitCount && packet.starts.size() < wanted;) {
        size_t end = at;
        while (end < unitCount && units[end] != 0) ++end;
        packet.starts.push_back(packet.text.size());
        packet.text.insert(packet.text.end(), units + at, units + end);
        packet.text.push_back(0);
        if (end < unitCount) ++complete;
        at = end + 1;
    }
    return complete;
}
}  // namespace

PacketReadResult ReadCapturedPacket(const void* data, size_t byteCount, CapturedPacket& packet) {
    packet = CapturedPacket();
    if (!data || byteCount < sizeof(CapturedMessagePacket)) {
        DiagLog(L"Captured-message packet of %u bytes is shorter than its header; dropped",
                static_cast<unsigned>(byteCount));
        return PacketReadResult::Dropped;
    }
    CapturedMessagePacket header;
    memcpy(&header, data, sizeof header);
    packet.fields = FieldsOf(header);
    packet.declaredStrings = header.stringCount;
    if (header.stringCount == 0) return PacketReadResult::Complete;

    size_t stringBytes = byteCount - sizeof header;
    size_t unitCount = stringBytes / sizeof(wchar_t);
    std::vector<wchar_t> units(unitCount);
    if (unitCount) memcpy(units.data(), static_cast<const BYTE*>(data) + sizeof header, unitCount * sizeof(wchar_t));
    size_t complete = SplitStrings(units.data(), unitCount, header.stringCount, packet);

    bool damaged = false;
    if (stringBytes % sizeof(wchar_t)) {
        DiagLog(L"Captured-message packet for window %08x has an odd byte count %u; the last byte is ignored",
                header.window, static_cast<unsigned>(byteCount));
        damaged = true;
    }
    if (complete < packet.starts.size()) {
        DiagLog(L"Captured-message packet for window %08x ends inside a string; the string is cut there",
                header.window);
        damaged = true;
    }
    if (packet.starts.size() < header.stringCount) {
        DiagLog(L"Captured-message packet for window %08x promises %u strings and holds %u", header.window,
                header.stringCount, static_cast<unsigned>(packet.starts.size()));
        damaged = true;
    }
    if (packet.starts.empty()) {  // the name is always there for the reader
        packet.starts.push_back(0);
        packet.text.push_back(0);
    }
    return damaged ? PacketReadResult::Damaged : PacketReadResult::Complete;
}

uint32_t PacketWatchTag(const void* data, size_t byteCount) {
    if (!data || byteCount < sizeof(CapturedMessagePacket)) return 0;
    CapturedMessagePacket header;
    memcpy(&header, data, sizeof header);
    return FieldsOf(header).watchTag;
}

bool IsCapturedPacketData(const COPYDATASTRUCT* copyData) {
    return copyData && copyData->dwData == CAPTURE_PACKET_DATA;
}

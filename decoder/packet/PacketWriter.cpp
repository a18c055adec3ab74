/*
 * Lays out a captured-message packet as a fixed header, then the name with its terminator, then
 * the line units, with no padding between them. CapturedPacketBytes gives the size,
 * WriteCapturedPacket fills a caller's buffer of exactly that size, and BuildCapturedPacket pairs
 * the two over a vector of its own.
 */
#include "PacketWriter.h"
#include <cstring>
#include <cwchar>

size_t CapturedPacketBytes(const wchar_t* name, size_t lineUnitCount) {
    // The +1 is the name's terminator. For example, a name L"Ab" with 5 line units takes the
    // header plus (2 + 1 + 5) * 2 = 16 bytes, with Windows' 2-byte wchar_t.
    return sizeof(CapturedMessagePacket) + ((name ? wcslen(name) : 0) + 1 + lineUnitCount) * sizeof(wchar_t);
}

void WriteCapturedPacket(BYTE* into, const PacketFields& fields, const wchar_t* name, const wchar_t* lineUnits,
                         size_t lineUnitCount, UINT lineCount) {
    // A null name is written as a lone terminator, which matches the +1 that CapturedPacketBytes
    // counts for it.
    if (!name) name = L"";
    size_t nameBytes = (wcslen(name) + 1) * sizeof(wchar_t);
    // With no lineUnits this is 0 even when lineUnitCount is not, because the room is still
    // counted in the size.
    size_t lineBytes = lineUnits ? lineUnitCount * sizeof(wchar_t) : 0;

    CapturedMessagePacket header = {};
    header.window = static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(fields.window));
    header.known = fields.known ? 1 : 0;
    // The tag is spread over three bytes, low byte first, so 0x123456 becomes {0x56, 0x34, 0x12};
    // bits above the 24th are dropped.
    for (int i = 0; i < 3; ++i) header.watchTag[i] = static_cast<uint8_t>(fields.watchTag >> (8 * i));
    header.message = fields.message;
    header.wParam = fields.wParam;
    header.lParam = static_cast<ULONG_PTR>(fields.lParam);
    header.result = static_cast<ULONG_PTR>(fields.result);
    header.time = fields.time;
    // The value is stored low byte first, so 999 (0x3E7) becomes {0xE7, 0x03}.
    header.microsecond[0] = static_cast<uint8_t>(fields.microsecond);
    header.microsecond[1] = static_cast<uint8_t>(fields.microsecond >> 8);
    header.groupMask = fields.groupMask;
    header.family = fields.family;
    header.isReturn = fields.isReturn ? 1 : 0;
    // The name counts as a string, so a packet with no lines still has a stringCount of 1.
    header.stringCount = lineCount + 1;
    header.posted = fields.posted ? 1 : 0;

    // The header is copied with memcpy rather than built in place, so `into` needs no particular
    // alignment.
    memcpy(into, &header, sizeof header);
    memcpy(into + sizeof header, name, nameBytes);
    // Lines that are not there leave their room zero-filled.
    if (lineBytes) memcpy(into + sizeof header + nameBytes, lineUnits, lineBytes);
    else if (lineUnitCount) memset(into + sizeof header + nameBytes, 0, lineUnitCount * sizeof(wchar_t));
}

std::vector<BYTE> BuildCapturedPacket(const PacketFields& fields, const wchar_t* name, const wchar_t* lineUnits,
                                      size_t lineUnitCount, UINT lineCount) {
    std::vector<BYTE> packet(CapturedPacketBytes(name, lineUnitCount));
    WriteCapturedPacket(packet.data(), fields, name, lineUnits, lineUnitCount, lineCount);
    return packet;
}

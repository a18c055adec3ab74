// Building a captured-message packet (the sending side).
#pragma once
#include <vector>
#include "CapturedMessagePacket.h"

// The packet's size in bytes: the header, the name (null: empty) with its
// terminator and lineUnitCount units of lines.
size_t CapturedPacketBytes(const wchar_t* name, size_t lineUnitCount);

// Writes the packet into `into`, which has CapturedPacketBytes(name,
// lineUnitCount) bytes: the header from fields (stringCount = lineCount + 1),
// the name, then lineUnitCount units of lines that are already one after
// another, each terminated.
void WriteCapturedPacket(BYTE* into, const PacketFields& fields, const wchar_t* name, const wchar_t* lineUnits,
                         size_t lineUnitCount, UINT lineCount);

// The same in memory of its own.
std::vector<BYTE> BuildCapturedPacket(const PacketFields& fields, const wchar_t* name, const wchar_t* lineUnits,
                                      size_t lineUnitCount, UINT lineCount);

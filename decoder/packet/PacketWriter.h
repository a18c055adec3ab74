// Building a captured-message packet (the sending side).
#pragma once
#include <vector>
#include "CapturedMessagePacket.h"

// The packet bytes: the header from fields (stringCount = lineCount + 1), the
// name, then lineUnitCount units of lines that are already one after another,
// each terminated.
std::vector<BYTE> BuildCapturedPacket(const PacketFields& fields, const wchar_t* name, const wchar_t* lineUnits,
                                      size_t lineUnitCount, UINT lineCount);

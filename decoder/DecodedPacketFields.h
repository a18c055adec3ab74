// The header fields of the packet that carries a decoded message.
#pragma once
#include "CapturedMessagePacket.h"
#include "DecodedMessage.h"

// The packet fields of a decoded message, timed now; `result` is taken for a
// return packet only. The watch tag is left 0.
PacketFields PacketFieldsOf(const DecodedMessage& message, LRESULT result, bool isReturn);

#include "DecodedPacketFields.h"
#include "PreciseClock.h"

PacketFields PacketFieldsOf(const DecodedMessage& message, LRESULT result, bool isReturn) {
    PacketFields fields;
    fields.window = message.window;
    fields.known = message.known;
    fields.message = message.message;
    fields.wParam = message.wParam;
    fields.lParam = message.lParam;
    fields.groupMask = message.groupMask;
    fields.family = message.family;
    fields.posted = message.posted && !isReturn;
    PreciseUtcNow(fields.time, fields.microsecond);
    fields.result = isReturn ? result : 0;
    fields.isReturn = isReturn;
    return fields;
}

#include "GenericDecoder.h"
#include "MessageNaming.h"

GenericDecoder::GenericDecoder() : MessageTypeDecoder(kGenericMessages, kGenericMessageCount, L"Generic") {}

// A row's own handler alone writes the lines and may write none; only a row
// without a handler gets the default lines.
bool GenericDecoder::DecodeMessage(DecodedMessage& message) {
    const MessageEntry* row = FindRow(message.message);
    if (row && row->decode) {
        TakeRow(message, *row);
        row->decode(message);
    } else if (row) {
        MessageTypeDecoder::DecodeMessage(message);
    } else {
        NameByRule(message, false);
        message.AddDefaultParamLines();
    }
    return true;
}

bool GenericDecoder::DecodeReturn(DecodedMessage& message, LRESULT result) {
    const MessageEntry* row = FindRow(message.message);
    if (row) {
        TakeRow(message, *row);
        if (row->decodeReturn) {
            row->decodeReturn(message, result);
        } else {
            message.AddDefaultReturnLine(result);
        }
    } else {
        NameByRule(message, true);
        message.AddDefaultReturnLine(result);
    }
    return true;
}

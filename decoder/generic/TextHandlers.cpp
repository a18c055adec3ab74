#include "GenericHandlers.h"

void DecodeSetText(DecodedMessage& message) {
    WString text;
    if (SafeReadWideString(message.lParam, text)) {
        message.AddFormattedLine(L"Text: %s", text.c_str());
    } else {
        message.AddUnreadableLine(L"Text", message.lParam);
    }
}

#include "GenericHandlers.h"
#include "NameTable.h"
#include "NameTables.h"

namespace {
const ValueName kSizeStyles[] = {
    {SIZE_RESTORED, L"Style: SIZE_RESTORED"}, {SIZE_MINIMIZED, L"Style: SIZE_MINIMIZED"},
    {SIZE_MAXIMIZED, L"Style: SIZE_MAXIMIZED"}, {SIZE_MAXSHOW, L"Style: SIZE_MAXSHOW"},
    {SIZE_MAXHIDE, L"Style: SIZE_MAXHIDE"},
};
}  // namespace

void DecodeSize(DecodedMessage& message) {
    if (const wchar_t* style = FindValueName(static_cast<LONG_PTR>(message.wParam), kSizeStyles)) {
        message.AddLine(style);
    }
    message.AddFormattedLine(L"Width: %u", LOWORD(message.lParam));
    message.AddFormattedLine(L"Height: %u", HIWORD(message.lParam));
}

void DecodeMoving(DecodedMessage& message) {
    RECT rect;
    if (message.ReadParam(message.lParam, rect, L"RECT")) {
        message.AddFormattedLine(L"RECT: %d, %d, %d, %d", rect.left, rect.top, rect.right, rect.bottom);
    }
}

void DecodeWindowPos(DecodedMessage& message) { WindowPosLinesAt(message, message.lParam); }

void ReturnContinueProcessing(DecodedMessage& message, LRESULT result) {
    message.AddTrueFalseLine(L"Continue processing", result != 0);
}

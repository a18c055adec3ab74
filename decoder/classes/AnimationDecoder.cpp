// The animation family: its table carries the handlers.
#include "ClassDecoders.h"
#include "ControlLines.h"

namespace {
// The clip is a resource number or a file or resource name.
void AddClipLines(DecodedMessage& message, bool wide) {
    // A value below 0x10000 cannot point at a name under the MAKEINTRESOURCE convention, so it is
    // taken as a resource number.
    if (static_cast<ULONG_PTR>(message.lParam) < 0x10000) {
        message.AddFormattedLine(L"Resource ID: %d", LInt(message));
    } else {
        // Otherwise lParam points at the name, read as wide or ANSI text of at most MAX_PATH
        // units.
        AddTextLine(message, L"Name", message.lParam, wide, MAX_PATH);
    }
    message.AddFormattedLine(L"hInstance: %I64u", Hex64(message.wParam));
}

// The A and W rows differ only in how the name's characters are read.
void DecodeOpenA(DecodedMessage& message) { AddClipLines(message, false); }
void DecodeOpenW(DecodedMessage& message) { AddClipLines(message, true); }

void DecodePlay(DecodedMessage& message) {
    // The low word of lParam is the first frame and the high word is the last; for example,
    // 0x00050002 plays frames 2 to 5.
    message.AddFormattedLine(L"From: %d", LOWORD(message.lParam));
    message.AddFormattedLine(L"To: %d", HIWORD(message.lParam));
    message.AddFormattedLine(L"Repeat: %d", WInt(message));
}

// Any nonzero result counts as success, for all four rows including ACM_STOP.
void ReturnSucceeded(DecodedMessage& message, LRESULT result) { message.AddLine(result ? L"Succeeded" : L"Failed"); }

// clang-format off
const MessageEntry kAnimationMessages[] = {
    {0x0464, kGroupTableRow, kFamilyAnimation, L"ACM_OPENA", DecodeOpenA, ReturnSucceeded},
    {0x0467, kGroupTableRow, kFamilyAnimation, L"ACM_OPENW", DecodeOpenW, ReturnSucceeded},
    {0x0465, kGroupTableRow, kFamilyAnimation, L"ACM_PLAY", DecodePlay, ReturnSucceeded},
    {0x0466, kGroupTableRow, kFamilyAnimation, L"ACM_STOP", nullptr, ReturnSucceeded},
};
// clang-format on
}  // namespace

// Each call makes a new heap decoder over the same constant table.
MessageTypeDecoder* CreateAnimationDecoder() {
    return new MessageTypeDecoder(kAnimationMessages, CountRows(kAnimationMessages), L"Animation");
}

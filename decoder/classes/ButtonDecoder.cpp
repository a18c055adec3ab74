// The button family: its table carries the handlers.
#include "ClassDecoders.h"
#include "ControlLines.h"
#include "StyleText.h"

namespace {
// The check states as BM_GETCHECK and BM_SETCHECK number them.
void AddCheckStateLine(DecodedMessage& message, LONG_PTR state) {
    static const ValueName kStates[] = {{0, L"State: Uncheck"}, {1, L"State: Checked"}, {2, L"State: Inderterminate"}};
    AddValueLineOrNumber(message, state, kStates, L"State: Unknown %d");
}

void ReturnGetCheck(DecodedMessage& message, LRESULT result) { AddCheckStateLine(message, result); }

void DecodeSetCheck(DecodedMessage& message) { AddCheckStateLine(message, message.wParam); }

// One line: the check state, then what else the button shows. A state of 3
// has no name; when nothing else is set either, the default line says it.
void ReturnGetState(DecodedMessage& message, LRESULT result) {
    static const wchar_t* const kStates[] = {L"State: Unchecked", L"State: Checked", L"State: Indeterminate", L""};
    WString line = kStates[result & 3];
    if (result & BST_PUSHED) line += L" + Pushed";
    if (result & BST_FOCUS) line += L" + Focused";
    if (!line.IsEmpty()) message.AddLine(line);
}

void DecodeSetStyle(DecodedMessage& message) {
    message.AddLine(L"Style: " + StyleValueText(message, static_cast<DWORD>(message.wParam)));
}

void DecodeSetImage(DecodedMessage& message) {
    static const ValueName kTypes[] = {{IMAGE_BITMAP, L"Image type: Bitmap"},
                                       {IMAGE_ICON, L"Image type: Icon"},
                                       {IMAGE_CURSOR, L"Image type: Cursor"},
                                       {IMAGE_ENHMETAFILE, L"Image type: Enhanced metafile"}};
    AddValueLineOrNumber(message, static_cast<LONG_PTR>(message.wParam), kTypes, L"Image type: Unknown %d");
    message.AddFormattedLine(L"Image handle: %08x", HandleBits(reinterpret_cast<HANDLE>(message.lParam)));
}

// clang-format off
const MessageEntry kButtonMessages[] = {
    {0x00f0, kGroupTableRow, kFamilyButton, L"BM_GETCHECK", nullptr, ReturnGetCheck},
    {0x00f1, kGroupTableRow, kFamilyButton, L"BM_SETCHECK", DecodeSetCheck, nullptr},
    {0x00f2, kGroupTableRow, kFamilyButton, L"BM_GETSTATE", nullptr, ReturnGetState},
    {0x00f3, kGroupTableRow, kFamilyButton, L"BM_SETSTATE", DecodeSetCheck, nullptr},
    {0x00f4, kGroupTableRow, kFamilyButton, L"BM_SETSTYLE", DecodeSetStyle, nullptr},
    {0x00f5, kGroupTableRow, kFamilyButton, L"BM_CLICK", nullptr, nullptr},
    {0x00f6, kGroupTableRow, kFamilyButton, L"BM_GETIMAGE", nullptr, nullptr},
    {0x00f7, kGroupTableRow, kFamilyButton, L"BM_SETIMAGE", DecodeSetImage, nullptr},
};
// clang-format on
}  // namespace

MessageTypeDecoder* CreateButtonDecoder() {
    return new MessageTypeDecoder(kButtonMessages, CountRows(kButtonMessages), L"Button");
}

// The up/down control family. Its rows are plain names; the messages with
// lines of their own have their handlers in the second table.
#include <windows.h>
#include <commctrl.h>
#include "ClassDecoders.h"
#include "ControlLines.h"
#include "HookedDecoder.h"

namespace {
// clang-format off
const MessageEntry kUpDownMessages[] = {
    {0x0465, kGroupTableRow, kFamilyUpDown, L"UDM_SETRANGE", nullptr, nullptr},
    {0x0466, kGroupTableRow, kFamilyUpDown, L"UDM_GETRANGE", nullptr, nullptr},
    {0x0467, kGroupTableRow, kFamilyUpDown, L"UDM_SETPOS", nullptr, nullptr},
    {0x0468, kGroupTableRow, kFamilyUpDown, L"UDM_GETPOS", nullptr, nullptr},
    {0x0469, kGroupTableRow, kFamilyUpDown, L"UDM_SETBUDDY", nullptr, nullptr},
    {0x046a, kGroupTableRow, kFamilyUpDown, L"UDM_GETBUDDY", nullptr, nullptr},
    {0x046b, kGroupTableRow, kFamilyUpDown, L"UDM_SETACCEL", nullptr, nullptr},
    {0x046c, kGroupTableRow, kFamilyUpDown, L"UDM_GETACCEL", nullptr, nullptr},
    {0x046d, kGroupTableRow, kFamilyUpDown, L"UDM_SETBASE", nullptr, nullptr},
    {0x046e, kGroupTableRow, kFamilyUpDown, L"UDM_GETBASE", nullptr, nullptr},
    {0x046f, kGroupTableRow, kFamilyUpDown, L"UDM_SETRANGE32", nullptr, nullptr},
    {0x0470, kGroupTableRow, kFamilyUpDown, L"UDM_GETRANGE32", nullptr, nullptr},
    {0x2005, kGroupTableRow, kFamilyUpDown, L"UDM_SETUNICODEFORMAT", nullptr, nullptr},
    {0x2006, kGroupTableRow, kFamilyUpDown, L"UDM_GETUNICODEFORMAT", nullptr, nullptr},
};
// clang-format on

void DecodeSetRange(DecodedMessage& message) {
    // UDM_SETRANGE packs the maximum into the low word of lParam and the minimum into the high
    // word. The short casts keep negative limits. For example, 0xFFF60064 gives a minimum of -10
    // and a maximum of 100.
    message.AddFormattedLine(L"Minimum: %d", static_cast<short>(HIWORD(message.lParam)));
    message.AddFormattedLine(L"Maximum: %d", static_cast<short>(LOWORD(message.lParam)));
}

// The result uses the same packing as UDM_SETRANGE: the minimum in the high word and the maximum
// in the low word.
void ReturnGetRange(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Minimum: %d", static_cast<short>(HIWORD(result)));
    message.AddFormattedLine(L"Maximum: %d", static_cast<short>(LOWORD(result)));
}

// Only the low word of lParam is used, read as signed, so 0xFFFB shows as -5.
void DecodeSetPos(DecodedMessage& message) {
    message.AddFormattedLine(L"Position: %d", static_cast<short>(LOWORD(message.lParam)));
}

void ReturnSetPos(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Previous position: %d", RInt(result));
}

// The position is in the low word; a high word that is not zero tells an error.
void ReturnGetPos(DecodedMessage& message, LRESULT result) {
    // A negative result, once cast to unsigned, also fails this test and prints "Error". For
    // example, 0x0000FFFB shows "Position: -5", while 0x00010003 shows "Error".
    if (static_cast<ULONG_PTR>(result) < 0x10000) {
        message.AddFormattedLine(L"Position: %d", static_cast<short>(LOWORD(result)));
    } else {
        message.AddLine(L"Error");
    }
}

// The buddy window comes in wParam and is printed through HandleBits.
void DecodeSetBuddy(DecodedMessage& message) {
    message.AddFormattedLine(L"Buddy: 0x%08x", HandleBits(reinterpret_cast<HWND>(message.wParam)));
}

// The result is the buddy window that was set before the call.
void ReturnSetBuddy(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Previous buddy: 0x%08x", HandleBits(reinterpret_cast<HWND>(result)));
}

void ReturnGetBuddy(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Buddy: 0x%08x", HandleBits(reinterpret_cast<HWND>(result)));
}

// Used for UDM_SETACCEL, where any nonzero result counts as success.
void ReturnSuccess(DecodedMessage& message, LRESULT result) { message.AddResultLine(result != 0); }

// The result is shown as a plain number.
void ReturnGetAccel(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Accelerators returns : %d", RInt(result));
}

// The new base is taken as a signed int.
void DecodeSetBase(DecodedMessage& message) { message.AddFormattedLine(L"Base: %d", WInt(message)); }
// The result is the base in force before the call.
void ReturnSetBase(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Previous base: %d", RInt(result));
}
void ReturnGetBase(DecodedMessage& message, LRESULT result) { message.AddFormattedLine(L"Base: %d", RInt(result)); }

// Unlike UDM_SETRANGE, each limit here fills a full parameter, so no unpacking is needed.
void DecodeSetRange32(DecodedMessage& message) {
    message.AddFormattedLine(L"Minimum: %d", WInt(message));
    message.AddFormattedLine(L"Maximum: %d", LInt(message));
}

// The result is ignored. The minimum and maximum come from AddMinimumMaximumLinesAt after the
// call.
void ReturnGetRange32(DecodedMessage& message, LRESULT) { AddMinimumMaximumLinesAt(message); }

// clang-format off
const SpecialHandler kUpDownHandlers[] = {
    {UDM_SETRANGE, DecodeSetRange, nullptr},
    {UDM_GETRANGE, nullptr, ReturnGetRange},
    {UDM_SETPOS, DecodeSetPos, ReturnSetPos},
    {UDM_GETPOS, nullptr, ReturnGetPos},
    {UDM_SETBUDDY, DecodeSetBuddy, ReturnSetBuddy},
    {UDM_GETBUDDY, nullptr, ReturnGetBuddy},
    {UDM_SETACCEL, nullptr, ReturnSuccess},
    {UDM_GETACCEL, nullptr, ReturnGetAccel},
    {UDM_SETBASE, DecodeSetBase, ReturnSetBase},
    {UDM_GETBASE, nullptr, ReturnGetBase},
    {UDM_SETRANGE32, DecodeSetRange32, nullptr},
    {UDM_GETRANGE32, nullptr, ReturnGetRange32},
    {UDM_SETUNICODEFORMAT, DecodeUnicodeFormat, ReturnUnicodeFormat},
    {UDM_GETUNICODEFORMAT, nullptr, ReturnUnicodeFormat},
};
// clang-format on
}  // namespace

// Builds the up/down decoder. Both Unicode-format messages share ReturnUnicodeFormat for their
// results, and only the set message has a decode step.
MessageTypeDecoder* CreateUpDownDecoder() { return MakeHookedDecoder(kUpDownMessages, L"Up/down", kUpDownHandlers); }

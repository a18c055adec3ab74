// The up/down control family's table, in the order the message filter lists it.
// Rows without handlers show the default lines.
#include "ClassDecoders.h"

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
}  // namespace

MessageTypeDecoder* CreateUpDownDecoder() {
    return new MessageTypeDecoder(kUpDownMessages, CountRows(kUpDownMessages), L"Up/down");
}

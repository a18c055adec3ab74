// The IP address control family's table, in the order the message filter lists it.
// Rows without handlers show the default lines.
#include "ClassDecoders.h"

namespace {
// clang-format off
const MessageEntry kIpAddressMessages[] = {
    {0x0464, kGroupTableRow, kFamilyIpAddress, L"IPM_CLEARADDRESS", nullptr, nullptr},
    {0x0465, kGroupTableRow, kFamilyIpAddress, L"IPM_SETADDRESS", nullptr, nullptr},
    {0x0466, kGroupTableRow, kFamilyIpAddress, L"IPM_GETADDRESS", nullptr, nullptr},
    {0x0467, kGroupTableRow, kFamilyIpAddress, L"IPM_SETRANGE", nullptr, nullptr},
    {0x0468, kGroupTableRow, kFamilyIpAddress, L"IPM_SETFOCUS", nullptr, nullptr},
    {0x0469, kGroupTableRow, kFamilyIpAddress, L"IPM_ISBLANK", nullptr, nullptr},
};
// clang-format on
}  // namespace

MessageTypeDecoder* CreateIpAddressDecoder() {
    return new MessageTypeDecoder(kIpAddressMessages, CountRows(kIpAddressMessages), L"IP Address");
}

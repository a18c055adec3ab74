// The date/time picker family's table, in the order the message filter lists it.
// Rows without handlers show the default lines.
#include "ClassDecoders.h"

namespace {
// clang-format off
const MessageEntry kDateTimeMessages[] = {
    {0x1000, kGroupTableRow, kFamilyDateTime, L"DTM_FIRST", nullptr, nullptr},
    {0x1001, kGroupTableRow, kFamilyDateTime, L"DTM_GETSYSTEMTIME", nullptr, nullptr},
    {0x1002, kGroupTableRow, kFamilyDateTime, L"DTM_SETSYSTEMTIME", nullptr, nullptr},
    {0x1003, kGroupTableRow, kFamilyDateTime, L"DTM_GETRANGE", nullptr, nullptr},
    {0x1004, kGroupTableRow, kFamilyDateTime, L"DTM_SETRANGE", nullptr, nullptr},
    {0x1005, kGroupTableRow, kFamilyDateTime, L"DTM_SETFORMATA", nullptr, nullptr},
    {0x1032, kGroupTableRow, kFamilyDateTime, L"DTM_SETFORMATW", nullptr, nullptr},
    {0x1006, kGroupTableRow, kFamilyDateTime, L"DTM_SETMCCOLOR", nullptr, nullptr},
    {0x1007, kGroupTableRow, kFamilyDateTime, L"DTM_GETMCCOLOR", nullptr, nullptr},
    {0x1008, kGroupTableRow, kFamilyDateTime, L"DTM_GETMONTHCAL", nullptr, nullptr},
    {0x1009, kGroupTableRow, kFamilyDateTime, L"DTM_SETMCFONT", nullptr, nullptr},
    {0x100a, kGroupTableRow, kFamilyDateTime, L"DTM_GETMCFONT", nullptr, nullptr},
};
// clang-format on
}  // namespace

MessageTypeDecoder* CreateDateTimeDecoder() {
    return new MessageTypeDecoder(kDateTimeMessages, CountRows(kDateTimeMessages), L"Date/time");
}

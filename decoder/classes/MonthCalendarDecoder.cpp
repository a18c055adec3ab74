// The month calendar family's table, in the order the message filter lists it.
// Rows without handlers show the default lines.
#include "ClassDecoders.h"

namespace {
// clang-format off
const MessageEntry kMonthCalendarMessages[] = {
    {0x1001, kGroupTableRow, kFamilyMonthCalendar, L"MCM_GETCURSEL", nullptr, nullptr},
    {0x1002, kGroupTableRow, kFamilyMonthCalendar, L"MCM_SETCURSEL", nullptr, nullptr},
    {0x1003, kGroupTableRow, kFamilyMonthCalendar, L"MCM_GETMAXSELCOUNT", nullptr, nullptr},
    {0x1004, kGroupTableRow, kFamilyMonthCalendar, L"MCM_SETMAXSELCOUNT", nullptr, nullptr},
    {0x1005, kGroupTableRow, kFamilyMonthCalendar, L"MCM_GETSELRANGE", nullptr, nullptr},
    {0x1006, kGroupTableRow, kFamilyMonthCalendar, L"MCM_SETSELRANGE", nullptr, nullptr},
    {0x1007, kGroupTableRow, kFamilyMonthCalendar, L"MCM_GETMONTHRANGE", nullptr, nullptr},
    {0x1008, kGroupTableRow, kFamilyMonthCalendar, L"MCM_SETDAYSTATE", nullptr, nullptr},
    {0x1009, kGroupTableRow, kFamilyMonthCalendar, L"MCM_GETMINREQRECT", nullptr, nullptr},
    {0x100a, kGroupTableRow, kFamilyMonthCalendar, L"MCM_SETCOLOR", nullptr, nullptr},
    {0x100b, kGroupTableRow, kFamilyMonthCalendar, L"MCM_GETCOLOR", nullptr, nullptr},
    {0x100c, kGroupTableRow, kFamilyMonthCalendar, L"MCM_SETTODAY", nullptr, nullptr},
    {0x100d, kGroupTableRow, kFamilyMonthCalendar, L"MCM_GETTODAY", nullptr, nullptr},
    {0x100e, kGroupTableRow, kFamilyMonthCalendar, L"MCM_HITTEST", nullptr, nullptr},
    {0x100f, kGroupTableRow, kFamilyMonthCalendar, L"MCM_SETFIRSTDAYOFWEEK", nullptr, nullptr},
    {0x1010, kGroupTableRow, kFamilyMonthCalendar, L"MCM_GETFIRSTDAYOFWEEK", nullptr, nullptr},
    {0x1011, kGroupTableRow, kFamilyMonthCalendar, L"MCM_GETRANGE", nullptr, nullptr},
    {0x1012, kGroupTableRow, kFamilyMonthCalendar, L"MCM_SETRANGE", nullptr, nullptr},
    {0x1013, kGroupTableRow, kFamilyMonthCalendar, L"MCM_GETMONTHDELTA", nullptr, nullptr},
    {0x1014, kGroupTableRow, kFamilyMonthCalendar, L"MCM_SETMONTHDELTA", nullptr, nullptr},
    {0x1015, kGroupTableRow, kFamilyMonthCalendar, L"MCM_GETMAXTODAYWIDTH", nullptr, nullptr},
    {0x2005, kGroupTableRow, kFamilyMonthCalendar, L"MCM_SETUNICODEFORMAT", nullptr, nullptr},
    {0x2006, kGroupTableRow, kFamilyMonthCalendar, L"MCM_GETUNICODEFORMAT", nullptr, nullptr},
};
// clang-format on
}  // namespace

MessageTypeDecoder* CreateMonthCalendarDecoder() {
    return new MessageTypeDecoder(kMonthCalendarMessages, CountRows(kMonthCalendarMessages), L"Calendar");
}

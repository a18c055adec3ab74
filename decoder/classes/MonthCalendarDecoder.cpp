// The month calendar family. Its rows are plain names; the messages with
// lines of their own have their handlers in the second table.
#include <windows.h>
#include <commctrl.h>
#include "ClassDecoders.h"
#include "ControlLines.h"
#include "HookedDecoder.h"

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

// The SYSTEMTIME at lParam in the user's long date format.
void AddDateLine(DecodedMessage& message) {
    // Capacity in wchar_t units handed to GetDateFormatW. If the formatted date would not fit, the
    // call returns zero and the raw fields are shown instead.
    constexpr int kMostDateUnits = 768;
    SYSTEMTIME time;
    // When lParam cannot be read as a SYSTEMTIME, no date line is added at all, not even the
    // fallback.
    if (!message.ReadParam(message.lParam, time, L"SYSTEMTIME")) return;
    wchar_t date[kMostDateUnits];
    // GetDateFormatW returns the count of characters it wrote, or zero when it fails, for example
    // on a month or day out of range or a buffer too small.
    if (GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &time, nullptr, date, kMostDateUnits)) {
        message.AddFormattedLine(L"Date: %s", date);
    } else {
        // The raw year, month and day stay visible, padded to four, two and two digits, so a
        // record the locale cannot format can still be checked by eye.
        message.AddFormattedLine(L"Date: not a valid date (%04d-%02d-%02d)", time.wYear, time.wMonth, time.wDay);
    }
}

// MCM_SETCURSEL passes the new selection in lParam, so the date is already there to show before
// the call.
void DecodeSetCurSel(DecodedMessage& message) { AddDateLine(message); }

// Zero tells that the calendar filled nothing in.
void ReturnGetCurSel(DecodedMessage& message, LRESULT result) {
    // MCM_GETCURSEL has no decode handler because its SYSTEMTIME holds nothing until the call
    // returns. It is read only when the result is nonzero.
    if (result) {
        AddDateLine(message);
    } else {
        message.AddLine(L"Error");
    }
}

// clang-format off
const SpecialHandler kMonthCalendarHandlers[] = {
    {MCM_SETCURSEL, DecodeSetCurSel, nullptr},
    {MCM_GETCURSEL, nullptr, ReturnGetCurSel},
    {MCM_SETUNICODEFORMAT, DecodeUnicodeFormat, ReturnUnicodeFormat},
    {MCM_GETUNICODEFORMAT, nullptr, ReturnUnicodeFormat},
};
// clang-format on
}  // namespace

// Each handler row pairs a message with a function run before the call and one run with its
// result. A nullptr leaves that side to the plain row, and messages with no handler row keep their
// names alone.
MessageTypeDecoder* CreateMonthCalendarDecoder() {
    return MakeHookedDecoder(kMonthCalendarMessages, L"Calendar", kMonthCalendarHandlers);
}

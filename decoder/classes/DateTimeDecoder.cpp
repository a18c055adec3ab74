// The date/time picker family. Its rows are plain names; the messages with
// lines of their own have their handlers in the second table.
#include <windows.h>
#include <commctrl.h>
#include "ClassDecoders.h"
#include "ControlLines.h"
#include "HookedDecoder.h"
#include "NameTable.h"
#include "NameTables.h"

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

const wchar_t kTimeLabel[] = L"lpSysTime";

// One SYSTEMTIME at address under label; the unreadable line when it cannot be read.
void AddTimeLineAt(DecodedMessage& message, const wchar_t* label, ULONG_PTR address) {
    // The line is added only when ReadParam gets the whole SYSTEMTIME.
    SYSTEMTIME time;
    if (message.ReadParam(address, time, label)) AddSystemTimeLine(message, label, time);
}

void AddRangeLines(DecodedMessage& message) {
    // The range is two SYSTEMTIME records in a row, minimum then maximum. Reading them as one
    // array shows both or neither.
    SYSTEMTIME range[2];
    if (!message.ReadParam(message.lParam, range, L"lpSysTime")) return;
    AddSystemTimeLine(message, L"lpSysTime[0]", range[0]);
    AddSystemTimeLine(message, L"lpSysTime[1]", range[1]);
}

void AddOkayLine(DecodedMessage& message, bool okay) { message.AddLine(okay ? L"Return: Okay" : L"Return: Error"); }

// Only a valid time was written into the caller's record.
void ReturnGetTime(DecodedMessage& message, LRESULT result) {
    // Only GDT_VALID means a time was written, so the record is not read for any other result or
    // when lParam is null.
    if (result == GDT_VALID && message.lParam) AddTimeLineAt(message, kTimeLabel, message.lParam);
}

void DecodeSetTime(DecodedMessage& message) {
    // Values other than GDT_VALID and GDT_NONE print as "flag: invalid(n)"; for example, wParam 5
    // gives "flag: invalid(5)".
    static const ValueName kFlags[] = {{GDT_VALID, L"flag: GDT_VALID"}, {GDT_NONE, L"flag: GDT_NONE"}};
    AddValueLineOrNumber(message, static_cast<LONG_PTR>(message.wParam), kFlags, L"flag: invalid(%d)");
    // A null lParam is skipped because it carries no time to show.
    if (message.lParam) AddTimeLineAt(message, kTimeLabel, message.lParam);
}

void ReturnOkay(DecodedMessage& message, LRESULT result) { AddOkayLine(message, result != 0); }

// The control fills the caller's array, so the range is read only on return; the result, which
// tells which limits are set, is not used here.
void ReturnGetRange(DecodedMessage& message, LRESULT) { AddRangeLines(message); }

void DecodeSetRange(DecodedMessage& message) {
    // The flag bits say which element of the array applies. Both elements are still printed,
    // whichever bits are set.
    static const FlagName kFlags[] = {{GDTR_MIN, L"GDTR_MIN"}, {GDTR_MAX, L"GDTR_MAX"}};
    message.AddLine(L"Flags: " + JoinFlagNames(message.wParam, kFlags));
    AddRangeLines(message);
}

// The message number fixes the character set, so the A form reads 8-bit and the W form reads wide,
// whatever the window's own set.
void DecodeSetFormatA(DecodedMessage& message) { AddTextLine(message, L"lpszFormat", message.lParam, false); }
void DecodeSetFormatW(DecodedMessage& message) { AddTextLine(message, L"lpszFormat", message.lParam, true); }

void DecodeColourIndex(DecodedMessage& message) {
    // wParam selects which calendar colour is meant; CalendarColorName turns it into the line
    // text.
    message.AddFormattedLine(L"iColor: %s", CalendarColorName(static_cast<UINT>(message.wParam)));
}

void DecodeSetColour(DecodedMessage& message) {
    DecodeColourIndex(message);
    AddColourLine(message, L"color", static_cast<COLORREF>(message.lParam));
}

void ReturnSetColour(DecodedMessage& message, LRESULT result) {
    // -1 is the control's failure value; any other result is the colour it replaced.
    if (result == -1) {
        message.AddLine(L"Return: Error");
    } else {
        AddColourLine(message, L"Previous color", static_cast<COLORREF>(result));
    }
}

void ReturnGetColour(DecodedMessage& message, LRESULT result) {
    AddColourLine(message, L"color", static_cast<COLORREF>(result));
}

void ReturnGetMonthCal(DecodedMessage& message, LRESULT result) {
    HWND calendar = reinterpret_cast<HWND>(result);
    // IsWindow is checked at decode time, so a calendar window that has since closed is marked
    // invalid.
    message.AddFormattedLine(IsWindow(calendar) ? L"Calendar control: %08x" : L"Calendar control: %08x (invalid hwnd)",
                             HandleBits(calendar));
}

void DecodeSetFont(DecodedMessage& message) {
    // A null font in wParam adds no font lines, but the fRedraw line is always written.
    if (message.wParam) FontLines(message, reinterpret_cast<HFONT>(message.wParam));
    AddLowerTrueFalseLine(message, L"fRedraw", message.lParam != 0);
}

void ReturnGetFont(DecodedMessage& message, LRESULT result) {
    // A zero result means the control had no font to return.
    if (result) {
        FontLines(message, reinterpret_cast<HFONT>(result));
    } else {
        message.AddLine(L"Error: No font returned");
    }
}

// clang-format off
const SpecialHandler kDateTimeHandlers[] = {
    {DTM_GETSYSTEMTIME, nullptr, ReturnGetTime},
    {DTM_SETSYSTEMTIME, DecodeSetTime, ReturnOkay},
    {DTM_GETRANGE, nullptr, ReturnGetRange},
    {DTM_SETRANGE, DecodeSetRange, nullptr},
    {DTM_SETFORMATA, DecodeSetFormatA, ReturnOkay},
    {DTM_SETFORMATW, DecodeSetFormatW, ReturnOkay},
    {DTM_SETMCCOLOR, DecodeSetColour, ReturnSetColour},
    {DTM_GETMCCOLOR, DecodeColourIndex, ReturnGetColour},
    {DTM_GETMONTHCAL, nullptr, ReturnGetMonthCal},
    {DTM_SETMCFONT, DecodeSetFont, nullptr},
    {DTM_GETMCFONT, nullptr, ReturnGetFont},
};
// clang-format on
}  // namespace

// Pairs the name rows with the handler table under the display name "Date/time"; messages without
// a handler show only their names.
MessageTypeDecoder* CreateDateTimeDecoder() {
    return MakeHookedDecoder(kDateTimeMessages, L"Date/time", kDateTimeHandlers);
}

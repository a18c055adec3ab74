// The common controls: real messages to real up/down controls, progress bars,
// tabs, calendars, status bars, date/time pickers, rebars, hot-key controls
// and tooltips of this process, and what the hook library's decoder makes of
// them and of the values the controls return.
#include <gtest/gtest.h>
#include "ControlCases.h"

namespace {
std::wstring LongDate(const SYSTEMTIME& time) {
    wchar_t date[256] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &time, nullptr, date, 256);
    return std::wstring(L"Date: ") + date;
}

std::wstring RgbLine(const wchar_t* label, COLORREF colour) {
    wchar_t text[96];
    swprintf(text, 96, L"%ls: %d,%d,%d", label, GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}
}  // namespace

// The case tables are laid out by hand, one case to a line or two.
// clang-format off
using decoder_controls = ControlTest;

// The rows run in order against one up/down control, and each getter expects what the setter rows
// above it left behind: the buddy, range, position, base and format it reads back are the ones
// just set.
TEST_F(decoder_controls, UpDown) {
    // The edit is the buddy that UDM_SETBUDDY attaches; its handle text appears both in the
    // setter's decoded argument and in the getter's result.
    HWND buddy = Control(L"Edit");
    HWND upDown = Control(UPDOWN_CLASSW, UDS_SETBUDDYINT);
    int low = 0, high = 0;
    // One acceleration step, an increment of 5 after 0 seconds, so UDM_GETACCEL later reports a
    // count of 1.
    UDACCEL accel = {0, 5};
    // MAKELPARAM(50, -10) puts the maximum in the low word and the minimum in the high word, which
    // is why the lines read Minimum: -10, Maximum: 50. UDM_SETRANGE32 takes the minimum in wParam
    // (-100 cast to WPARAM) and the maximum in lParam, and UDM_GETRANGE32 writes both through its
    // two pointers.
    ExpectSent(upDown, {
        {UDM_SETBUDDY, WPARAM(buddy), 0, L"UDM_SETBUDDY", {L"Buddy: " + HandleText(buddy)},
         {L"Previous buddy: 0x00000000"}},
        {UDM_GETBUDDY, 0, 0, L"UDM_GETBUDDY", DefaultLines(0, 0), {L"Buddy: " + HandleText(buddy)}},
        {UDM_SETRANGE, 0, MAKELPARAM(50, -10), L"UDM_SETRANGE", {L"Minimum: -10", L"Maximum: 50"},
         {L"Return: 0x00000000"}},
        {UDM_GETRANGE, 0, 0, L"UDM_GETRANGE", DefaultLines(0, 0), {L"Minimum: -10", L"Maximum: 50"}},
        {UDM_SETPOS, 0, MAKELPARAM(7, 0), L"UDM_SETPOS", {L"Position: 7"}, {L"Previous position: 0"}},
        {UDM_GETPOS, 0, 0, L"UDM_GETPOS", DefaultLines(0, 0), {L"Position: 7"}},
        {UDM_SETBASE, 16, 0, L"UDM_SETBASE", {L"Base: 16"}, {L"Previous base: 10"}},
        {UDM_GETBASE, 0, 0, L"UDM_GETBASE", DefaultLines(0, 0), {L"Base: 16"}},
        {UDM_SETRANGE32, WPARAM(-100), 100, L"UDM_SETRANGE32", {L"Minimum: -100", L"Maximum: 100"},
         {L"Return: 0x00000000"}},
        {UDM_GETRANGE32, WPARAM(&low), At(&high), L"UDM_GETRANGE32", DefaultLines(WPARAM(&low), At(&high)),
         {L"Minimum: -100", L"Maximum: 100"}},
        {UDM_SETACCEL, 1, At(&accel), L"UDM_SETACCEL", DefaultLines(1, At(&accel)), {L"Return: Success"}},
        {UDM_GETACCEL, 0, 0, L"UDM_GETACCEL", DefaultLines(0, 0), {L"Accelerators returns : 1"}},
        {UDM_SETUNICODEFORMAT, TRUE, 0, L"UDM_SETUNICODEFORMAT", {L"Format: UNICODE"}, {L"Format: ANSI"}},
        {UDM_GETUNICODEFORMAT, 0, 0, L"UDM_GETUNICODEFORMAT", DefaultLines(0, 0), {L"Format: UNICODE"}},
    });
    // Forced results: 0x10005 has a nonzero high word, which UDM_GETPOS uses to signal failure, so
    // Error is expected instead of position 5; FALSE from UDM_SETUNICODEFORMAT is the previous
    // format, ANSI.
    ExpectReturns(upDown, {
        {UDM_GETPOS, 0, 0, 0x10005, {L"Error"}},
        {UDM_SETUNICODEFORMAT, 0, 0, FALSE, {L"Format: ANSI"}},
    });
}

// The position carries from row to row: PBM_SETPOS makes it 50, a delta of 5 makes it 55, and a
// step of 20 makes it 75, so PBM_STEPIT reports the old 55 and PBM_GETPOS reads 75.
TEST_F(decoder_controls, ProgressBar) {
    HWND bar = Control(PROGRESS_CLASSW);
    // Filled by the PBM_GETRANGE row whose wParam is TRUE, whose return lines show both limits;
    // the FALSE row passes a null lParam and gets only the upper limit.
    PBRANGE range = {};
    // PBM_SETRANGE32 returns the previous range packed into 16-bit halves, 0 and 200. The bar
    // colour starts as CLR_DEFAULT; RGB(255, 0, 0) is the COLORREF 0x0000ff, hence ff ahead of the
    // components, and setting CLR_DEFAULT back returns that red.
    ExpectSent(bar, {
        {PBM_SETRANGE, 0, MAKELPARAM(0, 200), L"PBM_SETRANGE", {L"Minimum: 0", L"Maximum: 200"},
         {L"Old minimum: 0", L"Old maximum: 100"}},
        {PBM_SETPOS, 50, 0, L"PBM_SETPOS", {L"Position: 50"}, {L"Old position: 0"}},
        {PBM_DELTAPOS, 5, 0, L"PBM_DELTAPOS", {L"Delta: 5"}, {L"Old position: 50"}},
        {PBM_SETSTEP, 20, 0, L"PBM_SETSTEP", {L"Step: 20"}, {L"Old step: 10"}},
        {PBM_STEPIT, 0, 0, L"PBM_STEPIT", DefaultLines(0, 0), {L"Old position: 55"}},
        {PBM_GETPOS, 0, 0, L"PBM_GETPOS", DefaultLines(0, 0), {L"Position: 75"}},
        {PBM_SETRANGE32, 10, 1000, L"PBM_SETRANGE32", {L"Minimum: 10", L"Maximum: 1000"},
         {L"Old minimum (16bits): 0", L"Old maximum (16bits): 200"}},
        {PBM_GETRANGE, TRUE, At(&range), L"PBM_GETRANGE", {L"Get lower limit"},
         {L"Get lower limit", L"Lower limit: 10", L"Upper limit: 1000"}},
        {PBM_GETRANGE, FALSE, 0, L"PBM_GETRANGE", {L"Get upper limit"}, {L"Get upper limit", L"Limit: 1000"}},
        {PBM_SETBARCOLOR, 0, RGB(255, 0, 0), L"PBM_SETBARCOLOR", {L"Colour: ff, RGB( 255, 0, 0 ) "},
         {L"Old colour: Default"}},
        {PBM_SETBARCOLOR, 0, LPARAM(CLR_DEFAULT), L"PBM_SETBARCOLOR", {L"Colour: Default"},
         {L"Old colour: ff, RGB( 255, 0, 0 ) "}},
    });
}

// Items are inserted at 0 and 1, so the count reads 2, and item 1 is deleted last. Flag names are
// expected in name order, not the order the mask was built: TCIF_TEXT | TCIF_PARAM prints as
// TCIF_PARAM | TCIF_TEXT.
TEST_F(decoder_controls, Tab) {
    HWND tab = Control(WC_TABCONTROLW);
    wchar_t first[] = L"First", second[] = L"Second", buffer[32] = {};
    // Only members named in the mask appear in the expected lines: this item adds lParam 0x42, the
    // next adds image index 3.
    TCITEMW withParam = {TCIF_TEXT | TCIF_PARAM, 0, 0, first, 0, 0, 0x42};
    TCITEMW withImage = {TCIF_TEXT | TCIF_IMAGE, 0, 0, second, 0, 3, 0};
    // A read request: the sent lines report the 32-character buffer, and the return lines show the
    // text the control copied into it.
    TCITEMW get = {TCIF_TEXT, 0, 0, buffer, 32, 0, 0};
    // dwState sets only the highlight while dwStateMask names both bits, so the State line has one
    // flag and the StateMask line two.
    TCITEMW state = {TCIF_STATE, TCIS_HIGHLIGHTED, TCIS_HIGHLIGHTED | TCIS_BUTTONPRESSED, nullptr, 0, 0, 0};
    ExpectSent(tab, {
        {TCM_INSERTITEMW, 0, At(&withParam), L"TCM_INSERTITEMW",
         {L"Item: 0", L"Mask: TCIF_PARAM | TCIF_TEXT", L"lParam: 0x00000042", L"Text: First"}, {L"Return: 0x00000000"}},
        {TCM_INSERTITEMW, 1, At(&withImage), L"TCM_INSERTITEMW",
         {L"Item: 1", L"Mask: TCIF_IMAGE | TCIF_TEXT", L"iImage: 0x00000003", L"Text: Second"},
         {L"Return: 0x00000001"}},
        {TCM_GETITEMCOUNT, 0, 0, L"TCM_GETITEMCOUNT", DefaultLines(0, 0), {L"Items: 2"}},
        {TCM_GETITEMW, 1, At(&get), L"TCM_GETITEMW", {L"Item: 1", L"Mask: TCIF_TEXT", L"Text buffer: 32 characters"},
         {L"Item: 1", L"Mask: TCIF_TEXT", L"Text: Second", L"Return: Success"}},
        {TCM_SETITEMW, 0, At(&state), L"TCM_SETITEMW",
         {L"Item: 0", L"Mask: TCIF_STATE", L"State: TCIS_HIGHLIGHTED",
          L"StateMask: TCIS_BUTTONPRESSED | TCIS_HIGHLIGHTED"},
         {L"Return: 0x00000001"}},
        {TCM_SETCURSEL, 1, 0, L"TCM_SETCURSEL", {L"Item: 1"}, {L"Return: 0x00000000"}},
        {TCM_GETCURSEL, 0, 0, L"TCM_GETCURSEL", DefaultLines(0, 0), {L"Current Selection: 1"}},
        {TCM_HIGHLIGHTITEM, 0, MAKELPARAM(TRUE, 0), L"TCM_HIGHLIGHTITEM", {L"Item: 0", L"Highlight: true"},
         {L"Return: 0x00000001"}},
        {TCM_GETROWCOUNT, 0, 0, L"TCM_GETROWCOUNT", DefaultLines(0, 0), {L"Rows: 1"}},
        {TCM_SETUNICODEFORMAT, TRUE, 0, L"TCM_SETUNICODEFORMAT", {L"Format: UNICODE"},
         {L"Previous Format: UNICODE"}},
        {TCM_GETUNICODEFORMAT, 0, 0, L"TCM_GETUNICODEFORMAT", DefaultLines(0, 0), {L"Format: UNICODE"}},
        {TCM_DELETEITEM, 1, 0, L"TCM_DELETEITEM", {L"Item: 1"}, {L"Return: 0x00000001"}},
    });
    // The adjusted rectangle depends on the control's metrics, so it is found by sending
    // TCM_ADJUSTRECT once to a copy; the case then sends the untouched area, whose sent lines show
    // 0, 0 300, 200 and whose return line must equal that copy.
    RECT area = {0, 0, 300, 200}, adjusted = area;
    SendMessageW(tab, TCM_ADJUSTRECT, FALSE, At(&adjusted));
    wchar_t adjustedLine[96];
    swprintf(adjustedLine, 96, L"Rect: %d, %d %d, %d", adjusted.left, adjusted.top, adjusted.right, adjusted.bottom);
    ExpectSent(tab, {
        {TCM_ADJUSTRECT, FALSE, At(&area), L"TCM_ADJUSTRECT", {L"Item: 0", L"Rect: 0, 0 300, 200"}, {adjustedLine}},
    });
    // These rows check decoding alone: ANSI item text, the callback marker shown as Callback, the
    // small integer 0x20 in pszText shown as empty text, -1 as the default minimum width, and
    // width/height and padding pairs split from the low and high words of lParam.
    char ansi[] = "Ansi";
    TCITEMA ansiItem = {TCIF_TEXT, 0, 0, ansi, 0, 0, 0};
    TCITEMW callback = {TCIF_TEXT, 0, 0, LPSTR_TEXTCALLBACKW, 0, 0, 0};
    TCITEMW integer = {TCIF_TEXT, 0, 0, reinterpret_cast<LPWSTR>(0x20), 0, 0, 0};
    ExpectDecoded(tab, {
        {TCM_INSERTITEMA, 2, At(&ansiItem), {L"Item: 2", L"Mask: TCIF_TEXT", L"Text: Ansi"}},
        {TCM_SETITEMW, 0, At(&callback), {L"Item: 0", L"Mask: TCIF_TEXT", L"Text: Callback"}},
        {TCM_SETITEMW, 0, At(&integer), {L"Item: 0", L"Mask: TCIF_TEXT", L"Text: "}},
        {TCM_SETMINTABWIDTH, 0, -1, {L"Minimum width: default"}},
        {TCM_SETMINTABWIDTH, 0, 40, {L"Minimum width: 40"}},
        {TCM_SETITEMSIZE, 0, MAKELPARAM(60, 20), {L"Item: 0", L"Width: 60", L"Height: 20"}},
        {TCM_SETPADDING, 0, MAKELPARAM(6, 3), {L"Horizontal: 6", L"Vertical: 3"}},
        {TCM_REMOVEIMAGE, 2, 0, {L"Image: 2"}},
        {TCM_GETITEMCOUNT, 0, 0, DefaultLines(0, 0)},
    });
    // Forced results: -1 from TCM_GETCURSEL means no selection, and FALSE from TCM_GETITEMW is
    // shown as Failed after the item index.
    ExpectReturns(tab, {
        {TCM_GETCURSEL, 0, 0, -1, {L"Current Selection: Failed"}},
        {TCM_GETCURFOCUS, 0, 0, 2, {L"Focused: 2"}},
        {TCM_GETITEMW, 4, At(&get), FALSE, {L"Item: 4", L"Return: Failed"}},
    });
}

TEST_F(decoder_controls, MonthCalendar) {
    HWND calendar = Control(MONTHCAL_CLASSW);
    // 15 March 2026 with wDayOfWeek left at 0; the expected line is produced by LongDate from this
    // same structure, so both sides format identical fields.
    SYSTEMTIME day = {2026, 3, 0, 15, 0, 0, 0, 0};
    SYSTEMTIME read = {};
    // The first day of the week follows the locale, so its expected line comes from a direct
    // SendMessageW made while the row list is built, before ExpectSent sends any row.
    ExpectSent(calendar, {
        {MCM_SETCURSEL, 0, At(&day), L"MCM_SETCURSEL", {LongDate(day)}, {L"Return: 0x00000001"}},
        {MCM_GETCURSEL, 0, At(&read), L"MCM_GETCURSEL", DefaultLines(0, At(&read)), {LongDate(day)}},
        {MCM_GETFIRSTDAYOFWEEK, 0, 0, L"MCM_GETFIRSTDAYOFWEEK", DefaultLines(0, 0),
         {HexLine(L"Return", SendMessageW(calendar, MCM_GETFIRSTDAYOFWEEK, 0, 0))}},
    });
    // A 0 from MCM_GETCURSEL is a failure shown as Error, and the Unicode-format rows show a TRUE
    // or FALSE result named as a format.
    ExpectReturns(calendar, {
        {MCM_GETCURSEL, 0, At(&read), 0, {L"Error"}},
        {MCM_SETUNICODEFORMAT, 0, 0, TRUE, {L"Format: UNICODE"}},
        {MCM_GETUNICODEFORMAT, 0, 0, FALSE, {L"Format: ANSI"}},
    });
    // Month 13 and day 40 cannot form a date, so the decoder is expected to say so and echo the
    // raw year, month and day.
    SYSTEMTIME invalid = {2026, 13, 0, 40, 0, 0, 0, 0};
    ExpectDecoded(calendar, {
        {MCM_SETUNICODEFORMAT, TRUE, 0, {L"Format: UNICODE"}},
        {MCM_SETCURSEL, 0, At(&invalid), {L"Date: not a valid date (2026-13-40)"}},
    });
}

TEST_F(decoder_controls, StatusBar) {
    HWND status = Control(STATUSCLASSNAMEW);
    // The final width of -1 makes the last part reach the right edge; SB_GETPARTS reads the three
    // values back into read.
    int widths[] = {100, 200, -1};
    int read[3] = {};
    // SB_GETPARTS with a zero count and null array still returns the total, 3. In SB_SETTEXT the
    // low byte of wParam is the part and the higher bits are drawing flags: 0x1FF splits into
    // 0xFF, the simple-mode part shown as simple, and 0x100, SBT_NOBORDERS. The background colour
    // starts as default and each set returns the one before.
    ExpectSent(status, {
        {SB_SETPARTS, 3, At(widths), L"SB_SETPARTS",
         {L"Item 0 width: 100", L"Item 1 width: 200", L"Item 2 width: -1"}, {L"Return: Success"}},
        {SB_GETPARTS, 3, At(read), L"SB_GETPARTS", {L"Parts: 3"},
         {L"Parts: 3", L"Item 0 width: 100", L"Item 1 width: 200", L"Item 2 width: -1"}},
        {SB_GETPARTS, 0, 0, L"SB_GETPARTS", {L"Parts: 0"}, {L"Parts: 3"}},
        {SB_SETTEXTW, 1 | SBT_POPOUT, At(L"Ready"), L"SB_SETTEXTW", {L"Item: 1", L"SBT_POPOUT", L"Text: Ready"},
         {L"Return: Success"}},
        {SB_SETTEXTA, 0, At("Ansi"), L"SB_SETTEXTA", {L"Item: 0", L"Text: Ansi"}, {L"Return: Success"}},
        {SB_GETTEXTLENGTHW, 1, 0, L"SB_GETTEXTLENGTHW", {L"Part: 1"}, {L"Part: 1", L"Length: 5"}},
        {SB_SETMINHEIGHT, 30, 0, L"SB_SETMINHEIGHT", {L"Minimum height: 30"}, {L"Return: 0x00000001"}},
        {SB_SETBKCOLOR, 0, RGB(1, 2, 3), L"SB_SETBKCOLOR", {L"Background colour: 1, 2, 3"},
         {L"Previous background colour: default"}},
        {SB_SETBKCOLOR, 0, LPARAM(CLR_DEFAULT), L"SB_SETBKCOLOR", {L"Background colour: default"},
         {L"Previous background colour: 1, 2, 3"}},
        {SB_SIMPLE, TRUE, 0, L"SB_SIMPLE", {L"Simple: true"}, {L"Return: 0x00000001"}},
        {SB_ISSIMPLE, 0, 0, L"SB_ISSIMPLE", DefaultLines(0, 0), {L"Simple: true"}},
        {SB_SETTEXTW, 0x1FF, At(L"Simple text"), L"SB_SETTEXTW",
         {L"Item: simple", L"SBT_NOBORDERS", L"Text: Simple text"},
         {L"Return: Success"}},
        {SB_SIMPLE, FALSE, 0, L"SB_SIMPLE", {L"Simple: false"}, {L"Return: 0x00000001"}},
        {SB_SETTIPTEXTW, 0, At(L"Tip"), L"SB_SETTIPTEXTW", {L"Item: 0", L"Tip text: Tip"}, {L"Return: 0x00000000"}},
        {SB_SETUNICODEFORMAT, TRUE, 0, L"SB_SETUNICODEFORMAT", {L"Unicode: true"}, {L"Return: 0x00000001"}},
        {SB_GETUNICODEFORMAT, 0, 0, L"SB_GETUNICODEFORMAT", DefaultLines(0, 0), {L"Unicode: true"}},
    });
    // Border widths and the part rectangle depend on system metrics and layout, so the expected
    // values are read by direct sends first and the rows compare against them.
    int borders[3] = {}, expectedBorders[3] = {};
    RECT part = {}, expectedPart = {};
    SendMessageW(status, SB_GETBORDERS, 0, At(expectedBorders));
    SendMessageW(status, SB_GETRECT, 1, At(&expectedPart));
    ExpectSent(status, {
        {SB_GETBORDERS, 0, At(borders), L"SB_GETBORDERS", DefaultLines(0, At(borders)),
         {NumberLine(L"Horizontal", expectedBorders[0]), NumberLine(L"Vertical", expectedBorders[1]),
          NumberLine(L"Between boxes", expectedBorders[2])}},
        {SB_GETRECT, 1, At(&part), L"SB_GETRECT", DefaultLines(1, At(&part)), {RectText(L"Rect", expectedPart)}},
    });
    // Each zero or FALSE result here is reported as Error, or as Failed for SB_SETTEXTW, instead
    // of decoding an output.
    ExpectReturns(status, {
        {SB_GETRECT, 9, 0, FALSE, {L"Error"}},
        {SB_GETPARTS, 3, 0, 0, {L"Error"}},
        {SB_GETBORDERS, 0, 0, 0, {L"Error"}},
        {SB_SETICON, 0, 0, 0, {L"Error"}},
        {SB_SETTEXTW, 0, 0, FALSE, {L"Return: Failed"}},
    });
    // 0x2a prints in decimal as HICON: 42, and SBT_NOBORDERS and SBT_RTLREADING are split off part
    // number 3 and named.
    ExpectDecoded(status, {
        // An owner-drawn part carries a number, not a text.
        {SB_SETTEXTW, 2 | SBT_OWNERDRAW, 0x99, {L"Item: 2", L"SBT_OWNERDRAW"}},
        {SB_SETTEXTW, 3 | SBT_NOBORDERS | SBT_RTLREADING, At(L"x"),
         {L"Item: 3", L"SBT_NOBORDERS | SBT_RTLREADING", L"Text: x"}},
        {SB_SETICON, 1, 0x2a, {L"Item: 1", L"HICON: 42"}},
        {SB_SETTIPTEXTA, 1, At("tip"), {L"Item: 1", L"Tip text: tip"}},
        {SB_GETTEXTW, 2, 0, {L"Part: 2"}},
    });
}

TEST_F(decoder_controls, DateTimePicker) {
    HWND picker = Control(DATETIMEPICK_CLASSW);
    // 2026-03-15 10:20:30.000, expected in the decoder's form with s after the seconds and ms
    // after the milliseconds.
    SYSTEMTIME moment = {2026, 3, 0, 15, 10, 20, 30, 0};
    SYSTEMTIME read = {};
    // Both limits are used because DTM_SETRANGE gets GDTR_MIN | GDTR_MAX; the same array is later
    // handed to DTM_GETRANGE with a forced result naming both.
    SYSTEMTIME range[2] = {{2020, 1, 0, 2, 0, 0, 0, 0}, {2030, 12, 0, 31, 23, 59, 58, 0}};
    // The calendar text colour starts at a system value, so it is read before the set and
    // formatted as hex COLORREF then components, giving the expected previous-colour line.
    COLORREF oldText = static_cast<COLORREF>(SendMessageW(picker, DTM_GETMCCOLOR, MCSC_TEXT, 0));
    wchar_t oldTextLine[96];
    swprintf(oldTextLine, 96, L"Previous color: %x, RGB( %d, %d, %d ) ", static_cast<unsigned>(oldText),
             GetRValue(oldText), GetGValue(oldText), GetBValue(oldText));
    // A bold Tahoma font of height -15; fontLines lists each LOGFONT field the decoder prints, and
    // DTM_GETMCFONT is expected to return this font and so the same lines.
    HFONT font = CreateFontW(-15, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma");
    Lines fontLines = {L"lfHeight: -15",    L"lfWidth: 0",        L"lfEscapement: 0",      L"lfOrientation: 0",
                       L"lfWeight: 700",    L"lfItalic: 0",       L"lfUnderline: 0",       L"lfStrikeOut: 0",
                       L"lfCharSet: 0",     L"lfOutPrecision: 0", L"lfClipPrecision: 0",   L"lfQuality: 0",
                       L"lfPitchAndFamily: 0", L"lfFaceName: Tahoma"};
    // The calendar of a picker is a window only while it is shown, on some systems.
    HWND calendar = reinterpret_cast<HWND>(SendMessageW(picker, DTM_GETMONTHCAL, 0, 0));
    std::wstring calendarLine =
        L"Calendar control: " + HandleText(calendar, false) + (IsWindow(calendar) ? L"" : L" (invalid hwnd)");
    // Only the set case gets fRedraw, because its lParam is TRUE; the get case has no such
    // argument.
    Lines setFont = fontLines;
    setFont.push_back(L"fRedraw: true");
    // RGB(0, 0, 255) is the COLORREF 0xff0000, printed as ff0000 before the components.
    ExpectSent(picker, {
        {DTM_SETSYSTEMTIME, GDT_VALID, At(&moment), L"DTM_SETSYSTEMTIME",
         {L"flag: GDT_VALID", L"lpSysTime: 2026-03-15 10:20:30s 0000ms"}, {L"Return: Okay"}},
        {DTM_GETSYSTEMTIME, 0, At(&read), L"DTM_GETSYSTEMTIME", DefaultLines(0, At(&read)),
         {L"lpSysTime: 2026-03-15 10:20:30s 0000ms"}},
        {DTM_SETRANGE, GDTR_MIN | GDTR_MAX, At(range), L"DTM_SETRANGE",
         {L"Flags: GDTR_MIN | GDTR_MAX", L"lpSysTime[0]: 2020-01-02 00:00:00s 0000ms",
          L"lpSysTime[1]: 2030-12-31 23:59:58s 0000ms"},
         {L"Return: 0x00000001"}},
        {DTM_SETFORMATW, 0, At(L"yyyy"), L"DTM_SETFORMATW", {L"lpszFormat: yyyy"}, {L"Return: Okay"}},
        {DTM_SETMCCOLOR, MCSC_TEXT, RGB(0, 0, 255), L"DTM_SETMCCOLOR",
         {L"iColor: MCSC_TEXT", L"color: ff0000, RGB( 0, 0, 255 ) "}, {oldTextLine}},
        {DTM_GETMCCOLOR, MCSC_TEXT, 0, L"DTM_GETMCCOLOR", {L"iColor: MCSC_TEXT"},
         {L"color: ff0000, RGB( 0, 0, 255 ) "}},
        {DTM_GETMONTHCAL, 0, 0, L"DTM_GETMONTHCAL", DefaultLines(0, 0), {calendarLine}},
        {DTM_SETMCFONT, WPARAM(font), TRUE, L"DTM_SETMCFONT", setFont, {L"Return: 0x00000000"}},
        {DTM_GETMCFONT, 0, 0, L"DTM_GETMCFONT", DefaultLines(0, 0), fontLines},
    });
    SYSTEMTIME readRange[2] = {};
    // The parent handle passes IsWindow and gets no suffix, while 0x1234 is not a window and gets
    // (invalid hwnd); -1 from DTM_SETMCCOLOR and FALSE from DTM_SETFORMATW are both shown as
    // errors.
    ExpectReturns(picker, {
        {DTM_GETRANGE, 0, At(range), GDTR_MIN | GDTR_MAX,
         {L"lpSysTime[0]: 2020-01-02 00:00:00s 0000ms", L"lpSysTime[1]: 2030-12-31 23:59:58s 0000ms"}},
        // Nothing valid was written: the record is not shown.
        {DTM_GETSYSTEMTIME, 0, At(&readRange), GDT_NONE, {L"Return: 0x00000001"}},
        {DTM_GETMCFONT, 0, 0, 0, {L"Error: No font returned"}},
        {DTM_SETMCCOLOR, 0, 0, -1, {L"Return: Error"}},
        {DTM_SETFORMATW, 0, 0, FALSE, {L"Return: Error"}},
        {DTM_GETMONTHCAL, 0, 0, LRESULT(Parent()), {L"Calendar control: " + HandleText(Parent(), false)}},
        {DTM_GETMONTHCAL, 0, 0, 0x1234, {L"Calendar control: 00001234 (invalid hwnd)"}},
    });
    // Unnamed values fall back to numbers or labels: flag 5 becomes invalid(5) and colour index 9
    // an unknown type; RGB(16, 32, 48) is 0x302010.
    ExpectDecoded(picker, {
        {DTM_SETSYSTEMTIME, GDT_NONE, 0, {L"flag: GDT_NONE"}},
        {DTM_SETSYSTEMTIME, 5, 0, {L"flag: invalid(5)"}},
        {DTM_SETFORMATA, 0, At("dd"), {L"lpszFormat: dd"}},
        {DTM_SETMCCOLOR, 9, RGB(16, 32, 48), {L"iColor: Unknown color type", L"color: 302010, RGB( 16, 32, 48 ) "}},
        {DTM_SETMCFONT, 0, FALSE, {L"fRedraw: false"}},
    });
    // The calendar font is reset to none before the font object is deleted, so the picker no
    // longer holds the handle when it goes.
    SendMessageW(picker, DTM_SETMCFONT, 0, FALSE);
    DeleteObject(font);
}

TEST_F(decoder_controls, Rebar) {
    HWND rebar = Control(REBARCLASSNAMEW, CCS_TOP);
    wchar_t tools[] = L"Tools", buffer[32] = {};
    // cbSize is the full structure size; the expected Struct Size line is built from sizeof, so it
    // matches whatever size the build uses.
    REBARBANDINFOW band = {sizeof band};
    band.fMask = RBBIM_TEXT | RBBIM_STYLE | RBBIM_ID | RBBIM_LPARAM;
    band.fStyle = RBBS_BREAK | RBBS_GRIPPERALWAYS;
    band.lpText = tools;
    band.wID = 7;
    band.lParam = 0x55;
    REBARBANDINFOW get = {sizeof get};
    get.fMask = RBBIM_TEXT | RBBIM_ID;
    get.lpText = buffer;
    get.cch = 32;
    std::wstring size = NumberLine(L"Struct Size", sizeof band);
    // Setting the parent before the rows makes the later RB_SETPARENT row return this same window
    // as its previous parent.
    SendMessageW(rebar, RB_SETPARENT, WPARAM(Parent()), 0);
    // The starting background colour is read before RB_SETBKCOLOR to build the previous-colour
    // line; the text colour is read the same way inside the row list, which is built before
    // ExpectSent sends any row.
    COLORREF oldBack = static_cast<COLORREF>(SendMessageW(rebar, RB_GETBKCOLOR, 0, 0));
    // Band ID 7 maps to index 0 while ID 9 finds none, shown as Band does not exist.
    // RB_GETBANDINFOW is sent with wID 0 and comes back with 7 and the text Tools.
    ExpectSent(rebar, {
        {RB_INSERTBANDW, WPARAM(-1), At(&band), L"RB_INSERTBANDW",
         {L"Band Index: -1", size, L"Mask: RBBIM_ID | RBBIM_LPARAM | RBBIM_STYLE | RBBIM_TEXT", L"wID: 7",
          L"lParam: 0x00000055", L"Text: Tools", L"fStyle: RBBS_BREAK | RBBS_GRIPPERALWAYS"},
         {L"Return: Success"}},
        {RB_GETBANDCOUNT, 0, 0, L"RB_GETBANDCOUNT", DefaultLines(0, 0), {L"Band count: 1"}},
        {RB_GETBANDINFOW, 0, At(&get), L"RB_GETBANDINFOW",
         {L"Band Index: 0", size, L"Mask: RBBIM_ID | RBBIM_TEXT", L"wID: 0", L"Text buffer: 32 characters"},
         {L"Band Index: 0", size, L"Mask: RBBIM_ID | RBBIM_TEXT", L"wID: 7", L"Text: Tools", L"Return: Success"}},
        {RB_IDTOINDEX, 7, 0, L"RB_IDTOINDEX", {L"Band ID: 7"}, {L"Band ID: 7", L"Band Index: 0"}},
        {RB_IDTOINDEX, 9, 0, L"RB_IDTOINDEX", {L"Band ID: 9"}, {L"Band ID: 9", L"Band does not exist"}},
        {RB_GETROWCOUNT, 0, 0, L"RB_GETROWCOUNT", DefaultLines(0, 0), {L"Row count: 1"}},
        {RB_SETBKCOLOR, 0, RGB(10, 20, 30), L"RB_SETBKCOLOR", {L"Background color: 10,20,30"},
         {RgbLine(L"Previous background color", oldBack)}},
        {RB_GETBKCOLOR, 0, 0, L"RB_GETBKCOLOR", DefaultLines(0, 0), {L"Background color: 10,20,30"}},
        {RB_SETTEXTCOLOR, 0, RGB(1, 2, 3), L"RB_SETTEXTCOLOR", {L"Text color: 1,2,3"},
         {RgbLine(L"Previous text color", static_cast<COLORREF>(SendMessageW(rebar, RB_GETTEXTCOLOR, 0, 0)))}},
        {RB_GETTEXTCOLOR, 0, 0, L"RB_GETTEXTCOLOR", DefaultLines(0, 0), {L"Text color: 1,2,3"}},
        {RB_SHOWBAND, 0, TRUE, L"RB_SHOWBAND", {L"Band Index: 0", L"Show: True"},
         {L"Band Index: 0", L"Return: Success"}},
        {RB_SETPARENT, WPARAM(Parent()), 0, L"RB_SETPARENT", {L"hwndParent: " + HandleText(Parent())},
         {L"Previous parent: " + HandleText(Parent())}},
    });
    // Rectangle and heights depend on the rebar's layout, so they are read directly first. The
    // second RB_DELETEBAND finds no band left at index 0 and fails.
    RECT bandRect = {}, expectedRect = {};
    SendMessageW(rebar, RB_GETRECT, 0, At(&expectedRect));
    LRESULT rowHeight = SendMessageW(rebar, RB_GETROWHEIGHT, 0, 0);
    LRESULT barHeight = SendMessageW(rebar, RB_GETBARHEIGHT, 0, 0);
    ExpectSent(rebar, {
        {RB_GETRECT, 0, At(&bandRect), L"RB_GETRECT", {L"Band Index: 0"},
         {L"Band Index: 0", RectText(L"RECT", expectedRect), L"Return: Success"}},
        {RB_GETROWHEIGHT, 0, 0, L"RB_GETROWHEIGHT", {L"Band Index: 0"},
         {L"Band Index: 0", NumberLine(L"Height", rowHeight)}},
        {RB_GETBARHEIGHT, 0, 0, L"RB_GETBARHEIGHT", DefaultLines(0, 0), {NumberLine(L"Height", barHeight)}},
        {RB_DELETEBAND, 0, 0, L"RB_DELETEBAND", {L"Band Index: 0"}, {L"Return: Success"}},
        {RB_DELETEBAND, 0, 0, L"RB_DELETEBAND", {L"Band Index: 0"}, {L"Return: Failed"}},
    });
    // Point, flags, band: flag 16 matches no RBHT name and is printed as a number, and each forced
    // result is the band index.
    RBHITTESTINFO grabber = {{3, 4}, RBHT_GRABBER, 2};
    RBHITTESTINFO odd = {{5, 6}, 16, -1};
    ExpectReturns(rebar, {
        {RB_HITTEST, 0, At(&grabber), 2, {L"Point: 3, 4", L"Band Index: 2", L"Flag: RBHT_GRABBER"}},
        {RB_HITTEST, 0, At(&odd), -1, {L"Point: 5, 6", L"Band Index: -1", L"Flag (unknown): 16"}},
        {RB_GETRECT, 3, 0, FALSE, {L"Band Index: 3", L"Return: Failed"}},
        {RB_GETBANDINFOW, 3, At(&get), FALSE, {L"Band Index: 3", L"Return: Failed"}},
    });
    // Each size field gets a distinct value, 1 to 8, so each expected line can be matched to its
    // member.
    char ansi[] = "Ansi";
    REBARBANDINFOA ansiBand = {sizeof ansiBand};
    ansiBand.fMask = RBBIM_TEXT | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE | RBBIM_HEADERSIZE | RBBIM_IMAGE;
    ansiBand.lpText = ansi;
    ansiBand.hwndChild = Parent();
    ansiBand.cxMinChild = 1, ansiBand.cyMinChild = 2, ansiBand.cyChild = 3, ansiBand.cyMaxChild = 4;
    ansiBand.cyIntegral = 5, ansiBand.cxIdeal = 6, ansiBand.cxHeader = 7, ansiBand.iImage = 8;
    ExpectDecoded(rebar, {
        {RB_SETBANDINFOA, 1, At(&ansiBand),
         {L"Band Index: 1", NumberLine(L"Struct Size", sizeof ansiBand),
          L"Mask: RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_HEADERSIZE | RBBIM_IDEALSIZE | RBBIM_IMAGE | RBBIM_TEXT",
          L"hwndChild: " + HandleText(Parent()), L"cxMinChild: 1", L"cyMinChild: 2", L"cyChild: 3",
          L"cyMaxChild: 4", L"cyIntegral: 5", L"cxIdeal: 6", L"cxHeader: 7", L"iImage: 8", L"Text: Ansi"}},
        {RB_HITTEST, 0, At(&grabber), {L"Point: 3, 4"}},
        {RB_SHOWBAND, 2, FALSE, {L"Band Index: 2", L"Show: False"}},
    });
}

TEST_F(decoder_controls, HotKey) {
    HWND hotKey = Control(HOTKEY_CLASSW);
    // The low byte of wParam is the virtual key and the next byte the HOTKEYF modifiers, so
    // MAKEWORD('K', HOTKEYF_CONTROL | HOTKEYF_ALT) decodes as K with ALT and CONTROL. A zero
    // hotkey is an unknown key with no modifiers, and reading it back gives No hotkey specified.
    ExpectSent(hotKey, {
        {HKM_SETHOTKEY, MAKEWORD('K', HOTKEYF_CONTROL | HOTKEYF_ALT), 0, L"HKM_SETHOTKEY",
         {L"Virtual Key: K", L"Modifiers: HOTKEYF_ALT | HOTKEYF_CONTROL"}, {L"Return: 0x00000000"}},
        {HKM_GETHOTKEY, 0, 0, L"HKM_GETHOTKEY", DefaultLines(0, 0),
         {L"Virtual Key: K", L"Modifiers: HOTKEYF_ALT | HOTKEYF_CONTROL"}},
        {HKM_SETRULES, HKCOMB_NONE, 0, L"HKM_SETRULES", DefaultLines(HKCOMB_NONE, 0), {L"Return: 0x00000000"}},
        {HKM_SETHOTKEY, 0, 0, L"HKM_SETHOTKEY", {L"Virtual Key: Unknown key (0)", L"Modifiers: None (0)"},
         {L"Return: 0x00000000"}},
        {HKM_GETHOTKEY, 0, 0, L"HKM_GETHOTKEY", DefaultLines(0, 0), {L"No hotkey specified"}},
    });
    // 0x1041 splits into key 0x41, shown as A, and modifier value 0x10, which matches no HOTKEYF
    // flag and is printed as None (16).
    ExpectDecoded(hotKey, {
        // Bits above the modifier byte stay with the modifiers.
        {HKM_SETHOTKEY, 0x1041, 0, {L"Virtual Key: A", L"Modifiers: None (16)"}},
        {HKM_SETHOTKEY, MAKEWORD('B', HOTKEYF_SHIFT | HOTKEYF_EXT), 0,
         {L"Virtual Key: B", L"Modifiers: HOTKEYF_EXT | HOTKEYF_SHIFT"}},
    });
}

TEST_F(decoder_controls, Tooltip) {
    HWND tip = PopupControl(TOOLTIPS_CLASSW, TTS_ALWAYSTIP);
    wchar_t hint[] = L"Hint", buffer[80] = {}, infoBuffer[80] = {};
    // The tool is keyed by its window and uID 5; the text and info structures name the same pair
    // so the control can find it, and their other zeroed fields show up in the TTM_GETTEXTW lines.
    TTTOOLINFOW tool = {sizeof tool, TTF_SUBCLASS, Parent(), 5, {1, 2, 30, 40}, nullptr, hint, 0x77};
    TTTOOLINFOW text = {sizeof text, 0, Parent(), 5, {}, nullptr, buffer, 0};
    TTTOOLINFOW info = {sizeof info, 0, Parent(), 5, {}, nullptr, infoBuffer, 0};
    std::wstring parent = L"hwnd: " + HandleText(Parent());
    Lines toolLines = {L"uFlags: TTF_SUBCLASS", parent, L"uID: 5", L"rect: 1, 2, 30, 40", L"hinst: 0x00000000",
                       L"lpszText: Hint", L"lParam: 0x00000077"};
    // Margins and maximum width are set by direct sends outside the checked rows, so the getters
    // have known values to read back.
    RECT margins = {1, 2, 3, 4}, readMargins = {};
    SendMessageW(tip, TTM_SETMARGIN, 0, At(&margins));
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 150);
    // TTM_GETTOOLINFOW fills info with the whole tool, so it decodes exactly as the added tool,
    // while TTM_GETTEXTW fills only the text. RGB(255, 255, 0) is 0x00ffff, printed as ffff; title
    // icon 7 has no name and prints in hex; after TTM_DELTOOLW the count is 0.
    ExpectSent(tip, {
        {TTM_ADDTOOLW, 0, At(&tool), L"TTM_ADDTOOLW", toolLines, {L"Return: Success"}},
        {TTM_GETTOOLCOUNT, 0, 0, L"TTM_GETTOOLCOUNT", DefaultLines(0, 0), {L"Tools: 1"}},
        {TTM_GETTEXTW, 80, At(&text), L"TTM_GETTEXTW", DefaultLines(80, At(&text)),
         {L"uFlags: 0", parent, L"uID: 5", L"rect: 0, 0, 0, 0", L"hinst: 0x00000000", L"lpszText: Hint",
          L"lParam: 0x00000000"}},
        {TTM_GETTOOLINFOW, 0, At(&info), L"TTM_GETTOOLINFOW", DefaultLines(0, At(&info)), toolLines},
        {TTM_GETMAXTIPWIDTH, 0, 0, L"TTM_GETMAXTIPWIDTH", DefaultLines(0, 0), {L"Width: 150"}},
        {TTM_GETMARGIN, 0, At(&readMargins), L"TTM_GETMARGIN", DefaultLines(0, At(&readMargins)),
         {L"Margins: 1, 2, 3, 4"}},
        {TTM_SETTIPBKCOLOR, RGB(255, 255, 0), 0, L"TTM_SETTIPBKCOLOR", {L"color: ffff, RGB( 255, 255, 0 ) "},
         {L"Return: 0x00000000"}},
        {TTM_GETTIPBKCOLOR, 0, 0, L"TTM_GETTIPBKCOLOR", DefaultLines(0, 0), {L"color: ffff, RGB( 255, 255, 0 ) "}},
        {TTM_SETDELAYTIME, TTDT_INITIAL, 300, L"TTM_SETDELAYTIME", {L"iType: TTDT_INITIAL", L"lTime: 300"},
         {L"Return: 0x00000000"}},
        {TTM_GETDELAYTIME, TTDT_INITIAL, 0, L"TTM_GETDELAYTIME", {L"dwDuration: TTDT_INITIAL "}, {L"Delay ms: 300"}},
        {TTM_ACTIVATE, TRUE, 0, L"TTM_ACTIVATE", {L"Activate: True"}, {L"Return: 0x00000000"}},
        {TTM_SETTITLEW, 7, At(L"Heads up"), L"TTM_SETTITLEW", {L"icon: 00000007", L"pszTitle: Heads up"},
         {L"Return: Success"}},
        {TTM_DELTOOLW, 0, At(&tool), L"TTM_DELTOOLW", toolLines, {L"Return: 0x00000000"}},
        {TTM_GETTOOLCOUNT, 0, 0, L"TTM_GETTOOLCOUNT", DefaultLines(0, 0), {L"Tools: 0"}},
    });
    // Results of 0 and the parent handle are named None and the window. The forced TTM_GETTEXTW
    // still shows Hint because the buffer keeps what the earlier sent request copied into it.
    POINT point = {5, 6};
    ExpectReturns(tip, {
        {TTM_WINDOWFROMPOINT, 0, At(&point), 0, {L"Window: None"}},
        {TTM_WINDOWFROMPOINT, 0, At(&point), LRESULT(Parent()), {L"Window: " + HandleText(Parent())}},
        {TTM_GETCURRENTTOOLW, 0, 0, FALSE, {L"Return: Failed"}},
        {TTM_GETTEXTW, 80, At(&text), 0, {L"uFlags: 0", parent, L"uID: 5", L"rect: 0, 0, 0, 0",
                                          L"hinst: 0x00000000", L"lpszText: Hint", L"lParam: 0x00000000"}},
    });
    char ansi[] = "Ansi";
    TTTOOLINFOA ansiTool = {sizeof ansiTool, TTF_IDISHWND | TTF_TRACK, Parent(), 3, {}, nullptr, ansi, 0};
    // Flag 0x40 is expected as the number 64 and a null text as None.
    TTTOOLINFOW oddFlags = {sizeof oddFlags, 0x40, nullptr, 1, {}, nullptr, nullptr, 0};
    TTTOOLINFOW callback = {sizeof callback, 0, nullptr, 1, {}, nullptr, LPSTR_TEXTCALLBACKW, 0};
    HINSTANCE module = GetModuleHandleW(nullptr);
    // MAKEINTRESOURCEW(101) in lpszText, with an hinst, is expected as a resource ID rather than
    // read as a string.
    TTTOOLINFOW resource = {sizeof resource, 0, nullptr, 1, {}, module, MAKEINTRESOURCEW(101), 0};
    Lines blank = {L"hwnd: 0x00000000", L"uID: 1", L"rect: 0, 0, 0, 0"};
    // Builds the lines shared by the three windowless tools: flags, then the null hwnd, uID 1 and
    // empty rect, then hinst, text and a zero lParam.
    auto with = [&](const wchar_t* flags, const std::wstring& hinst, const wchar_t* text) {
        Lines lines = {flags};
        lines.insert(lines.end(), blank.begin(), blank.end());
        lines.push_back(L"hinst: " + hinst);
        lines.push_back(text);
        lines.push_back(L"lParam: 0x00000000");
        return lines;
    };
    // Title icon 1 is named Info, while delay type 7 and the TTM_GETDELAYTIME wParam of 0 are
    // printed as hex numbers.
    ExpectDecoded(tip, {
        {TTM_ADDTOOLA, 0, At(&ansiTool),
         {L"uFlags: TTF_IDISHWND | TTF_TRACK", parent, L"uID: 3", L"rect: 0, 0, 0, 0", L"hinst: 0x00000000",
          L"lpszText: Ansi", L"lParam: 0x00000000"}},
        {TTM_ADDTOOLW, 0, At(&oddFlags), with(L"uFlags: 64", L"0x00000000", L"lpszText: None")},
        {TTM_ADDTOOLW, 0, At(&callback), with(L"uFlags: 0", L"0x00000000", L"lpszText: LPSTR_TEXTCALLBACK")},
        {TTM_ADDTOOLW, 0, At(&resource), with(L"uFlags: 0", HandleText(module), L"lpszText (resource ID): 101")},
        {TTM_SETTITLEA, 1, At("Ansi"), {L"icon: Info", L"pszTitle: Ansi"}},
        {TTM_SETWINDOWTHEME, 0, At(L"Explorer"), {L"theme: Explorer"}},
        {TTM_SETDELAYTIME, 7, 10, {L"iType: 00000007", L"lTime: 10"}},
        {TTM_GETDELAYTIME, 0, 0, {L"dwDuration: 00000000"}},
        {TTM_SETMAXTIPWIDTH, 0, 150, {L"Width: 150"}},
        {TTM_WINDOWFROMPOINT, 0, At(&point), {L"Point: 5,6"}},
        {TTM_POP, 0, 0, DefaultLines(0, 0)},
    });
}

TEST_F(decoder_controls, IpAddressAndAnimation) {
    HWND address = Control(WC_IPADDRESSW);
    DWORD read = 0;
    // MAKEIPADDRESS packs the four fields into one DWORD; IPM_GETADDRESS writes it to read and
    // returns the count of non-blank fields, 4. MAKEIPRANGE(10, 200) limits field 0, named in
    // wParam, and after IPM_CLEARADDRESS the control reports blank.
    ExpectSent(address, {
        {IPM_SETADDRESS, 0, LPARAM(MAKEIPADDRESS(192, 168, 1, 20)), L"IPM_SETADDRESS", {L"IP Address: 192.168.1.20"},
         {L"Return: 0x00000001"}},
        {IPM_GETADDRESS, 0, At(&read), L"IPM_GETADDRESS", DefaultLines(0, At(&read)),
         {L"IP Address: 192.168.1.20", L"Non-blank fields: 4"}},
        {IPM_ISBLANK, 0, 0, L"IPM_ISBLANK", DefaultLines(0, 0), {L"Blank: No"}},
        {IPM_SETRANGE, 0, MAKEIPRANGE(10, 200), L"IPM_SETRANGE", {L"Field: 0", L"Range: 10 to 200"},
         {L"Return: Success"}},
        {IPM_CLEARADDRESS, 0, 0, L"IPM_CLEARADDRESS", DefaultLines(0, 0), {L"Return: 0x00000001"}},
        {IPM_ISBLANK, 0, 0, L"IPM_ISBLANK", DefaultLines(0, 0), {L"Blank: Yes"}},
    });
    ExpectDecoded(address, {{IPM_SETFOCUS, 3, 0, {L"Field: 3"}}});
    HWND animation = Control(ANIMATE_CLASSW);
    // Opening a file that does not exist is expected to fail and be shown as Failed.
    ExpectSent(animation, {
        {ACM_OPENW, 0, At(L"missing.avi"), L"ACM_OPENW", {L"Name: missing.avi", L"hInstance: 0"}, {L"Failed"}},
    });
    // An lParam of 5 is shown as a resource ID rather than read as a name; ACM_PLAY's -1 repeat
    // count and 0xFFFF in the high word, printed as 65535, are split from wParam and lParam.
    ExpectDecoded(animation, {
        {ACM_OPENA, 0, 5, {L"Resource ID: 5", L"hInstance: 0"}},
        {ACM_OPENA, 0, At("clip.avi"), {L"Name: clip.avi", L"hInstance: 0"}},
        {ACM_PLAY, WPARAM(-1), MAKELPARAM(0, 0xFFFF), {L"From: 0", L"To: 65535", L"Repeat: -1"}},
    });
    ExpectReturns(animation, {{ACM_STOP, 0, 0, TRUE, {L"Succeeded"}}});
}
// clang-format on

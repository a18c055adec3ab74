// The tooltip family. Its rows are plain names; the messages with
// lines of their own have their handlers in the second table.
#include <windows.h>
#include <commctrl.h>
#include "ClassDecoders.h"
#include "ControlLines.h"
#include "HookedDecoder.h"
#include "DiagLog.h"
#include "SeenMessageNumbers.h"
#include "NameTable.h"

namespace {
// clang-format off
const MessageEntry kTooltipMessages[] = {
    {0x0401, kGroupTableRow, kFamilyTooltip, L"TTM_ACTIVATE", nullptr, nullptr},
    {0x0403, kGroupTableRow, kFamilyTooltip, L"TTM_SETDELAYTIME", nullptr, nullptr},
    {0x0404, kGroupTableRow, kFamilyTooltip, L"TTM_ADDTOOLA", nullptr, nullptr},
    {0x0432, kGroupTableRow, kFamilyTooltip, L"TTM_ADDTOOLW", nullptr, nullptr},
    {0x0405, kGroupTableRow, kFamilyTooltip, L"TTM_DELTOOLA", nullptr, nullptr},
    {0x0433, kGroupTableRow, kFamilyTooltip, L"TTM_DELTOOLW", nullptr, nullptr},
    {0x0406, kGroupTableRow, kFamilyTooltip, L"TTM_NEWTOOLRECTA", nullptr, nullptr},
    {0x0434, kGroupTableRow, kFamilyTooltip, L"TTM_NEWTOOLRECTW", nullptr, nullptr},
    {0x0407, kGroupTableRow, kFamilyTooltip, L"TTM_RELAYEVENT", nullptr, nullptr},
    {0x0408, kGroupTableRow, kFamilyTooltip, L"TTM_GETTOOLINFOA", nullptr, nullptr},
    {0x0435, kGroupTableRow, kFamilyTooltip, L"TTM_GETTOOLINFOW", nullptr, nullptr},
    {0x0409, kGroupTableRow, kFamilyTooltip, L"TTM_SETTOOLINFOA", nullptr, nullptr},
    {0x0436, kGroupTableRow, kFamilyTooltip, L"TTM_SETTOOLINFOW", nullptr, nullptr},
    {0x040a, kGroupTableRow, kFamilyTooltip, L"TTM_HITTESTA", nullptr, nullptr},
    {0x0437, kGroupTableRow, kFamilyTooltip, L"TTM_HITTESTW", nullptr, nullptr},
    {0x040b, kGroupTableRow, kFamilyTooltip, L"TTM_GETTEXTA", nullptr, nullptr},
    {0x0438, kGroupTableRow, kFamilyTooltip, L"TTM_GETTEXTW", nullptr, nullptr},
    {0x040c, kGroupTableRow, kFamilyTooltip, L"TTM_UPDATETIPTEXTA", nullptr, nullptr},
    {0x0439, kGroupTableRow, kFamilyTooltip, L"TTM_UPDATETIPTEXTW", nullptr, nullptr},
    {0x040d, kGroupTableRow, kFamilyTooltip, L"TTM_GETTOOLCOUNT", nullptr, nullptr},
    {0x040e, kGroupTableRow, kFamilyTooltip, L"TTM_ENUMTOOLSA", nullptr, nullptr},
    {0x043a, kGroupTableRow, kFamilyTooltip, L"TTM_ENUMTOOLSW", nullptr, nullptr},
    {0x040f, kGroupTableRow, kFamilyTooltip, L"TTM_GETCURRENTTOOLA", nullptr, nullptr},
    {0x043b, kGroupTableRow, kFamilyTooltip, L"TTM_GETCURRENTTOOLW", nullptr, nullptr},
    {0x0410, kGroupTableRow, kFamilyTooltip, L"TTM_WINDOWFROMPOINT", nullptr, nullptr},
    {0x0411, kGroupTableRow, kFamilyTooltip, L"TTM_TRACKACTIVATE", nullptr, nullptr},
    {0x0412, kGroupTableRow, kFamilyTooltip, L"TTM_TRACKPOSITION", nullptr, nullptr},
    {0x0413, kGroupTableRow, kFamilyTooltip, L"TTM_SETTIPBKCOLOR", nullptr, nullptr},
    {0x0414, kGroupTableRow, kFamilyTooltip, L"TTM_SETTIPTEXTCOLOR", nullptr, nullptr},
    {0x0415, kGroupTableRow, kFamilyTooltip, L"TTM_GETDELAYTIME", nullptr, nullptr},
    {0x0416, kGroupTableRow, kFamilyTooltip, L"TTM_GETTIPBKCOLOR", nullptr, nullptr},
    {0x0417, kGroupTableRow, kFamilyTooltip, L"TTM_GETTIPTEXTCOLOR", nullptr, nullptr},
    {0x0418, kGroupTableRow, kFamilyTooltip, L"TTM_SETMAXTIPWIDTH", nullptr, nullptr},
    {0x0419, kGroupTableRow, kFamilyTooltip, L"TTM_GETMAXTIPWIDTH", nullptr, nullptr},
    {0x041a, kGroupTableRow, kFamilyTooltip, L"TTM_SETMARGIN", nullptr, nullptr},
    {0x041b, kGroupTableRow, kFamilyTooltip, L"TTM_GETMARGIN", nullptr, nullptr},
    {0x041c, kGroupTableRow, kFamilyTooltip, L"TTM_POP", nullptr, nullptr},
    {0x041d, kGroupTableRow, kFamilyTooltip, L"TTM_UPDATE", nullptr, nullptr},
    {0x0421, kGroupTableRow, kFamilyTooltip, L"TTM_SETTITLEW", nullptr, nullptr},
    {0x0420, kGroupTableRow, kFamilyTooltip, L"TTM_SETTITLEA", nullptr, nullptr},
    {0x200b, kGroupTableRow, kFamilyTooltip, L"TTM_SETWINDOWTHEME", nullptr, nullptr},
};
// clang-format on

// The text buffer a caller hands to TTM_GETTEXT holds this many characters
// when the caller does not say; the tool texts the control copies out are
// no longer than the second figure.
constexpr int kGetTextUnits = 80;
// Used for the TTM_GETTOOLINFO and TTM_GETCURRENTTOOL results, whose record carries no buffer size
// of its own.
constexpr int kToolTextUnits = 1024;

// TTTOOLINFOA and TTTOOLINFOW differ only in the type of lpszText.
void AddToolInfoLines(DecodedMessage& message, bool wide, ItemText text, int bufferUnits) {
    static const FlagName kFlags[] = {{TTF_ABSOLUTE, L"TTF_ABSOLUTE"},     {TTF_CENTERTIP, L"TTF_CENTERTIP"},
                                      {TTF_IDISHWND, L"TTF_IDISHWND"},     {TTF_PARSELINKS, L"TTF_PARSELINKS"},
                                      {TTF_RTLREADING, L"TTF_RTLREADING"}, {TTF_SUBCLASS, L"TTF_SUBCLASS"},
                                      {TTF_TRACK, L"TTF_TRACK"},           {TTF_TRANSPARENT, L"TTF_TRANSPARENT"},
                                      {TTF_DI_SETITEM, L"TTF_DI_SETITEM"}};
    TTTOOLINFOW tool;
    // ReadSizedRecord gives the record's size, or zero on failure. The size later decides which
    // trailing fields the caller's version of the record actually holds.
    UINT size = ReadSizedRecord(message, message.lParam, tool, L"TOOLINFO");
    if (!size) return;
    WString flags = JoinFlagNames(tool.uFlags, kFlags);
    // When no TTF_ name applies, the raw number is shown so the line is never empty; e.g. uFlags 0
    // shows as "uFlags: 0".
    if (flags.IsEmpty()) flags = WString::Formatted(L"%u", tool.uFlags);
    message.AddLine(L"uFlags: " + flags);
    message.AddFormattedLine(L"hwnd: 0x%08x", HandleBits(tool.hwnd));
    // uId is pointer-sized and may hold a window handle under TTF_IDISHWND, but it is printed as
    // an int here.
    message.AddFormattedLine(L"uID: %d", static_cast<int>(tool.uId));
    AddRectLine(message, L"rect", tool.rect);
    message.AddFormattedLine(L"hinst: 0x%08x", HandleBits(tool.hinst));
    ULONG_PTR address = reinterpret_cast<ULONG_PTR>(tool.lpszText);
    // A record too short to reach lpszText, or a null pointer, shows None before anything else
    // looks at the pointer.
    if (!RECORD_HOLDS(size, TTTOOLINFOW, lpszText) || !address) {
        message.AddLine(L"lpszText: None");
    } else if (tool.lpszText == LPSTR_TEXTCALLBACKW) {
        message.AddLine(L"lpszText: LPSTR_TEXTCALLBACK");
    } else if (tool.hinst && IS_INTRESOURCE(address)) {
        message.AddFormattedLine(L"lpszText (resource ID): %d", static_cast<int>(address));
    } else {
        // Anything else is read as text. bufferUnits is 0 on the call side and a unit count on the
        // result side.
        AddItemTextLine(message, L"lpszText", address, wide, text, bufferUnits);
    }
    // The first version of the record ends before lParam.
    if (RECORD_HOLDS(size, TTTOOLINFOW, lParam)) message.AddFormattedLine(L"lParam: 0x%08I64x", Hex64(tool.lParam));
}

// On the call side the caller's own text is given, and no buffer size is passed.
void DecodeToolA(DecodedMessage& message) { AddToolInfoLines(message, false, ItemText::Given, 0); }
void DecodeToolW(DecodedMessage& message) { AddToolInfoLines(message, true, ItemText::Given, 0); }
// After TTM_GETTOOLINFO the text has been copied into the caller's buffer, so it is read with
// kToolTextUnits as the buffer size.
void ReturnToolA(DecodedMessage& message, LRESULT) {
    AddToolInfoLines(message, false, ItemText::Received, kToolTextUnits);
}
void ReturnToolW(DecodedMessage& message, LRESULT) {
    AddToolInfoLines(message, true, ItemText::Received, kToolTextUnits);
}

// wParam gives the buffer size in characters. Zero, or a value at or above kMostControlTextUnits,
// falls back to kGetTextUnits; e.g. wParam 0 gives 80 and wParam 40 gives 40.
int GetTextUnits(const DecodedMessage& message) {
    return message.wParam && message.wParam < kMostControlTextUnits ? WInt(message) : kGetTextUnits;
}

// The result is ignored; the record at lParam is read back with the text it received.
void ReturnGetTextA(DecodedMessage& message, LRESULT) {
    AddToolInfoLines(message, false, ItemText::Received, GetTextUnits(message));
}
void ReturnGetTextW(DecodedMessage& message, LRESULT) {
    AddToolInfoLines(message, true, ItemText::Received, GetTextUnits(message));
}

// lParam may be null to ask only whether a current tool exists, so the record is read only when a
// pointer was given. The success line follows either way.
void ReturnCurrentTool(DecodedMessage& message, LRESULT result, bool wide) {
    if (message.lParam) AddToolInfoLines(message, wide, ItemText::Received, kToolTextUnits);
    message.AddResultLine(result != 0);
}
void ReturnCurrentToolA(DecodedMessage& message, LRESULT result) { ReturnCurrentTool(message, result, false); }
void ReturnCurrentToolW(DecodedMessage& message, LRESULT result) { ReturnCurrentTool(message, result, true); }

void ReturnSuccess(DecodedMessage& message, LRESULT result) { message.AddResultLine(result != 0); }

// A nonzero wParam activates the tooltip and zero deactivates it.
void DecodeActivate(DecodedMessage& message) { message.AddTrueFalseLine(L"Activate", message.wParam != 0); }

void DecodeSetDelayTime(DecodedMessage& message) {
    static const ValueName kTypes[] = {{TTDT_AUTOMATIC, L"iType: TTDT_AUTOMATIC"},
                                       {TTDT_RESHOW, L"iType: TTDT_RESHOW"},
                                       {TTDT_AUTOPOP, L"iType: TTDT_AUTOPOP"},
                                       {TTDT_INITIAL, L"iType: TTDT_INITIAL"}};
    // wParam picks which delay lTime sets; a value not in the table falls back to the hex format
    // string.
    AddValueLineOrHex(message, message.wParam, kTypes, L"iType: %08I64x");
    message.AddFormattedLine(L"lTime: %d", LInt(message));
}

void ReturnToolCount(DecodedMessage& message, LRESULT result) { message.AddFormattedLine(L"Tools: %d", RInt(result)); }

void DecodeWindowFromPoint(DecodedMessage& message) {
    // lParam points at a POINT; a failed read writes no point line.
    POINT point;
    if (message.ReadParam(message.lParam, point, L"POINT")) message.AddFormattedLine(L"Point: %d,%d", point.x, point.y);
}

void ReturnWindowFromPoint(DecodedMessage& message, LRESULT result) {
    // A zero handle is named None instead of being printed as a hex value.
    if (result == 0) {
        message.AddLine(L"Window: None");
    } else {
        message.AddFormattedLine(L"Window: 0x%08x", HandleBits(reinterpret_cast<HWND>(result)));
    }
}

// The colour arrives in wParam when it is set and as the result when it is got, so the two
// handlers share one line shape.
void DecodeSetColour(DecodedMessage& message) {
    AddColourLine(message, L"color", static_cast<COLORREF>(message.wParam));
}
void ReturnGetColour(DecodedMessage& message, LRESULT result) {
    AddColourLine(message, L"color", static_cast<COLORREF>(result));
}

void DecodeGetDelayTime(DecodedMessage& message) {
    static const ValueName kDurations[] = {{TTDT_RESHOW, L"dwDuration: TTDT_RESHOW "},
                                           {TTDT_AUTOPOP, L"dwDuration: TTDT_AUTOPOP "},
                                           {TTDT_INITIAL, L"dwDuration: TTDT_INITIAL "}};
    // Unlike the set table, this one has no TTDT_AUTOMATIC entry; that value and any other
    // unlisted one print in hex.
    AddValueLineOrHex(message, message.wParam, kDurations, L"dwDuration: %08I64x");
}

void ReturnDelayTime(DecodedMessage& message, LRESULT result) {
    // The result is the requested delay in milliseconds.
    message.AddFormattedLine(L"Delay ms: %d", RInt(result));
}

void DecodeSetMaxWidth(DecodedMessage& message) { message.AddFormattedLine(L"Width: %d", LInt(message)); }
void ReturnMaxWidth(DecodedMessage& message, LRESULT result) { message.AddFormattedLine(L"Width: %d", RInt(result)); }

// The result is ignored; AddRectLineAt writes the margins line from the message.
void ReturnGetMargin(DecodedMessage& message, LRESULT) { AddRectLineAt(message, L"Margins"); }

void DecodeSetTitle(DecodedMessage& message, bool wide) {
    static const ValueName kIcons[] = {
        {0, L"icon: None"}, {1, L"icon: Info"}, {2, L"icon: Warning"}, {3, L"icon: Error"}};
    // Icon values 0 to 3 are named by the table; any other value, such as an icon handle, prints
    // in hex.
    AddValueLineOrHex(message, message.wParam, kIcons, L"icon: %08I64x");
    // lParam is the title text, read as 8-bit or wide according to the form.
    AddTextLine(message, L"pszTitle", message.lParam, wide);
}

void DecodeSetTitleA(DecodedMessage& message) { DecodeSetTitle(message, false); }
void DecodeSetTitleW(DecodedMessage& message) { DecodeSetTitle(message, true); }

// The theme name is read as wide text for every caller, since the message has only the one form.
void DecodeSetTheme(DecodedMessage& message) { AddTextLine(message, L"theme", message.lParam, true); }

// clang-format off
const SpecialHandler kTooltipHandlers[] = {
    {TTM_ACTIVATE, DecodeActivate, nullptr},
    {TTM_SETDELAYTIME, DecodeSetDelayTime, nullptr},
    {TTM_ADDTOOLA, DecodeToolA, ReturnSuccess},
    {TTM_ADDTOOLW, DecodeToolW, ReturnSuccess},
    {TTM_DELTOOLA, DecodeToolA, nullptr},
    {TTM_DELTOOLW, DecodeToolW, nullptr},
    {TTM_NEWTOOLRECTA, DecodeToolA, nullptr},
    {TTM_NEWTOOLRECTW, DecodeToolW, nullptr},
    {TTM_SETTOOLINFOA, DecodeToolA, nullptr},
    {TTM_SETTOOLINFOW, DecodeToolW, nullptr},
    {TTM_UPDATETIPTEXTA, DecodeToolA, nullptr},
    {TTM_UPDATETIPTEXTW, DecodeToolW, nullptr},
    {TTM_GETTOOLINFOA, nullptr, ReturnToolA},
    {TTM_GETTOOLINFOW, nullptr, ReturnToolW},
    {TTM_GETTEXTA, nullptr, ReturnGetTextA},
    {TTM_GETTEXTW, nullptr, ReturnGetTextW},
    {TTM_GETCURRENTTOOLA, nullptr, ReturnCurrentToolA},
    {TTM_GETCURRENTTOOLW, nullptr, ReturnCurrentToolW},
    {TTM_GETTOOLCOUNT, nullptr, ReturnToolCount},
    {TTM_WINDOWFROMPOINT, DecodeWindowFromPoint, ReturnWindowFromPoint},
    {TTM_SETTIPBKCOLOR, DecodeSetColour, nullptr},
    {TTM_SETTIPTEXTCOLOR, DecodeSetColour, nullptr},
    {TTM_GETTIPBKCOLOR, nullptr, ReturnGetColour},
    {TTM_GETTIPTEXTCOLOR, nullptr, ReturnGetColour},
    {TTM_GETDELAYTIME, DecodeGetDelayTime, ReturnDelayTime},
    {TTM_SETMAXTIPWIDTH, DecodeSetMaxWidth, nullptr},
    {TTM_GETMAXTIPWIDTH, nullptr, ReturnMaxWidth},
    {TTM_GETMARGIN, nullptr, ReturnGetMargin},
    {TTM_SETTITLEA, DecodeSetTitleA, ReturnSuccess},
    {TTM_SETTITLEW, DecodeSetTitleW, ReturnSuccess},
    {TTM_SETWINDOWTHEME, DecodeSetTheme, nullptr},
};
// clang-format on

// Each message number a tooltip receives is also written to the diagnostic
// log, once per process, whatever is decoded after.
SeenMessageNumbers g_tooltipLogged;  // zero in the image

// Adds logging in front of the hooked dispatch; the only step it overrides is DecodeSpecial.
class TooltipDecoder : public HookedDecoder {
public:
    // The handler count is worked out here from the array size, because this decoder is built
    // without MakeHookedDecoder.
    TooltipDecoder()
        : HookedDecoder(kTooltipMessages, CountRows(kTooltipMessages), L"Tooltip", kTooltipHandlers,
                        static_cast<int>(sizeof kTooltipHandlers / sizeof kTooltipHandlers[0])) {}

    // The log step comes first and does not change the return value, which is passed through from
    // the base class.
    bool DecodeSpecial(DecodedMessage& message) override {
        if (g_tooltipLogged.FirstTime(message.message)) DiagLog(L"%d\n", static_cast<int>(message.message));
        return HookedDecoder::DecodeSpecial(message);
    }
};
}  // namespace

// Each call builds a new TooltipDecoder, but every instance shares the one global set of logged
// numbers.
MessageTypeDecoder* CreateTooltipDecoder() { return new TooltipDecoder; }

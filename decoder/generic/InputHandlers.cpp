/*
 * Decodes keyboard, dialog-code, timer and scroll messages from wParam and lParam alone, with no
 * reads through pointers. Dialog codes are flags joined into the return line. Scroll requests are
 * single values, and an unnamed request writes no line.
 */
#include "GenericHandlers.h"
#include "HandlerLines.h"
#include "NameTables.h"

namespace {
// DLGC_WANTMESSAGE shares its bit with DLGC_WANTALLKEYS: both are listed.
const FlagName kDialogCodes[] = {
    {DLGC_BUTTON, L"DLGC_BUTTON"},           {DLGC_DEFPUSHBUTTON, L"DLGC_DEFPUSHBUTTON"},
    {DLGC_HASSETSEL, L"DLGC_HASSETSEL"},     {DLGC_RADIOBUTTON, L"DLGC_RADIOBUTTON"},
    {DLGC_STATIC, L"DLGC_STATIC"},           {DLGC_UNDEFPUSHBUTTON, L"DLGC_UNDEFPUSHBUTTON"},
    {DLGC_WANTALLKEYS, L"DLGC_WANTALLKEYS"}, {DLGC_WANTARROWS, L"DLGC_WANTARROWS"},
    {DLGC_WANTCHARS, L"DLGC_WANTCHARS"},     {DLGC_WANTMESSAGE, L"DLGC_WANTMESSAGE"},
    {DLGC_WANTTAB, L"DLGC_WANTTAB"},
};

const ValueName kScrollRequests[] = {
    {SB_LINEUP, L"Request: SB_LINEUP"},         {SB_LINEDOWN, L"Request: SB_LINEDOWN"},
    {SB_PAGEUP, L"Request: SB_PAGEUP"},         {SB_PAGEDOWN, L"Request: SB_PAGEDOWN"},
    {SB_THUMBPOSITION, L"Request: SB_THUMBPOSITION"}, {SB_THUMBTRACK, L"Request: SB_THUMBTRACK"},
    {SB_TOP, L"Request: SB_TOP"},               {SB_BOTTOM, L"Request: SB_BOTTOM"},
    {SB_ENDSCROLL, L"Request: SB_ENDSCROLL"},
};
}  // namespace

// wParam is the virtual-key code, and the shared helper names it.
void DecodeKey(DecodedMessage& message) { VirtualKeyLine(message, static_cast<UINT>(message.wParam)); }

void DecodeGetDlgCode(DecodedMessage& message) {
    // The line shows only whether a message pointer was passed; the MSG it points to is not read.
    message.AddLine(message.lParam ? L"message: passed" : L"message: null");
}

void ReturnGetDlgCode(DecodedMessage& message, LRESULT result) {
    // A result with none of the listed bits writes no line.
    AddFlagsLineIfAny(message, L"Return", result, kDialogCodes);
}

void DecodeTimer(DecodedMessage& message) {
    message.AddFormattedLine(L"ID: %d", static_cast<int>(message.wParam));
    message.AddFormattedLine(L"Callback: 0x%08I64x", Hex64(message.lParam));
}

void DecodeScroll(DecodedMessage& message) {
    AddValueLine(message, LOWORD(message.wParam), kScrollRequests);
    // HIWORD is unsigned, so the position shows as 0 to 65535.
    message.AddFormattedLine(L"Position: %d", HIWORD(message.wParam));
    // A zero lParam means the window's own standard scroll bar rather than a scroll bar control.
    if (message.lParam == 0) {
        message.AddLine(L"Scrollbar Handle: None, window");
    } else {
        message.AddFormattedLine(L"Scrollbar Handle: %08I64x", Hex64(message.lParam));
    }
}

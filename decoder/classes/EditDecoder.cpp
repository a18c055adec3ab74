// The edit and rich edit family. Its rows are plain names; the messages with
// lines of their own have their handlers in the second table.
#include <windows.h>
#include <commctrl.h>
#include "ClassDecoders.h"
#include "ControlLines.h"
#include "HookedDecoder.h"

namespace {
// clang-format off
const MessageEntry kEditMessages[] = {
    {0x00b0, kGroupTableRow, kFamilyEdit, L"EM_GETSEL", nullptr, nullptr},
    {0x00b1, kGroupTableRow, kFamilyEdit, L"EM_SETSEL", nullptr, nullptr},
    {0x00b2, kGroupTableRow, kFamilyEdit, L"EM_GETRECT", nullptr, nullptr},
    {0x00b3, kGroupTableRow, kFamilyEdit, L"EM_SETRECT", nullptr, nullptr},
    {0x00b4, kGroupTableRow, kFamilyEdit, L"EM_SETRECTNP", nullptr, nullptr},
    {0x00b5, kGroupTableRow, kFamilyEdit, L"EM_SCROLL", nullptr, nullptr},
    {0x00b6, kGroupTableRow, kFamilyEdit, L"EM_LINESCROLL", nullptr, nullptr},
    {0x00b7, kGroupTableRow, kFamilyEdit, L"EM_SCROLLCARET", nullptr, nullptr},
    {0x00b8, kGroupTableRow, kFamilyEdit, L"EM_GETMODIFY", nullptr, nullptr},
    {0x00b9, kGroupTableRow, kFamilyEdit, L"EM_SETMODIFY", nullptr, nullptr},
    {0x00ba, kGroupTableRow, kFamilyEdit, L"EM_GETLINECOUNT", nullptr, nullptr},
    {0x00bb, kGroupTableRow, kFamilyEdit, L"EM_LINEINDEX", nullptr, nullptr},
    {0x00bc, kGroupTableRow, kFamilyEdit, L"EM_SETHANDLE", nullptr, nullptr},
    {0x00bd, kGroupTableRow, kFamilyEdit, L"EM_GETHANDLE", nullptr, nullptr},
    {0x00be, kGroupTableRow, kFamilyEdit, L"EM_GETTHUMB", nullptr, nullptr},
    {0x00c1, kGroupTableRow, kFamilyEdit, L"EM_LINELENGTH", nullptr, nullptr},
    {0x00c2, kGroupTableRow, kFamilyEdit, L"EM_REPLACESEL", nullptr, nullptr},
    {0x00c4, kGroupTableRow, kFamilyEdit, L"EM_GETLINE", nullptr, nullptr},
    {0x00c5, kGroupTableRow, kFamilyEdit, L"EM_SETLIMITTEXT", nullptr, nullptr},
    {0x00c6, kGroupTableRow, kFamilyEdit, L"EM_CANUNDO", nullptr, nullptr},
    {0x00c7, kGroupTableRow, kFamilyEdit, L"EM_UNDO", nullptr, nullptr},
    {0x00c8, kGroupTableRow, kFamilyEdit, L"EM_FMTLINES", nullptr, nullptr},
    {0x00c9, kGroupTableRow, kFamilyEdit, L"EM_LINEFROMCHAR", nullptr, nullptr},
    {0x00cb, kGroupTableRow, kFamilyEdit, L"EM_SETTABSTOPS", nullptr, nullptr},
    {0x00cc, kGroupTableRow, kFamilyEdit, L"EM_SETPASSWORDCHAR", nullptr, nullptr},
    {0x00cd, kGroupTableRow, kFamilyEdit, L"EM_EMPTYUNDOBUFFER", nullptr, nullptr},
    {0x00ce, kGroupTableRow, kFamilyEdit, L"EM_GETFIRSTVISIBLELINE", nullptr, nullptr},
    {0x00cf, kGroupTableRow, kFamilyEdit, L"EM_SETREADONLY", nullptr, nullptr},
    {0x00d0, kGroupTableRow, kFamilyEdit, L"EM_SETWORDBREAKPROC", nullptr, nullptr},
    {0x00d1, kGroupTableRow, kFamilyEdit, L"EM_GETWORDBREAKPROC", nullptr, nullptr},
    {0x00d2, kGroupTableRow, kFamilyEdit, L"EM_GETPASSWORDCHAR", nullptr, nullptr},
    {0x00d3, kGroupTableRow, kFamilyEdit, L"EM_SETMARGINS", nullptr, nullptr},
    {0x00d4, kGroupTableRow, kFamilyEdit, L"EM_GETMARGINS", nullptr, nullptr},
    {0x00d5, kGroupTableRow, kFamilyEdit, L"EM_GETLIMITTEXT", nullptr, nullptr},
    {0x00d6, kGroupTableRow, kFamilyEdit, L"EM_POSFROMCHAR", nullptr, nullptr},
    {0x00d7, kGroupTableRow, kFamilyEdit, L"EM_CHARFROMPOS", nullptr, nullptr},
    {0x00d8, kGroupTableRow, kFamilyEdit, L"EM_SETIMESTATUS", nullptr, nullptr},
    {0x00d9, kGroupTableRow, kFamilyEdit, L"EM_GETIMESTATUS", nullptr, nullptr},
    {0x0432, kGroupTableRow, kFamilyEdit, L"EM_CANPASTE", nullptr, nullptr},
    {0x0433, kGroupTableRow, kFamilyEdit, L"EM_DISPLAYBAND", nullptr, nullptr},
    {0x0434, kGroupTableRow, kFamilyEdit, L"EM_EXGETSEL", nullptr, nullptr},
    {0x0435, kGroupTableRow, kFamilyEdit, L"EM_EXLIMITTEXT", nullptr, nullptr},
    {0x0436, kGroupTableRow, kFamilyEdit, L"EM_EXLINEFROMCHAR", nullptr, nullptr},
    {0x0437, kGroupTableRow, kFamilyEdit, L"EM_EXSETSEL", nullptr, nullptr},
    {0x0438, kGroupTableRow, kFamilyEdit, L"EM_FINDTEXT", nullptr, nullptr},
    {0x0439, kGroupTableRow, kFamilyEdit, L"EM_FORMATRANGE", nullptr, nullptr},
    {0x043a, kGroupTableRow, kFamilyEdit, L"EM_GETCHARFORMAT", nullptr, nullptr},
    {0x043b, kGroupTableRow, kFamilyEdit, L"EM_GETEVENTMASK", nullptr, nullptr},
    {0x043c, kGroupTableRow, kFamilyEdit, L"EM_GETOLEINTERFACE", nullptr, nullptr},
    {0x043d, kGroupTableRow, kFamilyEdit, L"EM_GETPARAFORMAT", nullptr, nullptr},
    {0x043e, kGroupTableRow, kFamilyEdit, L"EM_GETSELTEXT", nullptr, nullptr},
    {0x043f, kGroupTableRow, kFamilyEdit, L"EM_HIDESELECTION", nullptr, nullptr},
    {0x0440, kGroupTableRow, kFamilyEdit, L"EM_PASTESPECIAL", nullptr, nullptr},
    {0x0441, kGroupTableRow, kFamilyEdit, L"EM_REQUESTRESIZE", nullptr, nullptr},
    {0x0442, kGroupTableRow, kFamilyEdit, L"EM_SELECTIONTYPE", nullptr, nullptr},
    {0x0443, kGroupTableRow, kFamilyEdit, L"EM_SETBKGNDCOLOR", nullptr, nullptr},
    {0x0444, kGroupTableRow, kFamilyEdit, L"EM_SETCHARFORMAT", nullptr, nullptr},
    {0x0445, kGroupTableRow, kFamilyEdit, L"EM_SETEVENTMASK", nullptr, nullptr},
    {0x0446, kGroupTableRow, kFamilyEdit, L"EM_SETOLECALLBACK", nullptr, nullptr},
    {0x0447, kGroupTableRow, kFamilyEdit, L"EM_SETPARAFORMAT", nullptr, nullptr},
    {0x0448, kGroupTableRow, kFamilyEdit, L"EM_SETTARGETDEVICE", nullptr, nullptr},
    {0x0449, kGroupTableRow, kFamilyEdit, L"EM_STREAMIN", nullptr, nullptr},
    {0x044a, kGroupTableRow, kFamilyEdit, L"EM_STREAMOUT", nullptr, nullptr},
    {0x044b, kGroupTableRow, kFamilyEdit, L"EM_GETTEXTRANGE", nullptr, nullptr},
    {0x044c, kGroupTableRow, kFamilyEdit, L"EM_FINDWORDBREAK", nullptr, nullptr},
    {0x044d, kGroupTableRow, kFamilyEdit, L"EM_SETOPTIONS", nullptr, nullptr},
    {0x044e, kGroupTableRow, kFamilyEdit, L"EM_GETOPTIONS", nullptr, nullptr},
    {0x044f, kGroupTableRow, kFamilyEdit, L"EM_FINDTEXTEX", nullptr, nullptr},
    {0x0450, kGroupTableRow, kFamilyEdit, L"EM_GETWORDBREAKPROCEX", nullptr, nullptr},
    {0x0451, kGroupTableRow, kFamilyEdit, L"EM_SETWORDBREAKPROCEX", nullptr, nullptr},
    {0x0452, kGroupTableRow, kFamilyEdit, L"EM_SETUNDOLIMIT", nullptr, nullptr},
    {0x0454, kGroupTableRow, kFamilyEdit, L"EM_REDO", nullptr, nullptr},
    {0x0455, kGroupTableRow, kFamilyEdit, L"EM_CANREDO", nullptr, nullptr},
    {0x0456, kGroupTableRow, kFamilyEdit, L"EM_GETUNDONAME", nullptr, nullptr},
    {0x0457, kGroupTableRow, kFamilyEdit, L"EM_GETREDONAME", nullptr, nullptr},
    {0x0458, kGroupTableRow, kFamilyEdit, L"EM_STOPGROUPTYPING", nullptr, nullptr},
    {0x0459, kGroupTableRow, kFamilyEdit, L"EM_SETTEXTMODE", nullptr, nullptr},
    {0x045a, kGroupTableRow, kFamilyEdit, L"EM_GETTEXTMODE", nullptr, nullptr},
    {0x045b, kGroupTableRow, kFamilyEdit, L"EM_AUTOURLDETECT", nullptr, nullptr},
    {0x045c, kGroupTableRow, kFamilyEdit, L"EM_GETAUTOURLDETECT", nullptr, nullptr},
    {0x045d, kGroupTableRow, kFamilyEdit, L"EM_SETPALETTE", nullptr, nullptr},
    {0x045e, kGroupTableRow, kFamilyEdit, L"EM_GETTEXTEX", nullptr, nullptr},
    {0x045f, kGroupTableRow, kFamilyEdit, L"EM_GETTEXTLENGTHEX", nullptr, nullptr},
    {0x0460, kGroupTableRow, kFamilyEdit, L"EM_SHOWSCROLLBAR", nullptr, nullptr},
    {0x0461, kGroupTableRow, kFamilyEdit, L"EM_SETTEXTEX", nullptr, nullptr},
    {0x0464, kGroupTableRow, kFamilyEdit, L"EM_SETPUNCTUATION", nullptr, nullptr},
    {0x0465, kGroupTableRow, kFamilyEdit, L"EM_GETPUNCTUATION", nullptr, nullptr},
    {0x0466, kGroupTableRow, kFamilyEdit, L"EM_SETWORDWRAPMODE", nullptr, nullptr},
    {0x0467, kGroupTableRow, kFamilyEdit, L"EM_GETWORDWRAPMODE", nullptr, nullptr},
    {0x0468, kGroupTableRow, kFamilyEdit, L"EM_SETIMECOLOR", nullptr, nullptr},
    {0x0469, kGroupTableRow, kFamilyEdit, L"EM_GETIMECOLOR", nullptr, nullptr},
    {0x046a, kGroupTableRow, kFamilyEdit, L"EM_SETIMEOPTIONS", nullptr, nullptr},
    {0x046b, kGroupTableRow, kFamilyEdit, L"EM_GETIMEOPTIONS", nullptr, nullptr},
    {0x046c, kGroupTableRow, kFamilyEdit, L"EM_CONVPOSITION", nullptr, nullptr},
    {0x0478, kGroupTableRow, kFamilyEdit, L"EM_SETLANGOPTIONS", nullptr, nullptr},
    {0x0479, kGroupTableRow, kFamilyEdit, L"EM_GETLANGOPTIONS", nullptr, nullptr},
    {0x047a, kGroupTableRow, kFamilyEdit, L"EM_GETIMECOMPMODE", nullptr, nullptr},
    {0x047b, kGroupTableRow, kFamilyEdit, L"EM_FINDTEXTW", nullptr, nullptr},
    {0x047c, kGroupTableRow, kFamilyEdit, L"EM_FINDTEXTEXW", nullptr, nullptr},
    {0x047d, kGroupTableRow, kFamilyEdit, L"EM_RECONVERSION", nullptr, nullptr},
    {0x047e, kGroupTableRow, kFamilyEdit, L"EM_SETIMEMODEBIAS", nullptr, nullptr},
    {0x047f, kGroupTableRow, kFamilyEdit, L"EM_GETIMEMODEBIAS", nullptr, nullptr},
    {0x04c8, kGroupTableRow, kFamilyEdit, L"EM_SETBIDIOPTIONS", nullptr, nullptr},
    {0x04c9, kGroupTableRow, kFamilyEdit, L"EM_GETBIDIOPTIONS", nullptr, nullptr},
    {0x04ca, kGroupTableRow, kFamilyEdit, L"EM_SETTYPOGRAPHYOPTIONS", nullptr, nullptr},
    {0x04cb, kGroupTableRow, kFamilyEdit, L"EM_GETTYPOGRAPHYOPTIONS", nullptr, nullptr},
    {0x04cc, kGroupTableRow, kFamilyEdit, L"EM_SETEDITSTYLE", nullptr, nullptr},
    {0x04cd, kGroupTableRow, kFamilyEdit, L"EM_GETEDITSTYLE", nullptr, nullptr},
    {0x04dc, kGroupTableRow, kFamilyEdit, L"EM_OUTLINE", nullptr, nullptr},
    {0x04dd, kGroupTableRow, kFamilyEdit, L"EM_GETSCROLLPOS", nullptr, nullptr},
    {0x04de, kGroupTableRow, kFamilyEdit, L"EM_SETSCROLLPOS", nullptr, nullptr},
    {0x04df, kGroupTableRow, kFamilyEdit, L"EM_SETFONTSIZE", nullptr, nullptr},
    {0x04e0, kGroupTableRow, kFamilyEdit, L"EM_GETZOOM", nullptr, nullptr},
    {0x04e1, kGroupTableRow, kFamilyEdit, L"EM_SETZOOM", nullptr, nullptr},
    {0x1504, kGroupTableRow, kFamilyEdit, L"EM_HIDEBALLOONTIP", nullptr, nullptr},
    {0x1503, kGroupTableRow, kFamilyEdit, L"EM_SHOWBALLOONTIP", nullptr, nullptr},
    {0x1501, kGroupTableRow, kFamilyEdit, L"EM_SETCUEBANNER", nullptr, nullptr},
};
// clang-format on

void ReturnGetSel(DecodedMessage& message, LRESULT) {
    // Both wParam and lParam are optional DWORD pointers that the control has filled by the time
    // the result arrives. Each one is read only when it is non-null, and the packed result is not
    // used. A value that does not fit an int shows as negative.
    DWORD position;
    if (message.wParam && message.ReadParam(message.wParam, position, L"Start position"))
        message.AddFormattedLine(L"Start position: %d", static_cast<int>(position));
    if (message.lParam && message.ReadParam(message.lParam, position, L"First no-selected"))
        message.AddFormattedLine(L"First no-selected: %d", static_cast<int>(position));
}

// The caller's rectangle is filled by the control, so it is shown only on return and not when the
// message is sent.
void ReturnGetRect(DecodedMessage& message, LRESULT) { AddRectLineAt(message, L"Rectangle"); }

// A null rectangle asks for the default formatting rectangle.
void DecodeSetRect(DecodedMessage& message) {
    // Both EM_SETRECT and EM_SETRECTNP come here, since they differ only in whether the control
    // repaints.
    if (message.lParam) {
        AddRectLineAt(message, L"Rectangle");
    } else {
        message.AddLine(L"Rectangle: NULL");
    }
}

void DecodeScroll(DecodedMessage& message) {
    // The trailing spaces are part of the line text and are printed as they stand.
    static const ValueName kActions[] = {{SB_LINEUP, L"scroll: SB_LINEUP "},
                                         {SB_LINEDOWN, L"scroll: SB_LINEDOWN "},
                                         {SB_PAGEUP, L"scroll: SB_PAGEUP  "},
                                         {SB_PAGEDOWN, L"scroll: SB_PAGEDOWN "}};
    // Any other action is printed in hex, so wParam 7 gives "scroll: 00000007".
    AddValueLineOrHex(message, message.wParam, kActions, L"scroll: %08I64x");
}

void ReturnScroll(DecodedMessage& message, LRESULT result) {
    // On success EM_SCROLL puts TRUE in the high word and the line count in the low word. A result
    // below 0x10000 has a zero high word and is treated as a failure. For example, 0x00010003
    // prints "Scrolled 3 lines".
    if (static_cast<ULONG_PTR>(result) < 0x10000) {
        message.AddLine(L"Failed");
    } else {
        message.AddFormattedLine(L"Scrolled %d lines", LOWORD(result));
    }
}

// The query result and the set parameter use the same "Modified" label, so the two messages read
// alike in the log.
void ReturnGetModify(DecodedMessage& message, LRESULT result) { AddYesNoLine(message, L"Modified", result != 0); }
void DecodeSetModify(DecodedMessage& message) { AddYesNoLine(message, L"Modified", message.wParam != 0); }

void ReturnLineCount(DecodedMessage& message, LRESULT result) {
    // RInt keeps only the low 32 bits of the result and prints them as a signed number.
    message.AddFormattedLine(L"Line Count: %d", RInt(result));
}

void DecodeLineIndex(DecodedMessage& message) {
    // WInt narrows wParam to int, so an all-ones wParam compares equal to -1, which means the line
    // that holds the caret.
    if (WInt(message) == -1) {
        message.AddLine(L"Line Number: Current Line");
    } else {
        message.AddFormattedLine(L"Line Number: %d", WInt(message));
    }
}

void ReturnLineIndex(DecodedMessage& message, LRESULT result) {
    // -1 is the control's answer when the line number is greater than the number of lines.
    if (result == -1) {
        message.AddLine(L"Character Index: line number too large");
    } else {
        message.AddFormattedLine(L"Character Index: %d", RInt(result));
    }
}

void DecodeReplaceSel(DecodedMessage& message) {
    // wParam is the undo flag. The text is read in the window's own character set because
    // EM_REPLACESEL has no separate A and W numbers.
    AddLowerTrueFalseLine(message, L"Can be undone", message.wParam != 0);
    // A null lParam gets a line of its own and is not read.
    if (message.lParam) {
        AddWindowTextLine(message, L"Text", message.lParam);
    } else {
        message.AddLine(L"Text: NULL");
    }
}

// wParam is shown as a signed int, so -1 prints as -1 and not as a large unsigned number.
void DecodeLineFromChar(DecodedMessage& message) { message.AddFormattedLine(L"Character: %d", WInt(message)); }

// The result is the line that holds the character.
void ReturnLineFromChar(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Line: %d", RInt(result));
}

void DecodeShowBalloonTip(DecodedMessage& message) {
    static const ValueName kIcons[] = {{TTI_NONE, L"ttiIcon: TTI_NONE "},
                                       {TTI_INFO, L"ttiIcon: TTI_INFO "},
                                       {TTI_WARNING, L"ttiIcon: TTI_WARNING  "},
                                       {TTI_ERROR, L"ttiIcon: TTI_ERROR "}};
    EDITBALLOONTIP tip;
    // The whole EDITBALLOONTIP is read first. If it cannot be read, no title, text or icon line is
    // written.
    if (!message.ReadParam(message.lParam, tip, L"EDITBALLOONTIP")) return;
    // The record's title and text pointers are wide strings, so they are read as wide whatever the
    // window's character set. Each still gets the null or unreadable line from AddTextLine.
    AddTextLine(message, L"pszTitle", reinterpret_cast<ULONG_PTR>(tip.pszTitle), true);
    AddTextLine(message, L"pszText", reinterpret_cast<ULONG_PTR>(tip.pszText), true);
    // An icon value outside the four known ones is printed in hex at full width.
    AddValueLineOrHex(message, static_cast<ULONG_PTR>(tip.ttiIcon), kIcons, L"ttiIcon: %08I64x");
}

// The cue banner text is always wide, whatever the window's own character set.
void DecodeSetCueBanner(DecodedMessage& message) { AddTextLine(message, L"Text", message.lParam, true); }

// Any nonzero result counts as success.
void ReturnSuccess(DecodedMessage& message, LRESULT result) { message.AddResultLine(result != 0); }

// clang-format off
const SpecialHandler kEditHandlers[] = {
    {EM_GETSEL, nullptr, ReturnGetSel},
    {EM_GETRECT, nullptr, ReturnGetRect},
    {EM_SETRECT, DecodeSetRect, nullptr},
    {EM_SETRECTNP, DecodeSetRect, nullptr},
    {EM_SCROLL, DecodeScroll, ReturnScroll},
    {EM_GETMODIFY, nullptr, ReturnGetModify},
    {EM_SETMODIFY, DecodeSetModify, nullptr},
    {EM_GETLINECOUNT, nullptr, ReturnLineCount},
    {EM_LINEINDEX, DecodeLineIndex, ReturnLineIndex},
    {EM_REPLACESEL, DecodeReplaceSel, nullptr},
    {EM_LINEFROMCHAR, DecodeLineFromChar, ReturnLineFromChar},
    {EM_SHOWBALLOONTIP, DecodeShowBalloonTip, nullptr},
    {EM_SETCUEBANNER, DecodeSetCueBanner, ReturnSuccess},
};
// clang-format on
}  // namespace

// Pairs the name rows with the handler table under the display name "Edit"; the rich edit and
// balloon-tip rows without a handler show only their names.
MessageTypeDecoder* CreateEditDecoder() { return MakeHookedDecoder(kEditMessages, L"Edit", kEditHandlers); }

// The status bar family. Its rows are plain names; the messages with
// lines of their own have their handlers in the second table.
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include "ClassDecoders.h"
#include "ControlLines.h"
#include "HookedDecoder.h"
#include "NameTable.h"

namespace {
// clang-format off
const MessageEntry kStatusBarMessages[] = {
    {0x0401, kGroupTableRow, kFamilyStatusBar, L"SB_SETTEXTA", nullptr, nullptr},
    {0x040b, kGroupTableRow, kFamilyStatusBar, L"SB_SETTEXTW", nullptr, nullptr},
    {0x0402, kGroupTableRow, kFamilyStatusBar, L"SB_GETTEXTA", nullptr, nullptr},
    {0x040d, kGroupTableRow, kFamilyStatusBar, L"SB_GETTEXTW", nullptr, nullptr},
    {0x0403, kGroupTableRow, kFamilyStatusBar, L"SB_GETTEXTLENGTHA", nullptr, nullptr},
    {0x040c, kGroupTableRow, kFamilyStatusBar, L"SB_GETTEXTLENGTHW", nullptr, nullptr},
    {0x0404, kGroupTableRow, kFamilyStatusBar, L"SB_SETPARTS", nullptr, nullptr},
    {0x0406, kGroupTableRow, kFamilyStatusBar, L"SB_GETPARTS", nullptr, nullptr},
    {0x0407, kGroupTableRow, kFamilyStatusBar, L"SB_GETBORDERS", nullptr, nullptr},
    {0x0408, kGroupTableRow, kFamilyStatusBar, L"SB_SETMINHEIGHT", nullptr, nullptr},
    {0x0409, kGroupTableRow, kFamilyStatusBar, L"SB_SIMPLE", nullptr, nullptr},
    {0x040a, kGroupTableRow, kFamilyStatusBar, L"SB_GETRECT", nullptr, nullptr},
    {0x040e, kGroupTableRow, kFamilyStatusBar, L"SB_ISSIMPLE", nullptr, nullptr},
    {0x040f, kGroupTableRow, kFamilyStatusBar, L"SB_SETICON", nullptr, nullptr},
    {0x0410, kGroupTableRow, kFamilyStatusBar, L"SB_SETTIPTEXTA", nullptr, nullptr},
    {0x0411, kGroupTableRow, kFamilyStatusBar, L"SB_SETTIPTEXTW", nullptr, nullptr},
    {0x0412, kGroupTableRow, kFamilyStatusBar, L"SB_GETTIPTEXTA", nullptr, nullptr},
    {0x0413, kGroupTableRow, kFamilyStatusBar, L"SB_GETTIPTEXTW", nullptr, nullptr},
    {0x0414, kGroupTableRow, kFamilyStatusBar, L"SB_GETICON", nullptr, nullptr},
    {0x2005, kGroupTableRow, kFamilyStatusBar, L"SB_SETUNICODEFORMAT", nullptr, nullptr},
    {0x2006, kGroupTableRow, kFamilyStatusBar, L"SB_GETUNICODEFORMAT", nullptr, nullptr},
    {0x2001, kGroupTableRow, kFamilyStatusBar, L"SB_SETBKCOLOR", nullptr, nullptr},
};
// clang-format on

// A status bar has at most this many parts.
constexpr int kMostParts = 256;

// Shared by SB_SETTEXTA and SB_SETTEXTW. wParam packs the part index in its low byte and the SBT_
// drawing flags above it, and lParam is the text unless the part is owner-drawn.
void DecodeSetText(DecodedMessage& message, bool wide) {
    static const FlagName kDrawing[] = {{SBT_NOBORDERS, L"SBT_NOBORDERS"},
                                        {SBT_OWNERDRAW, L"SBT_OWNERDRAW"},
                                        {SBT_POPOUT, L"SBT_POPOUT"},
                                        {SBT_RTLREADING, L"SBT_RTLREADING"},
                                        {SBT_NOTABPARSING, L"SBT_NOTABPARSING"}};
    // LOBYTE keeps only the index, so the flag bits above it never change it. SB_SIMPLEID names
    // the single part of a bar in simple mode.
    BYTE part = LOBYTE(message.wParam);
    if (part == SB_SIMPLEID) {
        message.AddLine(L"Item: simple");
    } else {
        message.AddFormattedLine(L"Item: %d", part);
    }
    // Flag names are matched against the whole wParam. Every SBT_ value lies above the low byte,
    // so the part index adds no names. An empty result writes no line.
    WString drawing = JoinFlagNames(message.wParam, kDrawing);
    if (!drawing.IsEmpty()) message.AddLine(drawing);
    // An owner-drawn part carries the owner's number, not a text.
    if (!(message.wParam & SBT_OWNERDRAW)) AddTextLine(message, L"Text", message.lParam, wide);
}

void DecodeSetTextA(DecodedMessage& message) { DecodeSetText(message, false); }
void DecodeSetTextW(DecodedMessage& message) { DecodeSetText(message, true); }

// For set messages whose result is nonzero on success and zero on failure.
void ReturnSuccess(DecodedMessage& message, LRESULT result) { message.AddResultLine(result != 0); }

void DecodePart(DecodedMessage& message) { message.AddFormattedLine(L"Part: %d", WInt(message)); }

// Follows the get-text and get-length calls; it repeats the part line ahead of the length.
void ReturnTextLength(DecodedMessage& message, LRESULT result) {
    DecodePart(message);
    // Only the low word of the result is the length; the high word carries the drawing type and is
    // not shown.
    message.AddFormattedLine(L"Length: %d", LOWORD(result));
}

// Reads `parts` integers from lParam into a stack array of kMostParts, so callers must keep
// `parts` at or below kMostParts. A failed read writes no width lines.
void AddPartWidthLines(DecodedMessage& message, int parts) {
    int widths[kMostParts];
    if (!ReadIntegers(message, message.lParam, parts, widths, L"Widths")) return;
    for (int i = 0; i < parts; ++i) message.AddFormattedLine(L"Item %d width: %d", i, widths[i]);
}

// The array holds wParam widths; a count above what a status bar can have is
// shown, and its widths are not read.
void DecodeSetParts(DecodedMessage& message) {
    // E.g. wParam 300 is reported and returns before any read, because 300 widths would not fit
    // the array.
    if (message.wParam > kMostParts) {
        message.AddFormattedLine(L"Parts: %I64u (too many)", Hex64(message.wParam));
        return;
    }
    // Here wParam is at most kMostParts, so WInt gives the whole count.
    AddPartWidthLines(message, WInt(message));
}

void DecodeGetParts(DecodedMessage& message) { message.AddFormattedLine(L"Parts: %d", WInt(message)); }

// The result is the number of parts the bar has; the array holds wParam
// entries, of which the bar filled no more than it has.
void ReturnGetParts(DecodedMessage& message, LRESULT result) {
    // SB_GETPARTS answers zero on failure; nothing else is shown then.
    if (result == 0) {
        message.AddLine(L"Error");
        return;
    }
    message.AddFormattedLine(L"Parts: %d", RInt(result));
    // A null lParam asks only for the count, so no widths are read.
    if (!message.lParam) return;
    // Widths read = least of wParam, the result and kMostParts. E.g. wParam 10 on a bar of 3 parts
    // reads 3, while wParam 400 on a bar of 300 parts reads 256.
    int filled = static_cast<int>(std::min<ULONG_PTR>(std::min<ULONG_PTR>(message.wParam, result), kMostParts));
    AddPartWidthLines(message, filled);
}

void ReturnGetBorders(DecodedMessage& message, LRESULT result) {
    if (result == 0) {
        message.AddLine(L"Error");
        return;
    }
    int borders[3];
    // The three integers are, in order, the horizontal border width, the vertical border width and
    // the spacing between boxes.
    if (!ReadIntegers(message, message.lParam, 3, borders, L"Borders")) return;
    message.AddFormattedLine(L"Horizontal: %d", borders[0]);
    message.AddFormattedLine(L"Vertical: %d", borders[1]);
    message.AddFormattedLine(L"Between boxes: %d", borders[2]);
}

void DecodeSetMinHeight(DecodedMessage& message) { message.AddFormattedLine(L"Minimum height: %d", WInt(message)); }

// A nonzero wParam turns simple mode on; SB_ISSIMPLE reports the same state as its result.
void DecodeSimple(DecodedMessage& message) { AddLowerTrueFalseLine(message, L"Simple", message.wParam != 0); }
void ReturnIsSimple(DecodedMessage& message, LRESULT result) { AddLowerTrueFalseLine(message, L"Simple", result != 0); }

// Only a nonzero result means the rectangle was filled, so only then is the rectangle line
// written.
void ReturnGetRect(DecodedMessage& message, LRESULT result) {
    if (result == 0) {
        message.AddLine(L"Error");
    } else {
        AddRectLineAt(message, L"Rect");
    }
}

void DecodeSetIcon(DecodedMessage& message) {
    message.AddFormattedLine(L"Item: %d", WInt(message));
    // The icon handle is shown by its bits, printed as a decimal number.
    message.AddFormattedLine(L"HICON: %d", static_cast<int>(HandleBits(reinterpret_cast<HICON>(message.lParam))));
}

// A nonzero result writes nothing; only the failure case adds a line.
void ReturnErrorIfZero(DecodedMessage& message, LRESULT result) {
    if (result == 0) message.AddLine(L"Error");
}

// wParam is the part index, and lParam is the tip text, read as 8-bit or wide according to the A
// or W form.
void DecodeSetTipText(DecodedMessage& message, bool wide) {
    message.AddFormattedLine(L"Item: %d", WInt(message));
    AddTextLine(message, L"Tip text", message.lParam, wide);
}

void DecodeSetTipTextA(DecodedMessage& message) { DecodeSetTipText(message, false); }
void DecodeSetTipTextW(DecodedMessage& message) { DecodeSetTipText(message, true); }

void DecodeSetUnicode(DecodedMessage& message) { AddLowerTrueFalseLine(message, L"Unicode", message.wParam != 0); }
void ReturnGetUnicode(DecodedMessage& message, LRESULT result) {
    AddLowerTrueFalseLine(message, L"Unicode", result != 0);
}

// CLR_DEFAULT means the bar keeps its default background, so it is named instead of being passed
// to AddRgbLine.
void AddBackgroundLine(DecodedMessage& message, const wchar_t* label, COLORREF colour) {
    if (colour == CLR_DEFAULT) {
        message.AddFormattedLine(L"%s: default", label);
    } else {
        AddRgbLine(message, label, colour, true);
    }
}

void DecodeSetBackground(DecodedMessage& message) {
    AddBackgroundLine(message, L"Background colour", static_cast<COLORREF>(message.lParam));
}

void ReturnSetBackground(DecodedMessage& message, LRESULT result) {
    // The result is the colour in effect before the call, and it may itself be CLR_DEFAULT.
    AddBackgroundLine(message, L"Previous background colour", static_cast<COLORREF>(result));
}

// clang-format off
const SpecialHandler kStatusBarHandlers[] = {
    {SB_SETTEXTA, DecodeSetTextA, ReturnSuccess},
    {SB_SETTEXTW, DecodeSetTextW, ReturnSuccess},
    {SB_GETTEXTA, DecodePart, ReturnTextLength},
    {SB_GETTEXTW, DecodePart, ReturnTextLength},
    {SB_GETTEXTLENGTHA, DecodePart, ReturnTextLength},
    {SB_GETTEXTLENGTHW, DecodePart, ReturnTextLength},
    {SB_SETPARTS, DecodeSetParts, ReturnSuccess},
    {SB_GETPARTS, DecodeGetParts, ReturnGetParts},
    {SB_GETBORDERS, nullptr, ReturnGetBorders},
    {SB_SETMINHEIGHT, DecodeSetMinHeight, nullptr},
    {SB_SIMPLE, DecodeSimple, nullptr},
    {SB_GETRECT, nullptr, ReturnGetRect},
    {SB_ISSIMPLE, nullptr, ReturnIsSimple},
    {SB_SETICON, DecodeSetIcon, ReturnErrorIfZero},
    {SB_SETTIPTEXTA, DecodeSetTipTextA, nullptr},
    {SB_SETTIPTEXTW, DecodeSetTipTextW, nullptr},
    {SB_SETUNICODEFORMAT, DecodeSetUnicode, nullptr},
    {SB_GETUNICODEFORMAT, nullptr, ReturnGetUnicode},
    {SB_SETBKCOLOR, DecodeSetBackground, ReturnSetBackground},
};
// clang-format on
}  // namespace

// Both tables go to MakeHookedDecoder. The handler rows are keyed by the SB_ constants, while the
// name rows are keyed by literal numbers.
MessageTypeDecoder* CreateStatusBarDecoder() {
    return MakeHookedDecoder(kStatusBarMessages, L"Status bar", kStatusBarHandlers);
}

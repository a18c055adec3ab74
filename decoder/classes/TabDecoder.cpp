// The tab control family. Its rows are plain names; the messages with
// lines of their own have their handlers in the second table.
#include <windows.h>
#include <commctrl.h>
#include "ClassDecoders.h"
#include "ControlLines.h"
#include "HookedDecoder.h"
#include "NameTable.h"

namespace {
// clang-format off
const MessageEntry kTabMessages[] = {
    {0x1302, kGroupTableRow, kFamilyTab, L"TCM_GETIMAGELIST", nullptr, nullptr},
    {0x1303, kGroupTableRow, kFamilyTab, L"TCM_SETIMAGELIST", nullptr, nullptr},
    {0x1304, kGroupTableRow, kFamilyTab, L"TCM_GETITEMCOUNT", nullptr, nullptr},
    {0x1305, kGroupTableRow, kFamilyTab, L"TCM_GETITEMA", nullptr, nullptr},
    {0x133c, kGroupTableRow, kFamilyTab, L"TCM_GETITEMW", nullptr, nullptr},
    {0x1306, kGroupTableRow, kFamilyTab, L"TCM_SETITEMA", nullptr, nullptr},
    {0x133d, kGroupTableRow, kFamilyTab, L"TCM_SETITEMW", nullptr, nullptr},
    {0x1307, kGroupTableRow, kFamilyTab, L"TCM_INSERTITEMA", nullptr, nullptr},
    {0x133e, kGroupTableRow, kFamilyTab, L"TCM_INSERTITEMW", nullptr, nullptr},
    {0x1308, kGroupTableRow, kFamilyTab, L"TCM_DELETEITEM", nullptr, nullptr},
    {0x1309, kGroupTableRow, kFamilyTab, L"TCM_DELETEALLITEMS", nullptr, nullptr},
    {0x130a, kGroupTableRow, kFamilyTab, L"TCM_GETITEMRECT", nullptr, nullptr},
    {0x130b, kGroupTableRow, kFamilyTab, L"TCM_GETCURSEL", nullptr, nullptr},
    {0x130c, kGroupTableRow, kFamilyTab, L"TCM_SETCURSEL", nullptr, nullptr},
    {0x130d, kGroupTableRow, kFamilyTab, L"TCM_HITTEST", nullptr, nullptr},
    {0x130e, kGroupTableRow, kFamilyTab, L"TCM_SETITEMEXTRA", nullptr, nullptr},
    {0x1328, kGroupTableRow, kFamilyTab, L"TCM_ADJUSTRECT", nullptr, nullptr},
    {0x1329, kGroupTableRow, kFamilyTab, L"TCM_SETITEMSIZE", nullptr, nullptr},
    {0x132a, kGroupTableRow, kFamilyTab, L"TCM_REMOVEIMAGE", nullptr, nullptr},
    {0x132b, kGroupTableRow, kFamilyTab, L"TCM_SETPADDING", nullptr, nullptr},
    {0x132c, kGroupTableRow, kFamilyTab, L"TCM_GETROWCOUNT", nullptr, nullptr},
    {0x132d, kGroupTableRow, kFamilyTab, L"TCM_GETTOOLTIPS", nullptr, nullptr},
    {0x132e, kGroupTableRow, kFamilyTab, L"TCM_SETTOOLTIPS", nullptr, nullptr},
    {0x132f, kGroupTableRow, kFamilyTab, L"TCM_GETCURFOCUS", nullptr, nullptr},
    {0x1330, kGroupTableRow, kFamilyTab, L"TCM_SETCURFOCUS", nullptr, nullptr},
    {0x1331, kGroupTableRow, kFamilyTab, L"TCM_SETMINTABWIDTH", nullptr, nullptr},
    {0x1332, kGroupTableRow, kFamilyTab, L"TCM_DESELECTALL", nullptr, nullptr},
    {0x1333, kGroupTableRow, kFamilyTab, L"TCM_HIGHLIGHTITEM", nullptr, nullptr},
    {0x1334, kGroupTableRow, kFamilyTab, L"TCM_SETEXTENDEDSTYLE", nullptr, nullptr},
    {0x1335, kGroupTableRow, kFamilyTab, L"TCM_GETEXTENDEDSTYLE", nullptr, nullptr},
    {0x2005, kGroupTableRow, kFamilyTab, L"TCM_SETUNICODEFORMAT", nullptr, nullptr},
    {0x2006, kGroupTableRow, kFamilyTab, L"TCM_GETUNICODEFORMAT", nullptr, nullptr},
};
// clang-format on

// TCITEMA and TCITEMW differ only in the type of pszText.
void AddTabItemLines(DecodedMessage& message, bool wide, ItemText text) {
    static const FlagName kMask[] = {{TCIF_IMAGE, L"TCIF_IMAGE"},
                                     {TCIF_PARAM, L"TCIF_PARAM"},
                                     {TCIF_RTLREADING, L"TCIF_RTLREADING"},
                                     {TCIF_STATE, L"TCIF_STATE"},
                                     {TCIF_TEXT, L"TCIF_TEXT"}};
    static const FlagName kStates[] = {{TCIS_BUTTONPRESSED, L"TCIS_BUTTONPRESSED"},
                                       {TCIS_HIGHLIGHTED, L"TCIS_HIGHLIGHTED"}};
    // A single TCITEMW read serves both forms; `wide` only decides how the text behind pszText is
    // read.
    TCITEMW item;
    if (!message.ReadParam(message.lParam, item, L"TCITEM")) return;
    // Each later field is written only if its TCIF_ bit is set in the mask, because the other
    // fields carry nothing the control reads or fills.
    message.AddLine(L"Mask: " + JoinFlagNames(item.mask, kMask));
    // lParam is pointer-sized, so it goes through Hex64 to match %I64x on both 32- and 64-bit
    // builds.
    if (item.mask & TCIF_PARAM) message.AddFormattedLine(L"lParam: 0x%08I64x", Hex64(item.lParam));
    if (item.mask & TCIF_IMAGE) message.AddFormattedLine(L"iImage: 0x%08x", item.iImage);
    if (item.mask & TCIF_STATE) {
        message.AddLine(L"State: " + JoinFlagNames(item.dwState, kStates));
        message.AddLine(L"StateMask: " + JoinFlagNames(item.dwStateMask, kStates));
    }
    // Without TCIF_TEXT, pszText is never looked at.
    if (!(item.mask & TCIF_TEXT)) return;
    // Before TCM_GETITEM the pointer is the caller's buffer still to be filled, so the callback
    // marker is only recognised for given and received texts. Everything else goes to
    // AddItemTextLine, together with cchTextMax as the buffer size.
    if (item.pszText == LPSTR_TEXTCALLBACKW && text != ItemText::ToFill) {
        message.AddLine(L"Text: Callback");
    } else {
        AddItemTextLine(message, L"Text", reinterpret_cast<ULONG_PTR>(item.pszText), wide, text, item.cchTextMax);
    }
}

// Prints wParam as the tab index; several handlers below reuse it ahead of their own lines.
void DecodeItem(DecodedMessage& message) { message.AddFormattedLine(L"Item: %d", WInt(message)); }

void DecodeSetItemA(DecodedMessage& message) {
    DecodeItem(message);
    AddTabItemLines(message, false, ItemText::Given);
}

void DecodeSetItemW(DecodedMessage& message) {
    DecodeItem(message);
    AddTabItemLines(message, true, ItemText::Given);
}

// Before the call the text is an empty buffer; it is shown once filled.
void DecodeGetItemA(DecodedMessage& message) {
    DecodeItem(message);
    AddTabItemLines(message, false, ItemText::ToFill);
}

void DecodeGetItemW(DecodedMessage& message) {
    DecodeItem(message);
    AddTabItemLines(message, true, ItemText::ToFill);
}

// After TCM_GETITEM the item lines are written only for a nonzero result, since a failed call
// leaves nothing filled. The index and success lines are written either way.
void AddReceivedItemLines(DecodedMessage& message, LRESULT result, bool wide) {
    DecodeItem(message);
    if (result) AddTabItemLines(message, wide, ItemText::Received);
    message.AddResultLine(result != 0);
}

void ReturnGetItemA(DecodedMessage& message, LRESULT result) { AddReceivedItemLines(message, result, false); }
void ReturnGetItemW(DecodedMessage& message, LRESULT result) { AddReceivedItemLines(message, result, true); }

void ReturnItemCount(DecodedMessage& message, LRESULT result) { message.AddFormattedLine(L"Items: %d", RInt(result)); }

void ReturnGetCurSel(DecodedMessage& message, LRESULT result) {
    // A result of -1 gets its own line instead of being printed as an index.
    if (result == -1) {
        message.AddLine(L"Current Selection: Failed");
    } else {
        message.AddFormattedLine(L"Current Selection: %d", RInt(result));
    }
}

// TCM_ADJUSTRECT passes a RECT that the control rewrites in place, so this one reader shows it
// both before and after the call.
void AddAdjustedRectLine(DecodedMessage& message) {
    RECT rect;
    if (message.ReadParam(message.lParam, rect, L"RECT"))
        message.AddFormattedLine(L"Rect: %d, %d %d, %d", rect.left, rect.top, rect.right, rect.bottom);
}

void DecodeAdjustRect(DecodedMessage& message) {
    DecodeItem(message);
    AddAdjustedRectLine(message);
}

// The result is ignored; the adjusted rectangle is read back from lParam.
void ReturnAdjustRect(DecodedMessage& message, LRESULT) { AddAdjustedRectLine(message); }

void DecodeSetItemSize(DecodedMessage& message) {
    DecodeItem(message);
    // lParam packs the width in its low word and the height in its high word; e.g. 0x00140060
    // gives width 96 and height 20.
    message.AddFormattedLine(L"Width: %d", LOWORD(message.lParam));
    message.AddFormattedLine(L"Height: %d", HIWORD(message.lParam));
}

void DecodeRemoveImage(DecodedMessage& message) { message.AddFormattedLine(L"Image: %d", WInt(message)); }

// Uses the same packing as TCM_SETITEMSIZE: the low word is the horizontal padding and the high
// word the vertical.
void DecodeSetPadding(DecodedMessage& message) {
    message.AddFormattedLine(L"Horizontal: %d", LOWORD(message.lParam));
    message.AddFormattedLine(L"Vertical: %d", HIWORD(message.lParam));
}

void ReturnRowCount(DecodedMessage& message, LRESULT result) { message.AddFormattedLine(L"Rows: %d", RInt(result)); }
void ReturnCurFocus(DecodedMessage& message, LRESULT result) { message.AddFormattedLine(L"Focused: %d", RInt(result)); }

void DecodeSetMinTabWidth(DecodedMessage& message) {
    // -1 asks the control for its default minimum width, so it is named instead of being printed
    // as a number.
    if (LInt(message) == -1) {
        message.AddLine(L"Minimum width: default");
    } else {
        message.AddFormattedLine(L"Minimum width: %d", LInt(message));
    }
}

void DecodeHighlightItem(DecodedMessage& message) {
    DecodeItem(message);
    // Only the low word of lParam is taken as the highlight flag; the high word does not affect
    // the line.
    AddLowerTrueFalseLine(message, L"Highlight", LOWORD(message.lParam) != 0);
}

void ReturnSetUnicode(DecodedMessage& message, LRESULT result) {
    // TCM_SETUNICODEFORMAT answers with the format that was in effect before the call.
    AddUnicodeFormatLine(message, L"Previous Format", result != 0);
}

// clang-format off
const SpecialHandler kTabHandlers[] = {
    {TCM_GETITEMCOUNT, nullptr, ReturnItemCount},
    {TCM_GETITEMA, DecodeGetItemA, ReturnGetItemA},
    {TCM_GETITEMW, DecodeGetItemW, ReturnGetItemW},
    {TCM_SETITEMA, DecodeSetItemA, nullptr},
    {TCM_SETITEMW, DecodeSetItemW, nullptr},
    {TCM_INSERTITEMA, DecodeSetItemA, nullptr},
    {TCM_INSERTITEMW, DecodeSetItemW, nullptr},
    {TCM_DELETEITEM, DecodeItem, nullptr},
    {TCM_GETITEMRECT, DecodeItem, nullptr},
    {TCM_SETCURSEL, DecodeItem, nullptr},
    {TCM_SETCURFOCUS, DecodeItem, nullptr},
    {TCM_GETCURSEL, nullptr, ReturnGetCurSel},
    {TCM_ADJUSTRECT, DecodeAdjustRect, ReturnAdjustRect},
    {TCM_SETITEMSIZE, DecodeSetItemSize, nullptr},
    {TCM_REMOVEIMAGE, DecodeRemoveImage, nullptr},
    {TCM_SETPADDING, DecodeSetPadding, nullptr},
    {TCM_GETROWCOUNT, nullptr, ReturnRowCount},
    {TCM_GETCURFOCUS, nullptr, ReturnCurFocus},
    {TCM_SETMINTABWIDTH, DecodeSetMinTabWidth, nullptr},
    {TCM_HIGHLIGHTITEM, DecodeHighlightItem, nullptr},
    {TCM_SETUNICODEFORMAT, DecodeUnicodeFormat, ReturnSetUnicode},
    {TCM_GETUNICODEFORMAT, nullptr, ReturnUnicodeFormat},
};
// clang-format on
}  // namespace

// The handler rows are keyed by the TCM_ constants; a message with no row there gets no handler
// from this file.
MessageTypeDecoder* CreateTabDecoder() { return MakeHookedDecoder(kTabMessages, L"Tab", kTabHandlers); }

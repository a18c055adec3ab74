// The list view family: its table, and the handlers that explain the
// records its messages carry. Messages without handlers show the default lines.
#include <algorithm>
#include <vector>
#include "ClassDecoders.h"
#include "HookedDecoder.h"
#include "ListViewRecords.h"

namespace {
// Property bits of the LVM_GETNEXTITEM flag word. DecodeGetNextItem passes the whole word here, so
// the direction bits are left to kNextItemDirections.
const FlagName kNextItemProperties[] = {
    {LVNI_CUT, L"LVNI_CUT"},
    {LVNI_DROPHILITED, L"LVNI_DROPHILITED"},
    {LVNI_FOCUSED, L"LVNI_FOCUSED"},
    {LVNI_SELECTED, L"LVNI_SELECTED"},
};

// The first that applies decides.
const ValueName kNextItemDirections[] = {
    {LVNI_ABOVE, L"Direction: Above"},
    {LVNI_BELOW, L"Direction: Below"},
    {LVNI_TORIGHT, L"Direction: Right"},
    {LVNI_TOLEFT, L"Direction: Left"},
};

// Part codes of LVM_GETITEMRECT, matched as whole values rather than as bits, so any value not
// listed falls to the "Unknown Flag" format.
const ValueName kRectParts[] = {
    {LVIR_BOUNDS, L"Flag: LVIR_BOUNDS"},
    {LVIR_ICON, L"Flag: LVIR_ICON"},
    {LVIR_LABEL, L"Flag: LVIR_LABEL"},
    {LVIR_SELECTBOUNDS, L"Flag: LVIR_SELECTBOUNDS"},
};

// Codes that ReturnArrange looks up from wParam as whole values; any other code prints through
// "Unknown Code: %d".
const ValueName kArrangeCodes[] = {
    {LVA_DEFAULT, L"Code: LVA_DEFAULT"},
    {LVA_ALIGNLEFT, L"Code: LVA_ALIGNLEFT"},
    {LVA_ALIGNTOP, L"Code: LVA_ALIGNTOP"},
    {LVA_SNAPTOGRID, L"Code: LVA_SNAPTOGRID"},
};

// The two special widths of LVM_SETCOLUMNWIDTH. Both are negative, which is why
// DecodeSetColumnWidth turns the low word into a short before matching; any other value prints as
// an ordinary width.
const ValueName kColumnWidths[] = {
    {LVSCW_AUTOSIZE, L"Width: LVSCW_AUTOSIZE"},
    {LVSCW_AUTOSIZE_USEHEADER, L"Width: LVSCW_AUTOSIZE_USEHEADER"},
};

// Bits of the LVM_SETITEMCOUNT lParam, named in its Flags line.
const FlagName kItemCountFlags[] = {
    {LVSICF_NOINVALIDATEALL, L"LVSICF_NOINVALIDATEALL"},
    {LVSICF_NOSCROLL, L"LVSICF_NOSCROLL"},
};

// A column order longer than this is shown cut: no list view has so many columns.
constexpr ULONG_PTR kMostOrderColumns = 1024;

// Decides how the text in a message's record is read. Only the ANSI forms listed here give
// TextWidth::Ansi; every other message, each W form included, gives TextWidth::Wide. An ANSI
// message that carries text is read as wide characters unless it is added to this list.
TextWidth WidthOf(const DecodedMessage& message) {
    switch (message.message) {
    case LVM_GETITEMA:
    case LVM_SETITEMA:
    case LVM_INSERTITEMA:
    case LVM_FINDITEMA:
    case LVM_GETCOLUMNA:
    case LVM_INSERTCOLUMNA:
    case LVM_SETITEMTEXTA:
        return TextWidth::Ansi;
    default:
        return TextWidth::Wide;
    }
}

// Prints wParam, as WInt reads it, on an "Item" line, since the item messages that use this helper
// carry the index there.
void AddItemLine(DecodedMessage& message) { message.AddFormattedLine(L"Item: %d", WInt(message)); }

// "Selection mark: N", or "none" for -1.
void AddMarkLine(DecodedMessage& message, const wchar_t* label, LONG_PTR mark) {
    // -1 means no mark and prints as "none", while a value of 3 prints "Selection mark: 3".
    if (RInt(mark) == -1) {
        message.AddFormattedLine(L"%s: none", label);
    } else {
        message.AddFormattedLine(L"%s: %d", label, RInt(mark));
    }
}

// Shows a column order array, taking the count from wParam and reading the array of ints at
// lParam.
void AddColumnOrderLines(DecodedMessage& message) {
    message.AddFormattedLine(L"Count: %d", WInt(message));
    // Clamps the count so a huge wParam cannot size the vector. For example, wParam 5000 reads
    // only 1024 entries while the Count line still shows 5000, and a negative wParam seen as
    // ULONG_PTR is clamped the same way.
    int count = static_cast<int>(std::min<ULONG_PTR>(message.wParam, kMostOrderColumns));
    std::vector<int> order(count);
    // On a failed read no Order line is added.
    if (!ReadIntegers(message, message.lParam, count, order.data(), L"Order")) return;
    WString text;
    // Joins the entries with commas and no spaces, so an order of 2, 0, 1 prints "Order: 2,0,1".
    for (int i = 0; i < count; ++i) {
        if (i) text += L",";
        text += WString::Formatted(L"%d", order[i]);
    }
    message.AddFormattedLine(L"Order: %s", text.c_str());
}

// LVM_GETBKCOLOR gives the colour as its result, and only its low 32 bits are taken as the
// COLORREF.
void ReturnBackgroundColour(DecodedMessage& message, LRESULT result) {
    AddColourOrNoneLine(message, L"Background colour", static_cast<COLORREF>(result));
}

// The colour LVM_SETBKCOLOR passes in lParam goes through the same "or none" line as the getter,
// so get and set read alike.
void DecodeSetBackgroundColour(DecodedMessage& message) {
    AddColourOrNoneLine(message, L"Background colour", static_cast<COLORREF>(message.lParam));
}

// Shared by LVM_GETITEMCOUNT and LVM_GETSELECTEDCOUNT, whose results are both plain counts.
void ReturnCount(DecodedMessage& message, LRESULT result) { message.AddFormattedLine(L"Count: %d", RInt(result)); }

// Before the call, pszText in the record is a buffer still to be filled, so the item is shown
// without its text.
void DecodeGetItem(DecodedMessage& message) { AddListItemLines(message, message.lParam, WidthOf(message), false); }

// After the call the control has filled the same record at lParam, so it is read again, this time
// with its text.
void ReturnGetItem(DecodedMessage& message, LRESULT) {
    AddListItemLines(message, message.lParam, WidthOf(message), true);
}

// Shared by the set and insert item messages, whose record already holds the caller's text before
// the call.
void DecodeItemWithText(DecodedMessage& message) { AddListItemLines(message, message.lParam, WidthOf(message), true); }

// LVM_DELETEITEM passes the index of the item to delete in wParam.
void DecodeDeleteItem(DecodedMessage& message) { message.AddFormattedLine(L"iItem: %d", WInt(message)); }

// Any nonzero result counts as true.
void ReturnTrueFalse(DecodedMessage& message, LRESULT result) { message.AddTrueFalseLine(L"Return", result != 0); }

// wParam is the index the search starts from, and lParam is the flag word.
void DecodeGetNextItem(DecodedMessage& message) {
    message.AddFormattedLine(L"Start: %d", WInt(message));
    UINT flags = static_cast<UINT>(message.lParam);
    // LVNI_ALL has no bits, so only an exact match takes this path, and then neither direction nor
    // property lines follow.
    if (flags == LVNI_ALL) {
        message.AddLine(L"Search: all");
        return;
    }
    for (const ValueName& direction : kNextItemDirections) {
        if (flags & direction.value) {
            message.AddLine(direction.name);
            break;
        }
    }
    // Property bits are named after the direction, from the same flag word.
    AddFlagsLine(message, L"Properties", flags, kNextItemProperties);
}

// -1 is the failure result; any other value is the index that was found.
void ReturnNextItem(DecodedMessage& message, LRESULT result) {
    if (RInt(result) == -1) {
        message.AddLine(L"Next item: failed");
    } else {
        message.AddFormattedLine(L"Next item: %d", RInt(result));
    }
}

// Decoded only after the call: wParam gives the start index, and the LVFINDINFO at lParam is read
// with the message's text width.
void ReturnFindItem(DecodedMessage& message, LRESULT) {
    message.AddFormattedLine(L"Start: %d", WInt(message));
    AddListFindLines(message, message.lParam, WidthOf(message));
}

// LVM_GETITEMRECT carries the part code in the first int of the RECT at lParam, so a single int is
// read from there and matched against kRectParts.
void DecodeGetItemRect(DecodedMessage& message) {
    AddItemLine(message);
    int part;
    if (message.ReadParam(message.lParam, part, L"RECT"))
        AddValueLineOrNumber(message, part, kRectParts, L"Unknown Flag: %d");
}

// A zero result stops at a Failed line. Otherwise the RECT written back at lParam is read and
// printed as left, top, then right, bottom.
void ReturnGetItemRect(DecodedMessage& message, LRESULT result) {
    AddItemLine(message);
    if (!result) {
        message.AddLine(L"Failed");
        return;
    }
    RECT rect;
    if (message.ReadParam(message.lParam, rect, L"RECT"))
        message.AddFormattedLine(L"Rect: %d, %d %d, %d", rect.left, rect.top, rect.right, rect.bottom);
}

// lParam packs the point as two 16-bit words, so 0x00320010 prints "Point: 16, 50".
void DecodeSetItemPosition(DecodedMessage& message) {
    AddItemLine(message);
    message.AddFormattedLine(L"Point: %d, %d", LOWORD(message.lParam), HIWORD(message.lParam));
}

// Before the call, the LVHITTESTINFO at lParam holds the point to test.
void DecodeHitTest(DecodedMessage& message) { AddListHitTestLines(message, message.lParam); }

// -1 means no item was hit, and then the record is not read.
void ReturnHitTest(DecodedMessage& message, LRESULT result) {
    if (RInt(result) == -1) {
        message.AddLine(L"Failed");
        return;
    }
    message.AddFormattedLine(L"Item: %d", RInt(result));
    LVHITTESTINFO hit;
    // The item comes from the result; only the subitem is read back from the record.
    if (ReadListHitTest(message, message.lParam, hit)) message.AddFormattedLine(L"SubItem %d", hit.iSubItem);
}

// LVM_SUBITEMHITTEST is shown only after the call, with the point and flags read from the record
// at lParam.
void ReturnSubItemHitTest(DecodedMessage& message, LRESULT) { AddListHitTestLines(message, message.lParam); }

// A nonzero lParam means a partly visible item is accepted.
void DecodeEnsureVisible(DecodedMessage& message) {
    AddItemLine(message);
    message.AddLine(message.lParam ? L"Partial okay: Yes" : L"Partial okay: No");
}

// After the call the same lParam is printed as a number rather than as Yes or No.
void ReturnEnsureVisible(DecodedMessage& message, LRESULT) {
    AddItemLine(message);
    message.AddFormattedLine(L"Partial: %d", LInt(message));
}

// wParam and lParam are the first and last indices of the range to redraw.
void ReturnRedrawItems(DecodedMessage& message, LRESULT) {
    message.AddFormattedLine(L"First: %d", WInt(message));
    message.AddFormattedLine(L"Last: %d", LInt(message));
}

// The arrange code in wParam is decoded only at return time.
void ReturnArrange(DecodedMessage& message, LRESULT) {
    AddValueLineOrNumber(message, WInt(message), kArrangeCodes, L"Unknown Code: %d");
}

// The before-call handler of both get-column forms. DecodeInsertColumn and ReturnGetColumn also
// reuse it for their index line.
void DecodeColumnIndex(DecodedMessage& message) { message.AddFormattedLine(L"Column Index: %d", WInt(message)); }

// After the call, the LVCOLUMN at lParam holds what the control filled in, so the record is read
// only now.
void ReturnGetColumn(DecodedMessage& message, LRESULT) {
    DecodeColumnIndex(message);
    AddListColumnLines(message, message.lParam, WidthOf(message));
}

// Before an insert, the record at lParam already holds the caller's column.
void DecodeInsertColumn(DecodedMessage& message) {
    DecodeColumnIndex(message);
    AddListColumnLines(message, message.lParam, WidthOf(message));
}

// -1 means the insert failed; otherwise the result is the index the new column got.
void ReturnInsertColumn(DecodedMessage& message, LRESULT result) {
    if (RInt(result) == -1) {
        message.AddLine(L"Failed");
    } else {
        message.AddFormattedLine(L"Column Index: %d", RInt(result));
    }
}

// The column index in wParam, shared by delete column, get column width and set column width.
void DecodeColumn(DecodedMessage& message) { message.AddFormattedLine(L"Column: %d", WInt(message)); }

// The width is the result of the call.
void ReturnColumnWidth(DecodedMessage& message, LRESULT result) {
    DecodeColumn(message);
    message.AddFormattedLine(L"Width: %d", RInt(result));
}

// The new width is in the low word of lParam.
void DecodeSetColumnWidth(DecodedMessage& message) {
    DecodeColumn(message);
    // The low word is made signed so the two negative special widths can match. For example,
    // 0xFFFF becomes -1, while 120 falls to the format and prints "Width: 120".
    short width = static_cast<short>(LOWORD(message.lParam));
    AddValueLineOrNumber(message, width, kColumnWidths, L"Width: %d");
}

// The result is the header control's window handle.
void ReturnHeader(DecodedMessage& message, LRESULT result) { AddWindowHandleLine(message, L"hwndHeader", result); }

void ReturnTextColour(DecodedMessage& message, LRESULT result) {
    AddColourOrNoneLine(message, L"Text colour", static_cast<COLORREF>(result));
}

// The text colour setters print through AddColourLine, while the getters use AddColourOrNoneLine.
void DecodeSetTextColour(DecodedMessage& message) {
    AddColourLine(message, L"Text colour", static_cast<COLORREF>(message.lParam));
}

void ReturnTextBackgroundColour(DecodedMessage& message, LRESULT result) {
    AddColourOrNoneLine(message, L"Text background colour", static_cast<COLORREF>(result));
}

void DecodeSetTextBackgroundColour(DecodedMessage& message) {
    AddColourLine(message, L"Text background colour", static_cast<COLORREF>(message.lParam));
}

// The result is the index of the topmost visible item.
void ReturnTopIndex(DecodedMessage& message, LRESULT result) { message.AddFormattedLine(L"Index: %d", RInt(result)); }

// The state change is in the LVITEM at lParam, where stateMask says which bits of state count.
void DecodeSetItemState(DecodedMessage& message) {
    AddItemLine(message);
    LVITEMW item;
    if (ReadListItem(message, message.lParam, item)) AddListStateLines(message, item.stateMask, item.state);
}

// Before the call, lParam is only the mask of wanted state bits, so the state is shown as 0.
void DecodeGetItemState(DecodedMessage& message) {
    AddItemLine(message);
    AddListStateLines(message, static_cast<UINT>(message.lParam), 0);
}

// After the call the result carries the state bits, shown against the same mask from lParam.
void ReturnGetItemState(DecodedMessage& message, LRESULT result) {
    AddItemLine(message);
    AddListStateLines(message, static_cast<UINT>(message.lParam), static_cast<UINT>(result));
}

// Only the subitem and text of the LVITEM are shown, because the item index comes from wParam.
void DecodeSetItemText(DecodedMessage& message) {
    AddItemLine(message);
    LVITEMW item;
    if (!ReadListItem(message, message.lParam, item)) return;
    message.AddFormattedLine(L"Subitem: %d", item.iSubItem);
    AddListItemTextLine(message, item, WidthOf(message));
}

// wParam is the new count, and lParam holds the LVSICF flags.
void DecodeSetItemCount(DecodedMessage& message) {
    message.AddFormattedLine(L"Count: %d", WInt(message));
    AddFlagsLine(message, L"Flags", message.lParam, kItemCountFlags);
}

// Unlike LVM_SETITEMPOSITION, the point here is a POINT record at lParam with full 32-bit
// coordinates.
void DecodeSetItemPosition32(DecodedMessage& message) {
    AddItemLine(message);
    POINT point;
    if (message.ReadParam(message.lParam, point, L"POINT"))
        message.AddFormattedLine(L"Position: %d, %d", point.x, point.y);
}

// Only the fSmall choice in wParam is shown; the spacing in the result is not decoded.
void ReturnItemSpacing(DecodedMessage& message, LRESULT) {
    message.AddLine(message.wParam ? L"fSmall: true" : L"fSmall: false");
}

// wParam is the mask of styles to change and lParam their new values. Each is named bit by bit,
// and a value with no known bit prints "none".
void DecodeSetExtendedStyle(DecodedMessage& message) {
    message.AddFormattedLine(L"dwExMask: %s", ListExtendedStyleText(message.wParam).c_str());
    message.AddFormattedLine(L"dwExStyle: %s", ListExtendedStyleText(message.lParam).c_str());
}

// The result is the extended style set that was in force before the call.
void ReturnSetExtendedStyle(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Previous styles: %s", ListExtendedStyleText(result).c_str());
}

// Before the call, the array at lParam holds the caller's new order.
void DecodeSetColumnOrder(DecodedMessage& message) { AddColumnOrderLines(message); }

// A zero result means the array was not filled, so nothing is read from lParam.
void ReturnGetColumnOrder(DecodedMessage& message, LRESULT result) {
    if (!result) {
        message.AddLine(L"Failed");
        return;
    }
    AddColumnOrderLines(message);
}

void ReturnSelectionMark(DecodedMessage& message, LRESULT result) { AddMarkLine(message, L"Selection mark", result); }

// The new mark is in lParam, and -1 shows as "none".
void DecodeSetSelectionMark(DecodedMessage& message) { AddMarkLine(message, L"Selection mark", message.lParam); }

// The result is the mark as it was before the change.
void ReturnSetSelectionMark(DecodedMessage& message, LRESULT result) {
    AddMarkLine(message, L"Previous selection mark", result);
}

// lParam is the hover time to set.
void DecodeSetHoverTime(DecodedMessage& message) { message.AddFormattedLine(L"dwHoverTime: %d", LInt(message)); }

// The result is the hover time that was set before the call.
void ReturnSetHoverTime(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Previous Hover Time: %d", RInt(result));
}

void ReturnHoverTime(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"dwHoverTime: %d", RInt(result));
}

// The tooltip window handle is passed in wParam.
void DecodeSetTooltips(DecodedMessage& message) { AddWindowHandleLine(message, L"hwndToolTip", message.wParam); }

// The result is the tooltip window that was set before the call.
void ReturnSetTooltips(DecodedMessage& message, LRESULT result) {
    AddWindowHandleLine(message, L"Previous hwndToolTip", result);
}

void ReturnTooltips(DecodedMessage& message, LRESULT result) { AddWindowHandleLine(message, L"hwndToolTip", result); }

// clang-format off
const MessageEntry kListViewMessages[] = {
    {0x2005, kGroupTableRow, kFamilyListView, L"LVM_SETUNICODEFORMAT", nullptr, nullptr},
    {0x2006, kGroupTableRow, kFamilyListView, L"LVM_GETUNICODEFORMAT", nullptr, nullptr},
    {0x1000, kGroupTableRow, kFamilyListView, L"LVM_GETBKCOLOR", nullptr, nullptr},
    {0x1001, kGroupTableRow, kFamilyListView, L"LVM_SETBKCOLOR", nullptr, nullptr},
    {0x1002, kGroupTableRow, kFamilyListView, L"LVM_GETIMAGELIST", nullptr, nullptr},
    {0x1003, kGroupTableRow, kFamilyListView, L"LVM_SETIMAGELIST", nullptr, nullptr},
    {0x1004, kGroupTableRow, kFamilyListView, L"LVM_GETITEMCOUNT", nullptr, nullptr},
    {0x1005, kGroupTableRow, kFamilyListView, L"LVM_GETITEMA", nullptr, nullptr},
    {0x104b, kGroupTableRow, kFamilyListView, L"LVM_GETITEMW", nullptr, nullptr},
    {0x1006, kGroupTableRow, kFamilyListView, L"LVM_SETITEMA", nullptr, nullptr},
    {0x104c, kGroupTableRow, kFamilyListView, L"LVM_SETITEMW", nullptr, nullptr},
    {0x1007, kGroupTableRow, kFamilyListView, L"LVM_INSERTITEMA", nullptr, nullptr},
    {0x104d, kGroupTableRow, kFamilyListView, L"LVM_INSERTITEMW", nullptr, nullptr},
    {0x1008, kGroupTableRow, kFamilyListView, L"LVM_DELETEITEM", nullptr, nullptr},
    {0x1009, kGroupTableRow, kFamilyListView, L"LVM_DELETEALLITEMS", nullptr, nullptr},
    {0x100a, kGroupTableRow, kFamilyListView, L"LVM_GETCALLBACKMASK", nullptr, nullptr},
    {0x100b, kGroupTableRow, kFamilyListView, L"LVM_SETCALLBACKMASK", nullptr, nullptr},
    {0x100c, kGroupTableRow, kFamilyListView, L"LVM_GETNEXTITEM", nullptr, nullptr},
    {0x100d, kGroupTableRow, kFamilyListView, L"LVM_FINDITEMA", nullptr, nullptr},
    {0x1053, kGroupTableRow, kFamilyListView, L"LVM_FINDITEMW", nullptr, nullptr},
    {0x100e, kGroupTableRow, kFamilyListView, L"LVM_GETITEMRECT", nullptr, nullptr},
    {0x100f, kGroupTableRow, kFamilyListView, L"LVM_SETITEMPOSITION", nullptr, nullptr},
    {0x1010, kGroupTableRow, kFamilyListView, L"LVM_GETITEMPOSITION", nullptr, nullptr},
    {0x1011, kGroupTableRow, kFamilyListView, L"LVM_GETSTRINGWIDTHA", nullptr, nullptr},
    {0x1057, kGroupTableRow, kFamilyListView, L"LVM_GETSTRINGWIDTHW", nullptr, nullptr},
    {0x1012, kGroupTableRow, kFamilyListView, L"LVM_HITTEST", nullptr, nullptr},
    {0x1013, kGroupTableRow, kFamilyListView, L"LVM_ENSUREVISIBLE", nullptr, nullptr},
    {0x1014, kGroupTableRow, kFamilyListView, L"LVM_SCROLL", nullptr, nullptr},
    {0x1015, kGroupTableRow, kFamilyListView, L"LVM_REDRAWITEMS", nullptr, nullptr},
    {0x1016, kGroupTableRow, kFamilyListView, L"LVM_ARRANGE", nullptr, nullptr},
    {0x1017, kGroupTableRow, kFamilyListView, L"LVM_EDITLABELA", nullptr, nullptr},
    {0x1076, kGroupTableRow, kFamilyListView, L"LVM_EDITLABELW", nullptr, nullptr},
    {0x1018, kGroupTableRow, kFamilyListView, L"LVM_GETEDITCONTROL", nullptr, nullptr},
    {0x1019, kGroupTableRow, kFamilyListView, L"LVM_GETCOLUMNA", nullptr, nullptr},
    {0x105f, kGroupTableRow, kFamilyListView, L"LVM_GETCOLUMNW", nullptr, nullptr},
    {0x101a, kGroupTableRow, kFamilyListView, L"LVM_SETCOLUMNA", nullptr, nullptr},
    {0x1060, kGroupTableRow, kFamilyListView, L"LVM_SETCOLUMNW", nullptr, nullptr},
    {0x101b, kGroupTableRow, kFamilyListView, L"LVM_INSERTCOLUMNA", nullptr, nullptr},
    {0x1061, kGroupTableRow, kFamilyListView, L"LVM_INSERTCOLUMNW", nullptr, nullptr},
    {0x101c, kGroupTableRow, kFamilyListView, L"LVM_DELETECOLUMN", nullptr, nullptr},
    {0x101d, kGroupTableRow, kFamilyListView, L"LVM_GETCOLUMNWIDTH", nullptr, nullptr},
    {0x101e, kGroupTableRow, kFamilyListView, L"LVM_SETCOLUMNWIDTH", nullptr, nullptr},
    {0x101f, kGroupTableRow, kFamilyListView, L"LVM_GETHEADER", nullptr, nullptr},
    {0x1021, kGroupTableRow, kFamilyListView, L"LVM_CREATEDRAGIMAGE", nullptr, nullptr},
    {0x1022, kGroupTableRow, kFamilyListView, L"LVM_GETVIEWRECT", nullptr, nullptr},
    {0x1023, kGroupTableRow, kFamilyListView, L"LVM_GETTEXTCOLOR", nullptr, nullptr},
    {0x1024, kGroupTableRow, kFamilyListView, L"LVM_SETTEXTCOLOR", nullptr, nullptr},
    {0x1025, kGroupTableRow, kFamilyListView, L"LVM_GETTEXTBKCOLOR", nullptr, nullptr},
    {0x1026, kGroupTableRow, kFamilyListView, L"LVM_SETTEXTBKCOLOR", nullptr, nullptr},
    {0x1027, kGroupTableRow, kFamilyListView, L"LVM_GETTOPINDEX", nullptr, nullptr},
    {0x1028, kGroupTableRow, kFamilyListView, L"LVM_GETCOUNTPERPAGE", nullptr, nullptr},
    {0x1029, kGroupTableRow, kFamilyListView, L"LVM_GETORIGIN", nullptr, nullptr},
    {0x102a, kGroupTableRow, kFamilyListView, L"LVM_UPDATE", nullptr, nullptr},
    {0x102b, kGroupTableRow, kFamilyListView, L"LVM_SETITEMSTATE", nullptr, nullptr},
    {0x102c, kGroupTableRow, kFamilyListView, L"LVM_GETITEMSTATE", nullptr, nullptr},
    {0x102d, kGroupTableRow, kFamilyListView, L"LVM_GETITEMTEXTA", nullptr, nullptr},
    {0x1073, kGroupTableRow, kFamilyListView, L"LVM_GETITEMTEXTW", nullptr, nullptr},
    {0x102e, kGroupTableRow, kFamilyListView, L"LVM_SETITEMTEXTA", nullptr, nullptr},
    {0x1074, kGroupTableRow, kFamilyListView, L"LVM_SETITEMTEXTW", nullptr, nullptr},
    {0x102f, kGroupTableRow, kFamilyListView, L"LVM_SETITEMCOUNT", nullptr, nullptr},
    {0x1030, kGroupTableRow, kFamilyListView, L"LVM_SORTITEMS", nullptr, nullptr},
    {0x1031, kGroupTableRow, kFamilyListView, L"LVM_SETITEMPOSITION32", nullptr, nullptr},
    {0x1032, kGroupTableRow, kFamilyListView, L"LVM_GETSELECTEDCOUNT", nullptr, nullptr},
    {0x1033, kGroupTableRow, kFamilyListView, L"LVM_GETITEMSPACING", nullptr, nullptr},
    {0x1034, kGroupTableRow, kFamilyListView, L"LVM_GETISEARCHSTRINGA", nullptr, nullptr},
    {0x1075, kGroupTableRow, kFamilyListView, L"LVM_GETISEARCHSTRINGW", nullptr, nullptr},
    {0x1035, kGroupTableRow, kFamilyListView, L"LVM_SETICONSPACING", nullptr, nullptr},
    {0x1036, kGroupTableRow, kFamilyListView, L"LVM_SETEXTENDEDLISTVIEWSTYLE", nullptr, nullptr},
    {0x1037, kGroupTableRow, kFamilyListView, L"LVM_GETEXTENDEDLISTVIEWSTYLE", nullptr, nullptr},
    {0x1038, kGroupTableRow, kFamilyListView, L"LVM_GETSUBITEMRECT", nullptr, nullptr},
    {0x1039, kGroupTableRow, kFamilyListView, L"LVM_SUBITEMHITTEST", nullptr, nullptr},
    {0x103a, kGroupTableRow, kFamilyListView, L"LVM_SETCOLUMNORDERARRAY", nullptr, nullptr},
    {0x103b, kGroupTableRow, kFamilyListView, L"LVM_GETCOLUMNORDERARRAY", nullptr, nullptr},
    {0x103c, kGroupTableRow, kFamilyListView, L"LVM_SETHOTITEM", nullptr, nullptr},
    {0x103d, kGroupTableRow, kFamilyListView, L"LVM_GETHOTITEM", nullptr, nullptr},
    {0x103e, kGroupTableRow, kFamilyListView, L"LVM_SETHOTCURSOR", nullptr, nullptr},
    {0x103f, kGroupTableRow, kFamilyListView, L"LVM_GETHOTCURSOR", nullptr, nullptr},
    {0x1040, kGroupTableRow, kFamilyListView, L"LVM_APPROXIMATEVIEWRECT", nullptr, nullptr},
    {0x1041, kGroupTableRow, kFamilyListView, L"LVM_SETWORKAREAS", nullptr, nullptr},
    {0x1046, kGroupTableRow, kFamilyListView, L"LVM_GETWORKAREAS", nullptr, nullptr},
    {0x1049, kGroupTableRow, kFamilyListView, L"LVM_GETNUMBEROFWORKAREAS", nullptr, nullptr},
    {0x1042, kGroupTableRow, kFamilyListView, L"LVM_GETSELECTIONMARK", nullptr, nullptr},
    {0x1043, kGroupTableRow, kFamilyListView, L"LVM_SETSELECTIONMARK", nullptr, nullptr},
    {0x1047, kGroupTableRow, kFamilyListView, L"LVM_SETHOVERTIME", nullptr, nullptr},
    {0x1048, kGroupTableRow, kFamilyListView, L"LVM_GETHOVERTIME", nullptr, nullptr},
    {0x104a, kGroupTableRow, kFamilyListView, L"LVM_SETTOOLTIPS", nullptr, nullptr},
    {0x104e, kGroupTableRow, kFamilyListView, L"LVM_GETTOOLTIPS", nullptr, nullptr},
    {0x1044, kGroupTableRow, kFamilyListView, L"LVM_SETBKIMAGEA", nullptr, nullptr},
    {0x108a, kGroupTableRow, kFamilyListView, L"LVM_SETBKIMAGEW", nullptr, nullptr},
    {0x1045, kGroupTableRow, kFamilyListView, L"LVM_GETBKIMAGEA", nullptr, nullptr},
    {0x108b, kGroupTableRow, kFamilyListView, L"LVM_GETBKIMAGEW", nullptr, nullptr},
};
// clang-format on

// The messages this family explains; the others show the default lines.
const SpecialHandler kListViewHandlers[] = {
    {LVM_SETUNICODEFORMAT, DecodeUnicodeFormat, ReturnUnicodeFormat},
    {LVM_GETUNICODEFORMAT, nullptr, ReturnUnicodeFormat},
    {LVM_GETBKCOLOR, nullptr, ReturnBackgroundColour},
    {LVM_SETBKCOLOR, DecodeSetBackgroundColour, nullptr},
    {LVM_GETITEMCOUNT, nullptr, ReturnCount},
    {LVM_GETITEMA, DecodeGetItem, ReturnGetItem},
    {LVM_GETITEMW, DecodeGetItem, ReturnGetItem},
    {LVM_SETITEMA, DecodeItemWithText, nullptr},
    {LVM_SETITEMW, DecodeItemWithText, nullptr},
    {LVM_INSERTITEMA, DecodeItemWithText, nullptr},
    {LVM_INSERTITEMW, DecodeItemWithText, nullptr},
    {LVM_DELETEITEM, DecodeDeleteItem, ReturnTrueFalse},
    {LVM_GETNEXTITEM, DecodeGetNextItem, ReturnNextItem},
    {LVM_FINDITEMA, nullptr, ReturnFindItem},
    {LVM_FINDITEMW, nullptr, ReturnFindItem},
    {LVM_GETITEMRECT, DecodeGetItemRect, ReturnGetItemRect},
    {LVM_SETITEMPOSITION, DecodeSetItemPosition, nullptr},
    {LVM_HITTEST, DecodeHitTest, ReturnHitTest},
    {LVM_ENSUREVISIBLE, DecodeEnsureVisible, ReturnEnsureVisible},
    {LVM_REDRAWITEMS, nullptr, ReturnRedrawItems},
    {LVM_ARRANGE, nullptr, ReturnArrange},
    {LVM_GETCOLUMNA, DecodeColumnIndex, ReturnGetColumn},
    {LVM_GETCOLUMNW, DecodeColumnIndex, ReturnGetColumn},
    {LVM_INSERTCOLUMNA, DecodeInsertColumn, ReturnInsertColumn},
    {LVM_INSERTCOLUMNW, DecodeInsertColumn, ReturnInsertColumn},
    {LVM_DELETECOLUMN, DecodeColumn, nullptr},
    {LVM_GETCOLUMNWIDTH, DecodeColumn, ReturnColumnWidth},
    {LVM_SETCOLUMNWIDTH, DecodeSetColumnWidth, nullptr},
    {LVM_GETHEADER, nullptr, ReturnHeader},
    {LVM_GETTEXTCOLOR, nullptr, ReturnTextColour},
    {LVM_SETTEXTCOLOR, DecodeSetTextColour, nullptr},
    {LVM_GETTEXTBKCOLOR, nullptr, ReturnTextBackgroundColour},
    {LVM_SETTEXTBKCOLOR, DecodeSetTextBackgroundColour, nullptr},
    {LVM_GETTOPINDEX, nullptr, ReturnTopIndex},
    {LVM_SETITEMSTATE, DecodeSetItemState, nullptr},
    {LVM_GETITEMSTATE, DecodeGetItemState, ReturnGetItemState},
    {LVM_SETITEMTEXTA, DecodeSetItemText, nullptr},
    {LVM_SETITEMTEXTW, DecodeSetItemText, nullptr},
    {LVM_SETITEMCOUNT, DecodeSetItemCount, nullptr},
    {LVM_SETITEMPOSITION32, DecodeSetItemPosition32, nullptr},
    {LVM_GETSELECTEDCOUNT, nullptr, ReturnCount},
    {LVM_GETITEMSPACING, nullptr, ReturnItemSpacing},
    {LVM_SETEXTENDEDLISTVIEWSTYLE, DecodeSetExtendedStyle, ReturnSetExtendedStyle},
    {LVM_SUBITEMHITTEST, nullptr, ReturnSubItemHitTest},
    {LVM_SETCOLUMNORDERARRAY, DecodeSetColumnOrder, nullptr},
    {LVM_GETCOLUMNORDERARRAY, nullptr, ReturnGetColumnOrder},
    {LVM_GETSELECTIONMARK, nullptr, ReturnSelectionMark},
    {LVM_SETSELECTIONMARK, DecodeSetSelectionMark, ReturnSetSelectionMark},
    {LVM_SETHOVERTIME, DecodeSetHoverTime, ReturnSetHoverTime},
    {LVM_GETHOVERTIME, nullptr, ReturnHoverTime},
    {LVM_SETTOOLTIPS, DecodeSetTooltips, ReturnSetTooltips},
    {LVM_GETTOOLTIPS, nullptr, ReturnTooltips},
};
}  // namespace

// Builds the family's decoder from kListViewMessages, which names every message, and
// kListViewHandlers. Each handler entry gives a before-call Decode function and an after-call
// Return function that also gets the result; a nullptr slot means no handler for that stage.
MessageTypeDecoder* CreateListViewDecoder() {
    return MakeHookedDecoder(kListViewMessages, L"List view", kListViewHandlers);
}

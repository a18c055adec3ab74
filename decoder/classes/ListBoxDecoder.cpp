// The list box family. Its rows are plain names; the messages with lines of
// their own have their handlers in the second table.
#include "ClassDecoders.h"
#include "ControlLines.h"
#include "HookedDecoder.h"

namespace {
// An owner-drawn list box without strings keeps a number per item where
// others keep a text: a "string" parameter is then that number, not a pointer.
bool HoldsStrings(HWND window) {
    // The style is read when the line is written, not when the message was sent, so a style
    // changed in between decides the form shown. For example, LBS_OWNERDRAWFIXED without
    // LBS_HASSTRINGS gives false, while a list box with neither owner-draw bit gives true.
    LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    return !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (style & LBS_HASSTRINGS);
}

void AddItemStringLine(DecodedMessage& message, const wchar_t* label) {
    if (HoldsStrings(message.window)) {
        // For a string list box lParam is read as the address of a text.
        AddWindowTextLine(message, label, message.lParam);
    } else {
        // Otherwise lParam is the item value itself, shown in hex and never dereferenced.
        message.AddFormattedLine(L"Item data: 0x%08I64x", Hex64(message.lParam));
    }
}

void DecodeItem(DecodedMessage& message) { message.AddFormattedLine(L"Item: %d", WInt(message)); }
void DecodeItemIndex(DecodedMessage& message) { message.AddFormattedLine(L"Item index: %d", WInt(message)); }

void DecodeItemRangeEx(DecodedMessage& message) {
    message.AddFormattedLine(L"First Item: %d", WInt(message));
    // Both ends come from separate parameters as signed ints, unlike LB_SELITEMRANGE, which packs
    // them into lParam.
    message.AddFormattedLine(L"Last Item: %d", LInt(message));
}

void DecodeSetSel(DecodedMessage& message) {
    AddLowerTrueFalseLine(message, L"Select", message.wParam != 0);
    // -1 in lParam stands for every item rather than an index.
    if (message.lParam == -1) {
        message.AddLine(L"Item: All");
    } else {
        message.AddFormattedLine(L"Item: %d", LInt(message));
    }
}

void DecodeSetCurSel(DecodedMessage& message) {
    // -1 removes the selection; any other value is the index to select.
    if (WInt(message) == -1) {
        message.AddLine(L"Item: Selection cleared");
    } else {
        message.AddFormattedLine(L"Item: %d", WInt(message));
    }
}

void DecodeGetText(DecodedMessage& message) {
    message.AddFormattedLine(L"Item Index: %d", WInt(message));
    // Only the buffer address is shown here, because the buffer holds nothing until the call
    // returns; ReturnGetText reads it then.
    message.AddFormattedLine(L"Buffer: %08I64x", Hex64(message.lParam));
}

void DecodeGetTextLength(DecodedMessage& message) { message.AddFormattedLine(L"Item Index: %d", WInt(message)); }

void DecodeSearch(DecodedMessage& message) {
    message.AddFormattedLine(L"Start Index: %d", WInt(message));
    // Whether lParam is shown as text or as an item value depends on HoldsStrings at decode time.
    AddItemStringLine(message, L"Search String");
}

void DecodeHorizontalExtent(DecodedMessage& message) {
    message.AddFormattedLine(L"New width pixels: %d", WInt(message));
}

void DecodeColumnWidth(DecodedMessage& message) { message.AddFormattedLine(L"Column width pixels: %d", WInt(message)); }

// The read of the file name stops at MAX_PATH characters.
void DecodeAddFile(DecodedMessage& message) { AddWindowTextLine(message, L"Filename", message.lParam, MAX_PATH); }
void DecodeTopIndex(DecodedMessage& message) { message.AddFormattedLine(L"Top index: %d", WInt(message)); }

void DecodeItemRange(DecodedMessage& message) {
    // wParam nonzero selects the range and zero clears it.
    message.AddLine(message.wParam ? L"Action: selected" : L"Action: selection cleared");
    // Both ends are packed into lParam: 0x00050002 gives first 2 and last 5.
    message.AddFormattedLine(L"First Item: %d", LOWORD(message.lParam));
    message.AddFormattedLine(L"Last Item: %d", HIWORD(message.lParam));
}

void DecodeAnchorIndex(DecodedMessage& message) { message.AddFormattedLine(L"Anchor index: %d", WInt(message)); }

void DecodeCaretIndex(DecodedMessage& message) {
    message.AddFormattedLine(L"Caret index: %d", WInt(message));
    // Only a zero lParam prints "fully visible"; any other value prints the partial form.
    message.AddLine(message.lParam == 0 ? L"scrolled, fully visible" : L"scrolled, partially visible");
}

void DecodeSetItemHeight(DecodedMessage& message) {
    message.AddFormattedLine(L"Item: %d", WInt(message));
    message.AddFormattedLine(L"Height, pixels: %d", LInt(message));
}

void DecodeSetCount(DecodedMessage& message) { message.AddFormattedLine(L"Count: %d", WInt(message)); }

void DecodeItemFromPoint(DecodedMessage& message) {
    // The point is packed as LOWORD x and HIWORD y: 0x00140032 gives "Point: 50, 20".
    message.AddFormattedLine(L"Point: %d, %d", LOWORD(message.lParam), HIWORD(message.lParam));
}

// These names go to AddErrorLine, which writes an error line for the results these names stand
// for.
const wchar_t kError[] = L"LB_ERR";
const wchar_t kErrorSpace[] = L"LB_ERRSPACE";

// "label: LB_ERR" for -1, else "label: N".
void AddCountOrErrorLine(DecodedMessage& message, const wchar_t* label, LRESULT result) {
    // Only -1 prints as LB_ERR; any other value, including other negatives, prints as a number.
    if (result == -1) {
        message.AddFormattedLine(L"%s: LB_ERR", label);
    } else {
        message.AddFormattedLine(L"%s: %d", label, RInt(result));
    }
}

void ReturnNewItem(DecodedMessage& message, LRESULT result) {
    // The index line is written only when AddErrorLine reports that it wrote no error line, so an
    // error result never also shows as an index.
    if (!AddErrorLine(message, result, kError, kErrorSpace)) message.AddFormattedLine(L"Item index: %d", RInt(result));
}

// Only the error case gets a line; a successful result leaves no line of its own.
void ReturnErrorOnly(DecodedMessage& message, LRESULT result) { AddErrorLine(message, result, kError); }
// Adds LB_ERRSPACE to the names checked, for the messages that can fail for lack of memory.
void ReturnErrorOrSpace(DecodedMessage& message, LRESULT result) { AddErrorLine(message, result, kError, kErrorSpace); }

void ReturnIndex(DecodedMessage& message, LRESULT result) {
    if (!AddErrorLine(message, result, kError)) message.AddFormattedLine(L"Index: %d", RInt(result));
}

void ReturnRemaining(DecodedMessage& message, LRESULT result) {
    AddCountOrErrorLine(message, L"Items remaining", result);
}

void ReturnGetSel(DecodedMessage& message, LRESULT result) { AddCountOrErrorLine(message, L"Selected item", result); }

// Here -1 means no item is selected, not an error, so it gets its own text.
void ReturnGetCurSel(DecodedMessage& message, LRESULT result) {
    if (result == -1) {
        message.AddLine(L"Selected item: No selection");
    } else {
        message.AddFormattedLine(L"Selected item: %d", RInt(result));
    }
}

// The buffer holds the result's count of characters and no more: the read
// stops there even when the list box wrote no terminator.
void ReturnGetText(DecodedMessage& message, LRESULT result) {
    // After an error line nothing is read from the buffer.
    if (AddErrorLine(message, result, kError)) return;
    // A list box without strings copies the item's value into the buffer, so a single ULONG_PTR is
    // read back instead of a text.
    if (!HoldsStrings(message.window)) {
        ULONG_PTR data;
        if (message.ReadParam(message.lParam, data, L"Item data"))
            message.AddFormattedLine(L"Item data: 0x%08I64x", Hex64(data));
    } else if (result > 0) {
        AddWindowTextLine(message, L"Text", message.lParam, TextUnits(result));
    }
    message.AddFormattedLine(L"Returned length: %d", RInt(result));
}

void ReturnTextLength(DecodedMessage& message, LRESULT result) {
    if (!AddErrorLine(message, result, kError)) message.AddFormattedLine(L"Returned length: %d", RInt(result));
}

void ReturnItems(DecodedMessage& message, LRESULT result) { AddCountOrErrorLine(message, L"Items", result); }

void ReturnTopIndex(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Top item index: %d", RInt(result));
}

void ReturnItemsAdded(DecodedMessage& message, LRESULT result) {
    if (!AddErrorLine(message, result, kError)) message.AddFormattedLine(L"Items added: %d", RInt(result));
}

// Prints the bare result as TRUE for any nonzero value.
void ReturnTrueFalse(DecodedMessage& message, LRESULT result) { message.AddLine(result ? L"TRUE" : L"FALSE"); }

void ReturnHorizontalExtent(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Horizontal extent: %d", RInt(result));
}

void ReturnItemRect(DecodedMessage& message, LRESULT result) {
    // The index comes from wParam, and lParam addresses the rect the list box filled, which
    // AddRectLineAt reads only after a non-error result.
    message.AddFormattedLine(L"Item index: %d", WInt(message));
    if (!AddErrorLine(message, result, kError)) AddRectLineAt(message, L"Rect");
}

void ReturnItemHeight(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Item index: %d", WInt(message));
    // The item index is shown even when the height is LB_ERR.
    AddCountOrErrorLine(message, L"Height", result);
}

void ReturnSetLocale(DecodedMessage& message, LRESULT result) {
    // The previous locale is split as HIWORD country/region and LOWORD language: 0x00010409 gives
    // 1 and 1033.
    message.AddFormattedLine(L"Previous country/region: %d", HIWORD(result));
    message.AddFormattedLine(L"Previous language ID: %d", LOWORD(result));
}

void ReturnGetLocale(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"country/region: %d", HIWORD(result));
    message.AddFormattedLine(L"language ID: %d", LOWORD(result));
}

void ReturnItemFromPoint(DecodedMessage& message, LRESULT result) {
    // A nonzero high word marks a point outside the client area; e.g. 0x00010003 prints that line
    // and then nearest item 3.
    if (HIWORD(result)) message.AddLine(L"Point outside of client area");
    message.AddFormattedLine(L"Nearest item index: %d", LOWORD(result));
}

// clang-format off
const MessageEntry kListBoxMessages[] = {
    {0x0180, kGroupTableRow, kFamilyListBox, L"LB_ADDSTRING", nullptr, nullptr},
    {0x0181, kGroupTableRow, kFamilyListBox, L"LB_INSERTSTRING", nullptr, nullptr},
    {0x0182, kGroupTableRow, kFamilyListBox, L"LB_DELETESTRING", nullptr, nullptr},
    {0x0183, kGroupTableRow, kFamilyListBox, L"LB_SELITEMRANGEEX", nullptr, nullptr},
    {0x0184, kGroupTableRow, kFamilyListBox, L"LB_RESETCONTENT", nullptr, nullptr},
    {0x0185, kGroupTableRow, kFamilyListBox, L"LB_SETSEL", nullptr, nullptr},
    {0x0186, kGroupTableRow, kFamilyListBox, L"LB_SETCURSEL", nullptr, nullptr},
    {0x0187, kGroupTableRow, kFamilyListBox, L"LB_GETSEL", nullptr, nullptr},
    {0x0188, kGroupTableRow, kFamilyListBox, L"LB_GETCURSEL", nullptr, nullptr},
    {0x0189, kGroupTableRow, kFamilyListBox, L"LB_GETTEXT", nullptr, nullptr},
    {0x018a, kGroupTableRow, kFamilyListBox, L"LB_GETTEXTLEN", nullptr, nullptr},
    {0x018b, kGroupTableRow, kFamilyListBox, L"LB_GETCOUNT", nullptr, nullptr},
    {0x018c, kGroupTableRow, kFamilyListBox, L"LB_SELECTSTRING", nullptr, nullptr},
    {0x018d, kGroupTableRow, kFamilyListBox, L"LB_DIR", nullptr, nullptr},
    {0x018e, kGroupTableRow, kFamilyListBox, L"LB_GETTOPINDEX", nullptr, nullptr},
    {0x018f, kGroupTableRow, kFamilyListBox, L"LB_FINDSTRING", nullptr, nullptr},
    {0x0190, kGroupTableRow, kFamilyListBox, L"LB_GETSELCOUNT", nullptr, nullptr},
    {0x0191, kGroupTableRow, kFamilyListBox, L"LB_GETSELITEMS", nullptr, nullptr},
    {0x0192, kGroupTableRow, kFamilyListBox, L"LB_SETTABSTOPS", nullptr, nullptr},
    {0x0193, kGroupTableRow, kFamilyListBox, L"LB_GETHORIZONTALEXTENT", nullptr, nullptr},
    {0x0194, kGroupTableRow, kFamilyListBox, L"LB_SETHORIZONTALEXTENT", nullptr, nullptr},
    {0x0195, kGroupTableRow, kFamilyListBox, L"LB_SETCOLUMNWIDTH", nullptr, nullptr},
    {0x0196, kGroupTableRow, kFamilyListBox, L"LB_ADDFILE", nullptr, nullptr},
    {0x0197, kGroupTableRow, kFamilyListBox, L"LB_SETTOPINDEX", nullptr, nullptr},
    {0x0198, kGroupTableRow, kFamilyListBox, L"LB_GETITEMRECT", nullptr, nullptr},
    {0x0199, kGroupTableRow, kFamilyListBox, L"LB_GETITEMDATA", nullptr, nullptr},
    {0x019a, kGroupTableRow, kFamilyListBox, L"LB_SETITEMDATA", nullptr, nullptr},
    {0x019b, kGroupTableRow, kFamilyListBox, L"LB_SELITEMRANGE", nullptr, nullptr},
    {0x019c, kGroupTableRow, kFamilyListBox, L"LB_SETANCHORINDEX", nullptr, nullptr},
    {0x019d, kGroupTableRow, kFamilyListBox, L"LB_GETANCHORINDEX", nullptr, nullptr},
    {0x019e, kGroupTableRow, kFamilyListBox, L"LB_SETCARETINDEX", nullptr, nullptr},
    {0x019f, kGroupTableRow, kFamilyListBox, L"LB_GETCARETINDEX", nullptr, nullptr},
    {0x01a0, kGroupTableRow, kFamilyListBox, L"LB_SETITEMHEIGHT", nullptr, nullptr},
    {0x01a1, kGroupTableRow, kFamilyListBox, L"LB_GETITEMHEIGHT", nullptr, nullptr},
    {0x01a2, kGroupTableRow, kFamilyListBox, L"LB_FINDSTRINGEXACT", nullptr, nullptr},
    {0x01a5, kGroupTableRow, kFamilyListBox, L"LB_SETLOCALE", nullptr, nullptr},
    {0x01a6, kGroupTableRow, kFamilyListBox, L"LB_GETLOCALE", nullptr, nullptr},
    {0x01a7, kGroupTableRow, kFamilyListBox, L"LB_SETCOUNT", nullptr, nullptr},
    {0x01a8, kGroupTableRow, kFamilyListBox, L"LB_INITSTORAGE", nullptr, nullptr},
    {0x01a9, kGroupTableRow, kFamilyListBox, L"LB_ITEMFROMPOINT", nullptr, nullptr},
    {0x01b1, kGroupTableRow, kFamilyListBox, L"LB_MULTIPLEADDSTRING", nullptr, nullptr},
};
// clang-format on

// clang-format off
const SpecialHandler kListBoxHandlers[] = {
    {LB_ADDSTRING, nullptr, ReturnNewItem},
    {LB_INSERTSTRING, nullptr, ReturnNewItem},
    {LB_DELETESTRING, DecodeItem, ReturnRemaining},
    {LB_SELITEMRANGEEX, DecodeItemRangeEx, ReturnErrorOnly},
    {LB_SETSEL, DecodeSetSel, ReturnErrorOnly},
    {LB_SETCURSEL, DecodeSetCurSel, ReturnErrorOnly},
    {LB_GETSEL, DecodeItemIndex, ReturnGetSel},
    {LB_GETCURSEL, nullptr, ReturnGetCurSel},
    {LB_GETTEXT, DecodeGetText, ReturnGetText},
    {LB_GETTEXTLEN, DecodeGetTextLength, ReturnTextLength},
    {LB_GETCOUNT, nullptr, ReturnItems},
    {LB_SELECTSTRING, DecodeSearch, ReturnIndex},
    {LB_GETTOPINDEX, nullptr, ReturnTopIndex},
    {LB_FINDSTRING, DecodeSearch, ReturnIndex},
    {LB_GETSELCOUNT, nullptr, ReturnItems},
    {LB_GETSELITEMS, nullptr, ReturnItemsAdded},
    {LB_SETTABSTOPS, nullptr, ReturnTrueFalse},
    {LB_GETHORIZONTALEXTENT, nullptr, ReturnHorizontalExtent},
    {LB_SETHORIZONTALEXTENT, DecodeHorizontalExtent, nullptr},
    {LB_SETCOLUMNWIDTH, DecodeColumnWidth, nullptr},
    {LB_ADDFILE, DecodeAddFile, ReturnIndex},
    {LB_SETTOPINDEX, DecodeTopIndex, ReturnErrorOnly},
    {LB_GETITEMRECT, DecodeItemIndex, ReturnItemRect},
    {LB_GETITEMDATA, DecodeItemIndex, nullptr},
    {LB_SETITEMDATA, DecodeItemIndex, nullptr},
    {LB_SELITEMRANGE, DecodeItemRange, ReturnErrorOnly},
    {LB_SETANCHORINDEX, DecodeAnchorIndex, nullptr},
    {LB_GETANCHORINDEX, nullptr, ReturnIndex},
    {LB_SETCARETINDEX, DecodeCaretIndex, nullptr},
    {LB_GETCARETINDEX, nullptr, ReturnIndex},
    {LB_SETITEMHEIGHT, DecodeSetItemHeight, ReturnErrorOnly},
    {LB_GETITEMHEIGHT, DecodeItemIndex, ReturnItemHeight},
    {LB_FINDSTRINGEXACT, DecodeSearch, ReturnIndex},
    {LB_SETLOCALE, nullptr, ReturnSetLocale},
    {LB_GETLOCALE, nullptr, ReturnGetLocale},
    {LB_SETCOUNT, DecodeSetCount, ReturnErrorOrSpace},
    {LB_INITSTORAGE, nullptr, ReturnErrorOrSpace},
    {LB_ITEMFROMPOINT, DecodeItemFromPoint, ReturnItemFromPoint},
};
// clang-format on
}  // namespace

// The table rows stay plain names; MakeHookedDecoder attaches the handler table, and any message
// without an entry, such as LB_DIR or LB_RESETCONTENT, keeps the default lines.
MessageTypeDecoder* CreateListBoxDecoder() { return MakeHookedDecoder(kListBoxMessages, L"Listbox", kListBoxHandlers); }

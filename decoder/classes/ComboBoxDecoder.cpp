// The combo box family. Its rows are shared with the extended combo box, which
// shows names only, so the lines live in the second table here.
#include "ClassDecoders.h"
#include "ComboBoxRows.h"
#include "ControlLines.h"
#include "HookedDecoder.h"

namespace {
// clang-format off
const MessageEntry kComboBoxMessages[] = {
    COMBO_BOX_ROWS
};
// clang-format on

const wchar_t kError[] = L"CB_ERR";
// The line for a CB_ERRSPACE result, which only the insert and storage returns check for.
const wchar_t kErrorSpace[] = L"CB_ERRSPACE";

// An owner-drawn combo box without strings keeps a number per item where
// others keep a text: a "string" parameter is then that number, not a pointer.
bool HoldsStrings(HWND window) {
    // Only an owner-drawn style without CBS_HASSTRINGS keeps data instead of text. A style that is
    // neither owner-drawn kind always holds strings.
    LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    return !(style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (style & CBS_HASSTRINGS);
}

// The window's current style decides whether lParam is a text pointer or the item's data value.
void AddItemStringLine(DecodedMessage& message) {
    if (HoldsStrings(message.window)) {
        AddWindowTextLine(message, L"String", message.lParam);
    } else {
        // The value is printed in hex and never dereferenced, because it need not be an address.
        message.AddFormattedLine(L"Item data: 0x%08I64x", Hex64(message.lParam));
    }
}

void DecodeItem(DecodedMessage& message) { message.AddFormattedLine(L"Item: %d", WInt(message)); }
void DecodeWidth(DecodedMessage& message) { message.AddFormattedLine(L"Width: %d", WInt(message)); }
void DecodeString(DecodedMessage& message) { AddItemStringLine(message); }

void DecodeLimitText(DecodedMessage& message) { message.AddFormattedLine(L"Max. characters: %d", WInt(message)); }

// The start position is the low word of lParam and the end is the high word; for example,
// 0x000A0003 selects from 3 to 10.
void DecodeSetEditSel(DecodedMessage& message) {
    message.AddFormattedLine(L"Start: %d", LOWORD(message.lParam));
    message.AddFormattedLine(L"End: %d", HIWORD(message.lParam));
}

// The path spec is read as window text of at most MAX_PATH units.
void DecodeDir(DecodedMessage& message) { AddWindowTextLine(message, L"Filename", message.lParam, MAX_PATH); }

// wParam is the index to search after, and lParam is the text or data to match, as
// AddItemStringLine decides.
void DecodeSearch(DecodedMessage& message) {
    message.AddFormattedLine(L"Start: %d", WInt(message));
    AddItemStringLine(message);
}

void DecodeSetCurSel(DecodedMessage& message) { message.AddFormattedLine(L"Selected item: %d", WInt(message)); }

void DecodeShowDropDown(DecodedMessage& message) { message.AddLine(message.wParam ? L"State: Show" : L"State: Hide"); }

void DecodeSetItemHeight(DecodedMessage& message) {
    message.AddFormattedLine(L"Index: %d", WInt(message));
    message.AddFormattedLine(L"Height: %d", LInt(message));
}

void DecodeSetExtendedUi(DecodedMessage& message) { AddYesNoLine(message, L"Extended UI", message.wParam != 0); }

// Only the low word of wParam is printed.
void DecodeSetLocale(DecodedMessage& message) { message.AddFormattedLine(L"Locale: %d", LOWORD(message.wParam)); }

// wParam is the number of items, and lParam is the byte count to reserve for their strings.
void DecodeInitStorage(DecodedMessage& message) {
    message.AddFormattedLine(L"Items: %d", WInt(message));
    message.AddFormattedLine(L"Bytes: %d", LInt(message));
}

// "label: N" unless the result is CB_ERR.
void AddValueOrError(DecodedMessage& message, LRESULT result, const wchar_t* label) {
    // When AddErrorLine reports the result as CB_ERR, no value line follows. Otherwise the result
    // is printed under the label, so each result gives exactly one line.
    if (!AddErrorLine(message, result, kError)) message.AddFormattedLine(L"%s: %d", label, RInt(result));
}

// The start is the low word of the result and the end is the high word, with no error case.
void ReturnEditSel(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Start: %d", LOWORD(result));
    message.AddFormattedLine(L"End: %d", HIWORD(result));
}

// Used where success carries no value: only an error result produces a line.
void ReturnErrorOnly(DecodedMessage& message, LRESULT result) { AddErrorLine(message, result, kError); }
void ReturnIndex(DecodedMessage& message, LRESULT result) { AddValueOrError(message, result, L"Index"); }
void ReturnRemaining(DecodedMessage& message, LRESULT result) { AddValueOrError(message, result, L"Remaining items"); }
void ReturnLastItem(DecodedMessage& message, LRESULT result) { AddValueOrError(message, result, L"Last item index"); }
void ReturnCount(DecodedMessage& message, LRESULT result) { AddValueOrError(message, result, L"Count"); }
void ReturnSelected(DecodedMessage& message, LRESULT result) { AddValueOrError(message, result, L"Selected item"); }
void ReturnLength(DecodedMessage& message, LRESULT result) { AddValueOrError(message, result, L"Length"); }
void ReturnItem(DecodedMessage& message, LRESULT result) { AddValueOrError(message, result, L"Item"); }
void ReturnFound(DecodedMessage& message, LRESULT result) { AddValueOrError(message, result, L"Found index"); }
void ReturnData(DecodedMessage& message, LRESULT result) { AddValueOrError(message, result, L"Data"); }
void ReturnTopItem(DecodedMessage& message, LRESULT result) { AddValueOrError(message, result, L"Top item"); }
void ReturnWidthOrError(DecodedMessage& message, LRESULT result) { AddValueOrError(message, result, L"Width"); }

// The result is the length of the item's text, which the buffer at lParam
// now holds: the read stops at that length.
void ReturnGetItemText(DecodedMessage& message, LRESULT result) {
    // On CB_ERR the buffer was not filled, so it is never read.
    if (AddErrorLine(message, result, kError)) return;
    // For a combo box without strings the buffer is not read as text; only the length line is
    // written.
    if (HoldsStrings(message.window)) {
        // The read is capped at TextUnits of the returned length, so whatever lies past the copied
        // text is not shown.
        AddWindowTextLine(message, L"Text", message.lParam, TextUnits(result));
    }
    message.AddFormattedLine(L"Length: %d", RInt(result));
}

void ReturnInsert(DecodedMessage& message, LRESULT result) {
    // Adding or inserting can fail as CB_ERR or as CB_ERRSPACE, and both are checked before the
    // index is printed.
    if (!AddErrorLine(message, result, kError, kErrorSpace))
        message.AddFormattedLine(L"New item index: %d", RInt(result));
}

void ReturnDroppedRect(DecodedMessage& message, LRESULT result) {
    // Only a nonzero result means the rectangle was written, so only then is it shown.
    if (result) {
        AddRectLineAt(message, L"Rect");
    } else {
        message.AddLine(kError);
    }
}

void ReturnItemHeight(DecodedMessage& message, LRESULT result) {
    if (AddErrorLine(message, result, kError)) return;
    // A wParam of -1 asks for the edit field's height rather than an item's, so the item line is
    // left out.
    if (WInt(message) == -1) {
        message.AddFormattedLine(L"Edit height: %d", RInt(result));
        return;
    }
    message.AddFormattedLine(L"Item %d", WInt(message));
    message.AddFormattedLine(L"Height: %d", RInt(result));
}

void ReturnSetExtendedUi(DecodedMessage& message, LRESULT result) {
    if (AddErrorLine(message, result, kError)) return;
    // Any result other than CB_ERR and CB_OKAY is shown as Unknown.
    message.AddLine(result == CB_OKAY ? L"CB_OKAY" : L"Unknown");
}

void ReturnGetExtendedUi(DecodedMessage& message, LRESULT result) {
    AddYesNoLine(message, L"Extended UI", result != 0);
}

void ReturnDroppedState(DecodedMessage& message, LRESULT result) {
    message.AddLine(result ? L"Listbox: Visible" : L"Listbox: Not visible");
}

void ReturnSetLocale(DecodedMessage& message, LRESULT result) {
    if (AddErrorLine(message, result, kError)) return;
    // The result is the previous locale, with the region in the high word and the language in the
    // low word; for example, 0x00000409 prints region 0 and language ID 1033.
    message.AddFormattedLine(L"Previous region: %d", HIWORD(result));
    message.AddFormattedLine(L"Previous language ID: %d", LOWORD(result));
}

void ReturnGetLocale(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Region: %d", HIWORD(result));
    message.AddFormattedLine(L"Language ID: %d", LOWORD(result));
}

// The horizontal extent has no error value here, so the result is printed as is, unlike the
// dropped width.
void ReturnWidth(DecodedMessage& message, LRESULT result) { message.AddFormattedLine(L"Width: %d", RInt(result)); }

void ReturnInitStorage(DecodedMessage& message, LRESULT result) {
    // Failure here is CB_ERRSPACE, not CB_ERR, so the check is direct rather than through
    // AddErrorLine.
    if (result == CB_ERRSPACE) {
        message.AddLine(kErrorSpace);
    } else {
        message.AddFormattedLine(L"Items allocated: %d", RInt(result));
    }
}

// clang-format off
const SpecialHandler kComboBoxHandlers[] = {
    {CB_GETEDITSEL, nullptr, ReturnEditSel},
    {CB_LIMITTEXT, DecodeLimitText, nullptr},
    {CB_SETEDITSEL, DecodeSetEditSel, ReturnErrorOnly},
    {CB_ADDSTRING, DecodeString, ReturnIndex},
    {CB_DELETESTRING, DecodeItem, ReturnRemaining},
    {CB_DIR, DecodeDir, ReturnLastItem},
    {CB_GETCOUNT, nullptr, ReturnCount},
    {CB_GETCURSEL, nullptr, ReturnSelected},
    {CB_GETLBTEXT, DecodeItem, ReturnGetItemText},
    {CB_GETLBTEXTLEN, DecodeItem, ReturnLength},
    {CB_INSERTSTRING, DecodeItem, ReturnInsert},
    {CB_RESETCONTENT, nullptr, nullptr},
    {CB_FINDSTRING, DecodeSearch, ReturnItem},
    {CB_SELECTSTRING, DecodeSearch, ReturnItem},
    {CB_FINDSTRINGEXACT, DecodeSearch, ReturnFound},
    {CB_SETCURSEL, DecodeSetCurSel, ReturnItem},
    {CB_SHOWDROPDOWN, DecodeShowDropDown, nullptr},
    {CB_GETITEMDATA, DecodeItem, ReturnData},
    {CB_SETITEMDATA, DecodeItem, ReturnErrorOnly},
    {CB_SETTOPINDEX, DecodeItem, ReturnErrorOnly},
    {CB_GETDROPPEDCONTROLRECT, nullptr, ReturnDroppedRect},
    {CB_SETITEMHEIGHT, DecodeSetItemHeight, ReturnErrorOnly},
    {CB_GETITEMHEIGHT, DecodeItem, ReturnItemHeight},
    {CB_SETEXTENDEDUI, DecodeSetExtendedUi, ReturnSetExtendedUi},
    {CB_GETEXTENDEDUI, nullptr, ReturnGetExtendedUi},
    {CB_GETDROPPEDSTATE, nullptr, ReturnDroppedState},
    {CB_SETLOCALE, DecodeSetLocale, ReturnSetLocale},
    {CB_GETLOCALE, nullptr, ReturnGetLocale},
    {CB_GETTOPINDEX, nullptr, ReturnTopItem},
    {CB_GETHORIZONTALEXTENT, nullptr, ReturnWidth},
    {CB_SETHORIZONTALEXTENT, DecodeWidth, nullptr},
    {CB_GETDROPPEDWIDTH, nullptr, ReturnWidthOrError},
    {CB_SETDROPPEDWIDTH, DecodeWidth, ReturnWidthOrError},
    {CB_INITSTORAGE, DecodeInitStorage, ReturnInitStorage},
};
// clang-format on
}  // namespace

// The decoder pairs the shared combo box rows with the handler table above, so the lines come from
// kComboBoxHandlers while names come from the rows.
MessageTypeDecoder* CreateComboBoxDecoder() {
    return MakeHookedDecoder(kComboBoxMessages, L"Combo box", kComboBoxHandlers);
}

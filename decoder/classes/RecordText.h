// Line shapes shared by the decoders of record-carrying controls (list view,
// tree view, header, and the notifications they send): texts that an item
// record points to, flag lists with masks, colours and window handles.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "DecodedMessage.h"
#include "NameTable.h"

// Which form of a record: the A form's texts are 8-bit, in the ANSI code page.
enum class TextWidth { Wide, Ansi };

// The text pointer of an item record, whose buffer the record may size:
// at most `limit` units are read when limit > 0 (the buffer of a get message
// is no longer than that, and a control never reads past it either); a record
// that gives no size is read up to its terminator.
struct ItemTextSource {
    ULONG_PTR address;
    int limit;
    TextWidth width;
};

// "Text: %s" with the text; "Text: unreadable at ..." when the pointer leads
// nowhere. Null and the callback marker are the caller's to tell apart.
void AddItemTextLine(DecodedMessage& message, const ItemTextSource& source);

// The LPSTR_TEXTCALLBACK marker, the same for both forms.
inline bool IsCallbackText(ULONG_PTR address) { return address == static_cast<ULONG_PTR>(-1); }

// A flag name whose bits must all be set, or, with `any`, any of them.
struct MaskName {
    ULONG_PTR bits;
    const wchar_t* name;
    bool any;
};
WString JoinMaskNames(ULONG_PTR value, const MaskName* table, int count);
template <size_t N>
WString JoinMaskNames(ULONG_PTR value, const MaskName (&table)[N]) {
    return JoinMaskNames(value, table, static_cast<int>(N));
}

// "label: NAMES", written even when no name applies.
template <size_t N>
void AddFlagsLine(DecodedMessage& message, const wchar_t* label, ULONG_PTR value, const FlagName (&table)[N]) {
    message.AddFormattedLine(L"%s: %s", label, JoinFlagNames(value, table).c_str());
}

// The line of a value table, or `unknown` formatted with the value.
template <size_t N>
void AddNamedValueLine(DecodedMessage& message, LONG_PTR value, const ValueName (&table)[N], const wchar_t* unknown) {
    if (const wchar_t* line = FindValueName(value, table)) {
        message.AddLine(line);
    } else {
        message.AddFormattedLine(unknown, static_cast<int>(value));
    }
}

// "label: %0x, RGB( r, g, b ) ", or "label: none" for CLR_NONE when noneAllowed.
void AddColourLine(DecodedMessage& message, const wchar_t* label, COLORREF colour, bool noneAllowed);

// "label: %08x", followed by " (invalid hwnd)" when the value is no window.
void AddWindowHandleLine(DecodedMessage& message, const wchar_t* label, ULONG_PTR handle);

// "label: UNICODE" or "label: ANSI".
inline void AddFormatLine(DecodedMessage& message, const wchar_t* label, ULONG_PTR isUnicode) {
    message.AddFormattedLine(isUnicode ? L"%s: UNICODE" : L"%s: ANSI", label);
}

// Item handles and other pointer-sized values that fit in 32 bits.
inline unsigned Low32(ULONG_PTR value) { return static_cast<unsigned>(value); }

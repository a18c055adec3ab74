// Line shapes of the record-carrying controls (list view, tree view, header,
// and the notifications they send), beyond the shared ones of ControlLines.h:
// item texts bounded by their record, flag lists whose names cover several
// bits, colours that may be "none", and window handles that may be stale.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "ControlLines.h"

// Which form of a record: the A form's texts are 8-bit, in the ANSI code page.
enum class TextWidth { Wide, Ansi };

// The LPSTR_TEXTCALLBACK marker, the same for both forms.
inline bool IsCallbackText(ULONG_PTR address) { return address == static_cast<ULONG_PTR>(-1); }

// "Text: ..." of a record's text pointer. A record that sizes its buffer
// (limit > 0) is read no further: a get message's buffer is no longer, and
// the control never reads past it either. Null shows as "(null)"; a pointer
// that leads nowhere as unreadable.
void AddRecordTextLine(DecodedMessage& message, ULONG_PTR address, int limit, TextWidth width);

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

// The colour line, or "label: none" for CLR_NONE.
void AddColourOrNoneLine(DecodedMessage& message, const wchar_t* label, COLORREF colour);

// "label: %08x", followed by " (invalid hwnd)" when the value is no window.
void AddWindowHandleLine(DecodedMessage& message, const wchar_t* label, ULONG_PTR handle);

// Item handles and other pointer-sized values that fit in 32 bits.
inline unsigned Low32(ULONG_PTR value) { return static_cast<unsigned>(value); }

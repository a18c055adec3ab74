// Line shapes that several control decoders share: parameters as numbers,
// colours, error results, texts and times read through the safe reads.
#pragma once
#include <cstddef>
#include "DecodedMessage.h"
#include "HandlerLines.h"
#include "NameTable.h"

// A text shown in a line is cut here.
constexpr int kMostControlTextUnits = 32768;

// A text length a control returned or a buffer size a caller gave, as a count
// of units to read: no more than the longest text a line shows.
inline int TextUnits(LRESULT length) {
    return length < kMostControlTextUnits ? static_cast<int>(length) : kMostControlTextUnits;
}

inline int WInt(const DecodedMessage& message) { return static_cast<int>(message.wParam); }
inline int LInt(const DecodedMessage& message) { return static_cast<int>(message.lParam); }
inline int RInt(LRESULT result) { return static_cast<int>(result); }

// "label: Yes" or "label: No".
inline void AddYesNoLine(DecodedMessage& message, const wchar_t* label, bool value) {
    message.AddFormattedLine(value ? L"%s: Yes" : L"%s: No", label);
}

// "label: UNICODE" or "label: ANSI".
inline void AddUnicodeFormatLine(DecodedMessage& message, const wchar_t* label, bool unicode) {
    message.AddFormattedLine(unicode ? L"%s: UNICODE" : L"%s: ANSI", label);
}

// The line the table holds for value; otherwise `fallback` formatted with the
// value as a number ("%d").
template <size_t N>
void AddValueLineOrNumber(DecodedMessage& message, LONG_PTR value, const ValueName (&table)[N],
                          const wchar_t* fallback) {
    if (const wchar_t* line = FindValueName(value, table)) {
        message.AddLine(line);
    } else {
        message.AddFormattedLine(fallback, static_cast<int>(value));
    }
}

// The same with the value in hexadecimal, at its full width ("%08I64x").
template <size_t N>
void AddValueLineOrHex(DecodedMessage& message, ULONG_PTR value, const ValueName (&table)[N], const wchar_t* fallback) {
    if (const wchar_t* line = FindValueName(static_cast<LONG_PTR>(value), table)) {
        message.AddLine(line);
    } else {
        message.AddFormattedLine(fallback, Hex64(value));
    }
}

// "Minimum: %d" and "Maximum: %d" with the integers wParam and lParam point to.
void AddMinimumMaximumLinesAt(DecodedMessage& message);

// Handlers for the Unicode format flag that several controls share:
// "Format: UNICODE" or "Format: ANSI" for wParam, or for the result.
void DecodeUnicodeFormat(DecodedMessage& message);
void ReturnUnicodeFormat(DecodedMessage& message, LRESULT result);

// "label: 12ab, RGB( 171, 18, 0 ) " (hex value, then red, green and blue).
void AddColourLine(DecodedMessage& message, const wchar_t* label, COLORREF colour);
// "label: 171,18,0" with the red, green and blue bytes; spaced as "171, 18, 0" when asked.
void AddRgbLine(DecodedMessage& message, const wchar_t* label, COLORREF colour, bool spaced = false);

// The error line when result is -1 (and errorSpace when -2 and given); true when one was written.
bool AddErrorLine(DecodedMessage& message, LRESULT result, const wchar_t* error, const wchar_t* errorSpace = nullptr);

// Reads the terminated text at address, wide or 8-bit, at most maxUnits units.
bool ReadControlText(ULONG_PTR address, bool wide, int maxUnits, WString& text);
// "label: TEXT"; "label: (null)" for a null pointer; the unreadable line for a bad one.
void AddTextLine(DecodedMessage& message, const wchar_t* label, ULONG_PTR address, bool wide,
                 int maxUnits = kMostControlTextUnits);
// The same in the window's own character set.
void AddWindowTextLine(DecodedMessage& message, const wchar_t* label, ULONG_PTR address,
                       int maxUnits = kMostControlTextUnits);
// True when a text a structure points to is a real pointer, not null, an
// integer resource or the callback marker.
inline bool IsTextPointer(ULONG_PTR address) { return address >= 0x10000 && address != ULONG_PTR(-1); }

// What the text of an item record (TCITEM, REBARBANDINFO, TOOLINFO) is at the
// time it is shown.
enum class ItemText {
    Given,     // the caller's text, terminated
    ToFill,    // a buffer the control has yet to fill
    Received,  // the buffer the control filled, bufferUnits at most
};
// The text line of an item record: "label: TEXT"; an integer or null pointer
// shows as an empty text; a buffer still to be filled shows its size.
void AddItemTextLine(DecodedMessage& message, const wchar_t* label, ULONG_PTR address, bool wide, ItemText text,
                     int bufferUnits);

// "label: 2026-12-12 13:14:15s 0016ms".
void AddSystemTimeLine(DecodedMessage& message, const wchar_t* label, const SYSTEMTIME& time);

// Reads an array of count integers at address; the unreadable line for `what` when it cannot.
bool ReadIntegers(DecodedMessage& message, ULONG_PTR address, int count, int* values, const wchar_t* what);

// Reads a record that begins with its own size in bytes, no further than that
// size (nor than T): the caller's record may be an older, shorter version.
// The bytes not read are zero. Returns the size read, 0 (with the unreadable
// line for `what`) when the record cannot be read.
template <typename T>
UINT ReadSizedRecord(DecodedMessage& message, ULONG_PTR address, T& record, const wchar_t* what) {
    record = T();
    UINT size = 0;
    if (!message.ReadParam(address, size, what)) return 0;
    UINT readable = size < sizeof(T) ? size : static_cast<UINT>(sizeof(T));
    if (readable < sizeof(UINT) || !SafeRead(address, &record, readable)) {
        message.AddUnreadableLine(what, address);
        return 0;
    }
    return readable;
}

// True when a record of `size` bytes reaches to the end of the field.
#define RECORD_HOLDS(size, Type, field) (offsetof(Type, field) + sizeof(Type::field) <= (size))

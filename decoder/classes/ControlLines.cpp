/*
 * Builds the line shapes that the control decoders share: colours split into red, green and blue
 * bytes, integer pairs read through pointers, error results, texts read with a length cap, times
 * and integer arrays. Text lines go through ReadControlText, which picks the wide or 8-bit safe
 * read. AddTextLine adds the null and unreadable cases on top of it, and AddWindowTextLine and
 * AddItemTextLine pick its character set and length. Each function only appends lines to the
 * DecodedMessage it is given and keeps no state.
 */
#include "ControlLines.h"

void AddColourLine(DecodedMessage& message, const wchar_t* label, COLORREF colour) {
    // The colour is cast to unsigned so the hex part shows all 32 bits, including the top byte
    // that the three RGB numbers leave out.
    message.AddFormattedLine(L"%s: %0x, RGB( %d, %d, %d ) ", label, static_cast<unsigned>(colour), GetRValue(colour),
                             GetGValue(colour), GetBValue(colour));
}

void AddRgbLine(DecodedMessage& message, const wchar_t* label, COLORREF colour, bool spaced) {
    // spaced changes only the format string; the same three byte values are printed either way.
    message.AddFormattedLine(spaced ? L"%s: %d, %d, %d" : L"%s: %d,%d,%d", label, GetRValue(colour), GetGValue(colour),
                             GetBValue(colour));
}

// wParam and lParam hold addresses, not the numbers. Each is read on its own, so an unreadable
// minimum still lets the maximum line appear.
void AddMinimumMaximumLinesAt(DecodedMessage& message) {
    int minimum, maximum;
    if (message.ReadParam(message.wParam, minimum, L"Minimum")) message.AddFormattedLine(L"Minimum: %d", minimum);
    if (message.ReadParam(message.lParam, maximum, L"Maximum")) message.AddFormattedLine(L"Maximum: %d", maximum);
}

// Any nonzero wParam counts as UNICODE, the same test ReturnUnicodeFormat applies to the result,
// so the sent and returned lines match.
void DecodeUnicodeFormat(DecodedMessage& message) { AddUnicodeFormatLine(message, L"Format", message.wParam != 0); }

void ReturnUnicodeFormat(DecodedMessage& message, LRESULT result) {
    AddUnicodeFormatLine(message, L"Format", result != 0);
}

bool AddErrorLine(DecodedMessage& message, LRESULT result, const wchar_t* error, const wchar_t* errorSpace) {
    // -1 is tested first. -2 is reported only when the caller passed errorSpace; with errorSpace
    // null a -2 returns false, and the caller writes its normal result line.
    if (result == -1) {
        message.AddLine(error);
        return true;
    }
    if (result == -2 && errorSpace) {
        message.AddLine(errorSpace);
        return true;
    }
    return false;
}

bool ReadControlText(ULONG_PTR address, bool wide, int maxUnits, WString& text) {
    // A length of zero or less gives an empty text and counts as a success, without touching the
    // address.
    if (maxUnits <= 0) {
        text = WString();
        return true;
    }
    return wide ? SafeReadWideString(address, text, maxUnits) : SafeReadAnsiString(address, text, maxUnits);
}

void AddTextLine(DecodedMessage& message, const wchar_t* label, ULONG_PTR address, bool wide, int maxUnits) {
    // Null is tested before any read so that "(null)" stays apart from the unreadable line for a
    // bad pointer.
    if (!address) {
        message.AddFormattedLine(L"%s: (null)", label);
        return;
    }
    WString text;
    if (ReadControlText(address, wide, maxUnits, text)) {
        message.AddFormattedLine(L"%s: %s", label, text.c_str());
    } else {
        message.AddUnreadableLine(label, address);
    }
}

void AddWindowTextLine(DecodedMessage& message, const wchar_t* label, ULONG_PTR address, int maxUnits) {
    // The window the message went to decides wide or 8-bit, because this text has no character set
    // of its own.
    AddTextLine(message, label, address, IsWindowUnicode(message.window) != FALSE, maxUnits);
}

void AddItemTextLine(DecodedMessage& message, const wchar_t* label, ULONG_PTR address, bool wide, ItemText text,
                     int bufferUnits) {
    // A buffer still to be filled shows only its size. Values below 0x10000, or -1, show an empty
    // text. A received text is cut to bufferUnits through TextUnits: 260 reads at most 260 units,
    // and 100000 is capped at 32768.
    if (text == ItemText::ToFill) {
        message.AddFormattedLine(L"%s buffer: %d characters", label, bufferUnits);
    } else if (!IsTextPointer(address)) {
        message.AddFormattedLine(L"%s: ", label);
    } else {
        AddTextLine(message, label, address, wide,
                    text == ItemText::Received ? TextUnits(bufferUnits) : kMostControlTextUnits);
    }
}

void AddSystemTimeLine(DecodedMessage& message, const wchar_t* label, const SYSTEMTIME& time) {
    // Fields are zero-padded and printed from year down to milliseconds.
    message.AddFormattedLine(L"%s: %04d-%02d-%02d %02d:%02d:%02ds %04dms", label, time.wYear, time.wMonth, time.wDay,
                             time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
}

bool ReadIntegers(DecodedMessage& message, ULONG_PTR address, int count, int* values, const wchar_t* what) {
    // A count of zero or less reads nothing and leaves values as they were. The byte count is
    // computed in size_t, so count 3 asks for 12 bytes with no int overflow.
    if (count <= 0) return true;
    if (SafeRead(address, values, static_cast<size_t>(count) * sizeof(int))) return true;
    message.AddUnreadableLine(what, address);
    return false;
}

#include "GenericHandlers.h"
#include "NameTables.h"

namespace {
// A text shown in a line is cut here; the window's own text may be longer.
constexpr int kMostTextUnits = 32768;

// "label: TEXT" for the wide string lParam points to; a null lParam is an
// empty text, an unreadable one gets the unreadable line.
void AddWideTextLine(DecodedMessage& message, const wchar_t* label) {
    WString text;
    if (message.lParam && !SafeReadWideString(message.lParam, text, kMostTextUnits)) {
        message.AddUnreadableLine(label, message.lParam);
        return;
    }
    message.AddFormattedLine(L"%s: %s", label, text.c_str());
}

// "label: TEXT", or "label: none" for a null pointer or an empty string.
void AddTextOrNoneLine(DecodedMessage& message, const wchar_t* label) {
    WString text;
    if (message.lParam && !SafeReadWideString(message.lParam, text, kMostTextUnits)) {
        message.AddUnreadableLine(label, message.lParam);
    } else if (text.IsEmpty()) {
        message.AddFormattedLine(L"%s: none", label);
    } else {
        message.AddFormattedLine(L"%s: %s", label, text.c_str());
    }
}
}  // namespace

void DecodeSetText(DecodedMessage& message) { AddWideTextLine(message, L"Text"); }

void DecodeGetText(DecodedMessage& message) {
    message.AddFormattedLine(L"Text buffer pointer: 0x%08I64x", Hex64(message.lParam));
    message.AddFormattedLine(L"Text buffer length: %d", static_cast<int>(message.wParam));
}

// The buffer holds wParam units at most: the read never goes past it, even
// when the window left it without a terminator.
void ReturnGetText(DecodedMessage& message, LRESULT result) {
    ULONG_PTR room = message.wParam < kMostTextUnits ? message.wParam : kMostTextUnits;
    WString text;
    bool readable = room == 0 || (IsWindowUnicode(message.window)
                                      ? SafeReadWideString(message.lParam, text, static_cast<int>(room))
                                      : SafeReadAnsiString(message.lParam, text, static_cast<int>(room)));
    if (readable) {
        message.AddFormattedLine(L"Text: %s", text.c_str());
    } else {
        message.AddUnreadableLine(L"Text", message.lParam);
    }
    ReturnTextLength(message, result);
}

void ReturnTextLength(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Text length: %d", static_cast<int>(result));
}

void DecodeWinIniChange(DecodedMessage& message) { AddTextOrNoneLine(message, L"Value"); }

void DecodeDevModeChange(DecodedMessage& message) { AddTextOrNoneLine(message, L"Device"); }

void DecodeSetFont(DecodedMessage& message) {
    if (message.wParam == 0) {
        message.AddLine(L"No font given, using system font");
    } else {
        FontLines(message, reinterpret_cast<HFONT>(message.wParam));
    }
}

void ReturnGetFont(DecodedMessage& message, LRESULT result) {
    if (result == 0) {
        message.AddLine(L"No font returned, using system font");
    } else {
        FontLines(message, reinterpret_cast<HFONT>(result));
    }
}

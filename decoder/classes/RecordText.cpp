/*
 * Appends the line shapes of record-carrying controls to a DecodedMessage: item texts bounded by a
 * buffer size, flag lists whose entries need all or any of their bits, colours that may be
 * CLR_NONE, and window handles checked with IsWindow.
 */
#include "RecordText.h"

void AddRecordTextLine(DecodedMessage& message, ULONG_PTR address, int limit, TextWidth width) {
    // A limit of zero or less means the record gives no buffer size, so the read falls back to
    // kMostControlTextUnits.
    AddTextLine(message, L"Text", address, width == TextWidth::Wide,
                limit > 0 ? TextUnits(limit) : kMostControlTextUnits);
}

WString JoinMaskNames(ULONG_PTR value, const MaskName* table, int count) {
    WString joined;
    for (int i = 0; i < count; ++i) {
        ULONG_PTR set = value & table[i].bits;
        // An entry with no bits never matches; e.g. bits 0x6 against value 0x2 matches only when
        // `any` is set, and needs 0x6 otherwise.
        if (table[i].bits == 0 || (table[i].any ? set == 0 : set != table[i].bits)) continue;
        if (!joined.IsEmpty()) joined += L" | ";
        joined += table[i].name;
    }
    return joined;
}

void AddColourOrNoneLine(DecodedMessage& message, const wchar_t* label, COLORREF colour) {
    if (colour == CLR_NONE) {
        message.AddFormattedLine(L"%s: none", label);
    } else {
        AddColourLine(message, label, colour);
    }
}

void AddWindowHandleLine(DecodedMessage& message, const wchar_t* label, ULONG_PTR handle) {
    HWND window = reinterpret_cast<HWND>(handle);
    message.AddFormattedLine(IsWindow(window) ? L"%s: %08x" : L"%s: %08x (invalid hwnd)", label, Low32(handle));
}

#include "RecordText.h"

namespace {
// A record that gives no size still gets a bound: longer texts are cut.
constexpr int kUnsizedTextUnits = 32768;
}  // namespace

void AddItemTextLine(DecodedMessage& message, const ItemTextSource& source) {
    int limit = source.limit > 0 ? source.limit : kUnsizedTextUnits;
    WString text;
    bool read = source.width == TextWidth::Ansi ? SafeReadAnsiString(source.address, text, limit)
                            : SafeReadWideString(source.address, text, limit);
    if (read) {
        message.AddFormattedLine(L"Text: %s", text.c_str());
    } else {
        message.AddUnreadableLine(L"Text", source.address);
    }
}

WString JoinMaskNames(ULONG_PTR value, const MaskName* table, int count) {
    WString joined;
    for (int i = 0; i < count; ++i) {
        ULONG_PTR set = value & table[i].bits;
        if (table[i].bits == 0 || (table[i].any ? set == 0 : set != table[i].bits)) continue;
        if (!joined.IsEmpty()) joined += L" | ";
        joined += table[i].name;
    }
    return joined;
}

void AddColourLine(DecodedMessage& message, const wchar_t* label, COLORREF colour, bool noneAllowed) {
    if (noneAllowed && colour == CLR_NONE) {
        message.AddFormattedLine(L"%s: none", label);
        return;
    }
    message.AddFormattedLine(L"%s: %0x, RGB( %d, %d, %d ) ", label, static_cast<unsigned>(colour), GetRValue(colour),
                             GetGValue(colour), GetBValue(colour));
}

void AddWindowHandleLine(DecodedMessage& message, const wchar_t* label, ULONG_PTR handle) {
    HWND window = reinterpret_cast<HWND>(handle);
    message.AddFormattedLine(IsWindow(window) ? L"%s: %08x" : L"%s: %08x (invalid hwnd)", label, Low32(handle));
}

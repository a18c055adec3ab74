/*
 * Loads string resources and splits them into newline-separated parts; for "a\nb", part 1 is "b"
 * and part 2 is empty.
 */
#include "ResourceText.h"

WString LoadResourceText(UINT id) {
    const wchar_t* text = nullptr;
    // A buffer size of 0 makes LoadStringW return a read-only pointer into the resource, which has
    // no terminator, so the length is used.
    int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<wchar_t*>(&text), 0);
    return length > 0 && text ? WString(text, length) : WString();
}

WString TextPart(const WString& text, int index) {
    int start = 0;
    for (int part = 0; part < index; ++part) {
        start = text.Find(L'\n', start);
        if (start < 0) return WString();
        ++start;
    }
    int end = text.Find(L'\n', start);
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

// White space as the XML reader sees it: space, tab, carriage return, line
// feed. A no-break space or other Unicode space is content, not layout.
#pragma once
#include "WString.h"

inline bool IsXmlSpace(wchar_t ch) { return ch == L' ' || ch == L'\t' || ch == L'\r' || ch == L'\n'; }

inline WString TrimXmlSpace(const WString& text) {
    int first = 0, last = text.GetLength();
    while (first < last && IsXmlSpace(text[first])) ++first;
    while (last > first && IsXmlSpace(text[last - 1])) --last;
    return text.Mid(first, last - first);
}

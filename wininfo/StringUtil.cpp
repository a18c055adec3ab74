/*
 * Path and in-place string helpers; RemoveAll and RemoveAllNoCase share one compaction loop and
 * differ only in the comparison they pass it.
 */
#include "StringUtil.h"
#include <cwchar>

WString ModuleDirectory(HMODULE module) {
    wchar_t path[MAX_PATH] = {0};
    DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    // A zero length is a failure and a length of MAX_PATH means the name was cut, so both give an
    // empty string.
    if (length == 0 || length >= MAX_PATH) return WString();
    wchar_t* slash = wcsrchr(path, L'\\');
    // Without a backslash the whole file name is returned.
    if (slash) *slash = 0;
    return WString(path);
}

namespace {
bool SameNoCase(const wchar_t* a, const wchar_t* b, int length) {
    return CompareStringOrdinal(a, length, b, length, TRUE) == CSTR_EQUAL;
}

bool SameExactly(const wchar_t* a, const wchar_t* b, int length) {
    return wmemcmp(a, b, length) == 0;
}

bool RemoveMatching(wchar_t* text, const wchar_t* pattern, bool (*same)(const wchar_t*, const wchar_t*, int)) {
    int patternLength = static_cast<int>(wcslen(pattern));
    if (!text || patternLength == 0) return false;
    int length = static_cast<int>(wcslen(text));
    int kept = 0;
    bool removed = false;
    // Copies kept characters down over removed ones, matching left to right without overlap: "aaa"
    // with pattern "aa" becomes "a".
    for (int i = 0; i < length;) {
        if (i + patternLength <= length && same(text + i, pattern, patternLength)) {
            i += patternLength;
            removed = true;
        } else {
            text[kept++] = text[i++];
        }
    }
    text[kept] = 0;
    return removed;
}
}  // namespace

bool RemoveAll(wchar_t* text, const wchar_t* pattern) { return RemoveMatching(text, pattern, SameExactly); }

bool RemoveAllNoCase(wchar_t* text, const wchar_t* pattern) { return RemoveMatching(text, pattern, SameNoCase); }

int FindNoCase(const wchar_t* text, const wchar_t* pattern) {
    int patternLength = static_cast<int>(wcslen(pattern));
    int length = static_cast<int>(wcslen(text));
    // Stops once fewer than patternLength characters remain, so a pattern longer than the text
    // gives -1 at once.
    for (int i = 0; i + patternLength <= length; ++i) {
        if (SameNoCase(text + i, pattern, patternLength)) return i;
    }
    return -1;
}

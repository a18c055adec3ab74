/*
 * Hashes and compares StringMap keys so that keys differing only in case share a bucket and match
 * each other.
 */
#include "StringMap.h"

namespace {
wchar_t UpperCase(wchar_t c) {
    // Passing the character as a pointer value below 0x10000 makes CharUpperW convert that one
    // character and return it in the low word.
    return static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(c)))));
}
}  // namespace

unsigned StringMapHash(const wchar_t* key, int length) {
    unsigned h = 0;
    for (int i = 0; i < length; ++i) h = static_cast<unsigned>(UpperCase(key[i])) ^ (h * 2);
    return h;
}

bool StringKeysEqual(const WString& a, const wchar_t* b, int length) {
    return a.GetLength() == length &&
           CompareStringOrdinal(a.c_str(), length, b, length, TRUE) == CSTR_EQUAL;
}

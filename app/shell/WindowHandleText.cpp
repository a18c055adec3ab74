/*
 * Parses a typed handle: spaces, an optional "0x", hex digits, then only spaces.
 */
#include "WindowHandleText.h"
#include <cwctype>

namespace {
// Two hex digits per byte of a handle of this build.
const int kMostDigits = sizeof(HWND) * 2;
}

bool ParseWindowHandle(const wchar_t* text, HWND& window) {
    if (!text) return false;
    while (iswspace(*text)) ++text;
    if (text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) text += 2;
    unsigned long long value = 0;
    int digits = 0;
    for (; iswxdigit(*text); ++text, ++digits) {
        // Leading zeros count as digits, so on a build with 8-byte handles a 17th digit fails even
        // in "00000000000000001".
        if (digits == kMostDigits) return false;
        value = value * 16 + (iswdigit(*text) ? *text - L'0' : towlower(*text) - L'a' + 10);
    }
    while (iswspace(*text)) ++text;
    // Text of "0x" alone has no digits and fails, as does any character other than a space after
    // the digits.
    if (digits == 0 || *text) return false;
    window = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(value));
    return true;
}

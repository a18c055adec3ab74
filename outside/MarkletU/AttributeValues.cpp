/*
 * Turns attribute strings into colours, lengths, counts, alignments and font sizes, and never
 * fails: each parser returns a fallback, kNoColour or an unset Length instead. Colours accept a
 * name from kColours or three or six hex digits, with or without '#'. Lengths read leading decimal
 * digits and an optional '%' directly after them. Font sizes are clamped to levels 1 to 7, and
 * FontSizePixels turns a level into pixels as a rounded percentage of the size-3 height.
 */
#include "AttributeValues.h"
#include <cwchar>
#include <cwctype>

namespace {
struct NamedColour {
    const wchar_t* name;
    COLORREF colour;
};

// Names are compared case-insensitively against the text with only leading space skipped. So "Red"
// matches, but "red " with a trailing space falls through to the hex check and fails there.
const NamedColour kColours[] = {
    {L"black", RGB(0, 0, 0)},       {L"white", RGB(255, 255, 255)}, {L"red", RGB(255, 0, 0)},
    {L"green", RGB(0, 128, 0)},     {L"blue", RGB(0, 0, 255)},      {L"yellow", RGB(255, 255, 0)},
    {L"navy", RGB(0, 0, 128)},      {L"maroon", RGB(128, 0, 0)},    {L"purple", RGB(128, 0, 128)},
    {L"teal", RGB(0, 128, 128)},    {L"olive", RGB(128, 128, 0)},   {L"gray", RGB(128, 128, 128)},
    {L"grey", RGB(128, 128, 128)},  {L"silver", RGB(192, 192, 192)}, {L"lime", RGB(0, 255, 0)},
    {L"aqua", RGB(0, 255, 255)},    {L"cyan", RGB(0, 255, 255)},    {L"fuchsia", RGB(255, 0, 255)},
    {L"magenta", RGB(255, 0, 255)}, {L"orange", RGB(255, 165, 0)},
};

// Relative sizes of font sizes 1 to 7, in hundredths of size 3.
const int kSizePercent[] = {70, 85, 100, 118, 140, 180, 250};

// Returns the digit's value, or -1, which makes ParseColour reject the whole colour.
int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    c = towlower(c);
    return c >= L'a' && c <= L'f' ? c - L'a' + 10 : -1;
}

const wchar_t* SkipSpace(const wchar_t* text) {
    while (*text && iswspace(*text)) ++text;
    return text;
}
}  // namespace

COLORREF ParseColour(const wchar_t* text) {
    if (!text) return kNoColour;
    text = SkipSpace(text);
    for (const NamedColour& named : kColours)
        if (_wcsicmp(text, named.name) == 0) return named.colour;
    if (*text == L'#') ++text;
    size_t length = wcslen(text);
    while (length && iswspace(text[length - 1])) --length;
    int digits[6];
    // Any other digit count, for example four, or a name that is not in the table, gives
    // kNoColour.
    if (length != 6 && length != 3) return kNoColour;
    for (size_t i = 0; i < length; ++i)
        if ((digits[i] = HexDigit(text[i])) < 0) return kNoColour;
    // The short form repeats each digit. "#f80" gives 15*17 = 255, 8*17 = 136 and 0, the same as
    // "#ff8800".
    if (length == 3) return RGB(digits[0] * 17, digits[1] * 17, digits[2] * 17);
    return RGB(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]);
}

Length ParseLength(const wchar_t* text) {
    Length length;
    if (!text) return length;
    text = SkipSpace(text);
    // A sign or any other leading non-digit leaves the length unset, so "-5" and "+5" are both
    // unset.
    if (!iswdigit(*text)) return length;
    long value = 0;
    while (iswdigit(*text) && value < 100000) value = value * 10 + (*text++ - L'0');
    length.value = static_cast<int>(value);
    // Only a '%' immediately after the digits counts: "50 %" means 50 pixels. Percentages are
    // capped at 100.
    length.percent = *text == L'%';
    if (length.percent && length.value > 100) length.value = 100;
    length.set = true;
    return length;
}

int ParseCount(const wchar_t* text, int fallback) {
    Length length = ParseLength(text);
    // Only pixel values count, capped at 1000; an unset or percent length gives the fallback.
    return length.set && !length.percent ? (length.value > 1000 ? 1000 : length.value) : fallback;
}

Align ParseAlign(const wchar_t* text, Align fallback) {
    if (!text) return fallback;
    if (_wcsicmp(text, L"center") == 0 || _wcsicmp(text, L"middle") == 0) return Align::Center;
    if (_wcsicmp(text, L"right") == 0) return Align::Right;
    if (_wcsicmp(text, L"left") == 0 || _wcsicmp(text, L"justify") == 0) return Align::Left;
    return fallback;
}

VAlign ParseVAlign(const wchar_t* text, VAlign fallback) {
    if (!text) return fallback;
    if (_wcsicmp(text, L"top") == 0) return VAlign::Top;
    if (_wcsicmp(text, L"bottom") == 0) return VAlign::Bottom;
    if (_wcsicmp(text, L"middle") == 0 || _wcsicmp(text, L"center") == 0) return VAlign::Middle;
    return fallback;
}

int ParseFontSize(const wchar_t* text, int current) {
    if (!text) return current;
    text = SkipSpace(text);
    int sign = *text == L'+' ? 1 : *text == L'-' ? -1 : 0;
    if (sign) ++text;
    if (!iswdigit(*text)) return current;
    int value = *text - L'0';
    // A signed value is relative to size 3, not to `current`: "+2" gives 5 and "-1" gives 2. Only
    // one digit is read, so "+12" gives 4. `current` is returned only when the text is missing or
    // has no digit.
    int level = sign ? 3 + sign * value : value;
    return level < 1 ? 1 : level > 7 ? 7 : level;
}

int FontSizePixels(int level, int baseHeight) {
    if (level < 1) level = 1;
    if (level > 7) level = 7;
    // The + 50 rounds to the nearest pixel. A base height of 13 at level 5 gives (13*140+50)/100 =
    // 18.
    return (baseHeight * kSizePercent[level - 1] + 50) / 100;
}

/*
 * Checks FormatLine, a formatter for one decoded line, against the C runtime's _vsnwprintf. Each
 * format it takes must give the runtime's exact text, and each format it does not take must come
 * back as NotHandled. Quick and Library run the same format and arguments through the two paths
 * and turn their outcomes into strings. Marker texts stand for NotHandled and TooLong, so a
 * mismatch of outcome also fails EXPECT_EQ.
 */
#include <gtest/gtest.h>
#include <cstdarg>
#include <cstdio>
#include <string>
#include "DecodedMessage.h"
#include "LineFormat.h"

namespace {
const wchar_t kNotHandled[] = L"<left to the library>";
const wchar_t kTooLong[] = L"<too long>";

// units is the room FormatLine is told it has, not the size of buffer, so callers keep it at most
// 512.
std::wstring Quick(size_t units, const wchar_t* format, ...) {
    wchar_t buffer[512];
    va_list args;
    va_start(args, format);
    LineFormatResult result = FormatLine(buffer, units, format, args);
    va_end(args);
    if (result == LineFormatResult::NotHandled) return kNotHandled;
    if (result == LineFormatResult::TooLong) return kTooLong;
    return buffer;
}

std::wstring Library(const wchar_t* format, ...) {
    wchar_t buffer[512];
    va_list args;
    va_start(args, format);
    // At most 511 units are written, leaving one for the terminator set below. The runtime gives a
    // negative count when the text does not fit, and it need not terminate a text that fills the
    // count exactly.
    int written = _vsnwprintf(buffer, 511, format, args);
    va_end(args);
    if (written < 0) return kTooLong;
    buffer[written] = 0;
    return buffer;
}

struct IntCase {
    const wchar_t* format;
    int value;
};

TEST(LineFormat, WritesThirtyTwoBitNumbersAsTheLibraryDoes) {
    const IntCase cases[] = {
        {L"%d", 0},           {L"%d", -1},           {L"%d", 2147483647},     {L"%d", -2147483647 - 1},
        {L"x: %d, y: %d", 17}, {L"%i", -42},          {L"%u", -1},             {L"%x", 0x1f},
        {L"%X", 0xabcdef},    {L"%08x", 0x12},       {L"%08X", -1},           {L"%02d", 7},
        {L"%04d", -7},        {L"%5d", 42},          {L"%-5d|", 42},          {L"%-05d|", -42},
        {L"%8.8lX", 0x1234},  {L"%.3d", 5},          {L"%.3d", -5},           {L"%6.3d", -5},
        {L"%lu", -294967296},  {L"%ld", -9},         {L"%hd", 70000},         {L"%hu", -1},
        {L"%0x", 0xbeef},     {L"%04x", 0x1ffff},    {L"%I32x", 0x77},        {L"100%% of %d", 3},
        {L"%c!", L'A'},       {L"[%3c]", L'z'},      {L"[%-3c]", L'z'},       {L"%lc", 0x263A},
    };
    // Each format gets the value and value + 1. One-conversion formats ignore the second, and L"x:
    // %d, y: %d" with 17 gives "x: 17, y: 18" on both paths.
    for (const IntCase& c : cases) {
        // A second argument for formats that take two.
        EXPECT_EQ(Library(c.format, c.value, c.value + 1), Quick(512, c.format, c.value, c.value + 1)) << c.format;
    }
}

struct WideCase {
    const wchar_t* format;
    unsigned long long value;
};

TEST(LineFormat, WritesSixtyFourBitAndPointerSizedNumbersAsTheLibraryDoes) {
    const WideCase cases[] = {
        {L"wParam: 0x%08I64x", 0x1234},           {L"%08I64x", 0xFFFFFFFF00000001ull},
        {L"%016I64x", 0x10},                      {L"%I64x", 0},
        {L"%I64u", 18446744073709551615ull},      {L"%I64d", 0x8000000000000000ull},
        {L"%I64d", static_cast<unsigned long long>(-12345)}, {L"%08llx", 0xabc},
        {L"%llx", 0x123456789abcull},             {L"%8.8I64X", 0xfedcba9876ull},
    };
    for (const WideCase& c : cases) EXPECT_EQ(Library(c.format, c.value), Quick(512, c.format, c.value)) << c.format;
    // Pointer-sized: the width of this build.
    EXPECT_EQ(Library(L"%Ix %Id", static_cast<intptr_t>(-2), static_cast<intptr_t>(-2)),
              Quick(512, L"%Ix %Id", static_cast<intptr_t>(-2), static_cast<intptr_t>(-2)));
}

TEST(LineFormat, WritesTextsAsTheLibraryDoes) {
    const wchar_t* formats[] = {L"%s", L"Text: \"%s\"", L"%ls", L"[%12s]", L"[%-12s]", L"[%.3s]", L"[%8.2s]", L"%s: True"};
    const wchar_t* texts[] = {L"", L"Button", L"A longer window text \x00e9\x4e2d"};
    for (const wchar_t* format : formats) {
        for (const wchar_t* text : texts) EXPECT_EQ(Library(format, text), Quick(512, format, text)) << format;
    }
}

TEST(LineFormat, LeavesOtherConversionsToTheLibraryAndSaysWhenALineDoesNotFit) {
    const wchar_t* notHandled[] = {L"%S", L"%hs", L"%p", L"%*d", L"%+d", L"% d", L"%#x", L"%.0d", L"%f", L"%", L"%05s"};
    // The same arguments serve every format, since only the NotHandled outcome is checked, not any
    // text.
    for (const wchar_t* format : notHandled) EXPECT_EQ(kNotHandled, Quick(512, format, "ab", 1)) << format;
    // A null text pointer is also left to the runtime, even though the %d before it is one
    // FormatLine takes.
    EXPECT_EQ(kNotHandled, Quick(512, L"%d %s", 1, static_cast<const wchar_t*>(nullptr)));
    // Room for units - 2 characters, as the decoder's lines always had.
    EXPECT_EQ(L"12345678", Quick(10, L"%08x", 0x12345678));
    // With units 10, eight hex digits fit but nine do not.
    EXPECT_EQ(kTooLong, Quick(10, L"%09x", 0x12345678));
}

TEST(LineFormat, DecodedLinesInEveryNotationMatchTheLibrary) {
    // %S takes a narrow text, which FormatLine leaves to the runtime, so the first line must still
    // match _vsnwprintf while the second takes the FormatLine path.
    DecodedMessage message(0, 0, nullptr, WM_USER, false);
    message.AddFormattedLine(L"Name: %S, id %d", "ansi", 12);
    message.AddFormattedLine(L"Name: %s, id %d", L"wide", 12);
    std::vector<WString> lines = message.Lines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(Library(L"Name: %S, id %d", "ansi", 12), lines[0].c_str());
    EXPECT_EQ(L"Name: wide, id 12", std::wstring(lines[1].c_str()));
}
}  // namespace

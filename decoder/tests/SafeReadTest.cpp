#include <gtest/gtest.h>
#include <cstring>
#include "GuardedPages.h"
#include "SafeRead.h"

namespace {
ULONG_PTR At(const void* pointer) { return reinterpret_cast<ULONG_PTR>(pointer); }
}  // namespace

TEST(SafeRead, ReadsGoodMemoryAndReportsBadAddresses) {
    RECT source = {1, 2, 3, 4}, copy = {};
    EXPECT_TRUE(SafeReadValue(At(&source), copy));
    EXPECT_EQ(0, memcmp(&source, &copy, sizeof copy));

    GuardedPages pages;
    ASSERT_NE(nullptr, pages.Base());
    ULONG_PTR bad[] = {0, 0x10, At(pages.Base() + 4096), At(pages.Base() + 4096 - 8), ULONG_PTR(-16)};
    for (ULONG_PTR address : bad) EXPECT_FALSE(SafeReadValue(address, copy)) << std::hex << address;
}

TEST(SafeRead, StringsStopAtTheirTerminatorOrAtUnreadableMemory) {
    GuardedPages pages;
    ASSERT_NE(nullptr, pages.Base());
    WString text;

    wchar_t* ending = pages.TailOfFirstPage(6);
    memcpy(ending, L"hello", 6 * sizeof(wchar_t));  // terminator is the last readable unit
    EXPECT_TRUE(SafeReadWideString(At(ending), text));
    EXPECT_STREQ(L"hello", text.c_str());

    wchar_t* cut = pages.TailOfFirstPage(3);
    memcpy(cut, L"abc", 3 * sizeof(wchar_t));  // no terminator before the unreadable page
    EXPECT_TRUE(SafeReadWideString(At(cut), text));
    EXPECT_STREQ(L"abc", text.c_str());

    char* ansi = reinterpret_cast<char*>(pages.Base() + 4096 - 4);
    memcpy(ansi, "ansi", 4);
    EXPECT_TRUE(SafeReadAnsiString(At(ansi), text));
    EXPECT_STREQ(L"ansi", text.c_str());

    EXPECT_FALSE(SafeReadWideString(0, text));
    EXPECT_FALSE(SafeReadWideString(At(pages.Base() + 4096), text));
    EXPECT_TRUE(text.IsEmpty());

    const wchar_t longText[] = L"0123456789";
    EXPECT_TRUE(SafeReadWideString(At(longText), text, 4));
    EXPECT_STREQ(L"0123", text.c_str());
}

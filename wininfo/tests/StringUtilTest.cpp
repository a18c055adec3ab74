/*
 * Tests string helpers and ResourceReader: the module folder path, removal of every occurrence
 * with or without case, case-free search, and bounded reads that leave the offset unchanged when
 * they fail.
 */
#include "ResourceReader.h"
#include "StringUtil.h"
#include <gtest/gtest.h>

TEST(StringUtil, ModuleDirectoryHasNoTrailingBackslash) {
    WString folder = ModuleDirectory(nullptr);
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    ASSERT_FALSE(folder.IsEmpty());
    // The folder is a prefix of the executable's path and is followed in it by a backslash, so it
    // has no trailing separator of its own.
    EXPECT_NE(L'\\', folder[folder.GetLength() - 1]);
    EXPECT_EQ(0, wcsncmp(exe, folder.c_str(), folder.GetLength()));
    EXPECT_EQ(L'\\', exe[folder.GetLength()]);
}

TEST(StringUtil, RemoveAllWithAndWithoutCase) {
    struct Case { const wchar_t* text; const wchar_t* pattern; bool noCase; bool removed; const wchar_t* result; };
    // Each case removes every occurrence; with noCase, "&AMP;" matches "&amp;" and the whole text
    // is cleared.
    const Case cases[] = {
        {L"a--b--c", L"--", false, true, L"abc"},
        {L"aXbxc", L"x", false, true, L"aXbc"},
        {L"aXbxc", L"x", true, true, L"abc"},
        {L"nothing", L"zz", true, false, L"nothing"},
        {L"&amp;&AMP;", L"&amp;", true, true, L""},
    };
    for (const Case& c : cases) {
        wchar_t buffer[64];
        wcscpy(buffer, c.text);
        bool removed = c.noCase ? RemoveAllNoCase(buffer, c.pattern) : RemoveAll(buffer, c.pattern);
        EXPECT_EQ(c.removed, removed) << c.text;
        EXPECT_STREQ(c.result, buffer) << c.text;
    }
}

TEST(StringUtil, FindNoCase) {
    // The result is the index of the first match, 4 here, or -1 when the pattern is longer than
    // the text or absent.
    EXPECT_EQ(4, FindNoCase(L"the BuTtOn class", L"button"));
    EXPECT_EQ(0, FindNoCase(L"Edit", L"EDIT"));
    EXPECT_EQ(-1, FindNoCase(L"Edit", L"Edits"));
}

TEST(ResourceReader, ReadsSkipsAndStopsAtTheEnd) {
    const BYTE bytes[] = {1, 2, 3, 4, 5};
    ResourceReader reader(bytes, sizeof bytes);
    BYTE two[2];
    EXPECT_TRUE(reader.Read(two, 2));
    EXPECT_EQ(2, two[1]);
    EXPECT_TRUE(reader.Skip(2));
    EXPECT_EQ(4u, reader.Offset());
    // At offset 4 only one of the five bytes is left, so a two-byte read fails and the offset
    // stays at 4.
    EXPECT_FALSE(reader.Read(two, 2));  // one byte left: fails without moving
    EXPECT_EQ(4u, reader.Offset());
    EXPECT_FALSE(reader.Skip(2));
    reader.Rewind();
    EXPECT_EQ(0u, reader.Offset());
    EXPECT_EQ(5u, reader.Size());
    // Loading a resource name the module does not contain returns false.
    EXPECT_FALSE(ResourceReader().Load(GetModuleHandleW(nullptr), L"NO_SUCH_RESOURCE", RT_RCDATA));
}

/*
 * Checks WString. Copies share one counted buffer until one of them changes, and every mutator
 * detaches first. Empty strings share a buffer whose share count is zero. The tests also cover
 * ANSI conversion, formatting, replace, clamped Mid and Delete, trimming, appending from its own
 * buffer and comparison.
 */
#include "WString.h"
#include <gtest/gtest.h>
#include <string>

TEST(WString, CopiesShareOneBufferUntilOneChanges) {
    WString a(L"shared text");
    WString b = a;
    EXPECT_EQ(a.c_str(), b.c_str());
    // ShareCount counts the strings holding this buffer: two after one copy.
    EXPECT_EQ(2, a.ShareCount());

    b += L"!";
    EXPECT_STREQ(L"shared text", a.c_str());
    EXPECT_STREQ(L"shared text!", b.c_str());
    EXPECT_NE(a.c_str(), b.c_str());
    // After b detaches, a holds the old buffer alone.
    EXPECT_EQ(1, a.ShareCount());
}

TEST(WString, EveryKindOfChangeStaysInItsOwnCopy) {
    using Edit = void (*)(WString&);
    const Edit edits[] = {
        [](WString& s) { s.MakeUpper(); },
        [](WString& s) { s.MakeLower(); },
        [](WString& s) { s.Remove(L'b'); },
        [](WString& s) { s.Replace(L'a', L'x'); },
        [](WString& s) { s.Replace(L"ab", L"xyz"); },
        [](WString& s) { s.Delete(0, 2); },
        [](WString& s) { s.TrimLeft(); },
        [](WString& s) { s.TrimRight(); },
        [](WString& s) { s.Format(L"%d", 42); },
        [](WString& s) { s.GetBuffer(10)[0] = L'Q'; s.ReleaseBuffer(); },
        [](WString& s) { s = L"other"; },
    };
    // Each edit runs on a fresh copy of one original; the original must keep its text and the copy
    // must differ, so every edit changes " aBab ".
    for (Edit edit : edits) {
        WString original(L" aBab ");
        WString copy = original;
        edit(copy);
        EXPECT_STREQ(L" aBab ", original.c_str());
        EXPECT_NE(original, copy);
    }
}

TEST(WString, EmptyStringsShareOneNeverFreedBuffer) {
    WString a, b(static_cast<const wchar_t*>(nullptr));
    // A null pointer and an integer id cast to a pointer both give the empty string instead of
    // being read as text.
    WString fromResourceId(reinterpret_cast<const wchar_t*>(static_cast<ULONG_PTR>(101)));
    EXPECT_EQ(a.c_str(), b.c_str());
    EXPECT_EQ(a.c_str(), fromResourceId.c_str());
    EXPECT_TRUE(fromResourceId.IsEmpty());
    // The shared empty buffer reports zero holders, so copying or freeing an empty string never
    // changes it.
    EXPECT_EQ(0, a.ShareCount());
    EXPECT_EQ(0, a.c_str()[0]);
}

TEST(WString, ConvertsAnsiBothWays) {
    WString fromAnsi("plain ascii");
    EXPECT_STREQ(L"plain ascii", fromAnsi.c_str());
    EXPECT_STREQ("plain ascii", fromAnsi.Ansi());
    fromAnsi += L" more";
    EXPECT_STREQ("plain ascii more", fromAnsi.Ansi());  // the cached copy follows the change
}

TEST(WString, FormatTakesWideAndNarrowTextAndLongResults) {
    WString s;
    // %s takes wide text and %S narrow text; width, zero padding and the l size modifier work as
    // in the C runtime.
    s.Format(L"%s|%S|%08x|%8.8lX|%d", L"wide", "narrow", 0xBEEFu, 0xABCDul, -5);
    EXPECT_STREQ(L"wide|narrow|0000beef|0000ABCD|-5", s.c_str());

    std::wstring big(5000, L'x');
    // The long argument checks that long results are kept whole: 5000 characters plus two
    // brackets.
    s.Format(L"<%s>", big.c_str());
    EXPECT_EQ(5002, s.GetLength());
    EXPECT_EQ(L'>', s[5001]);
}

TEST(WString, ReplaceTextReturnsCountAndGrows) {
    WString s(L"abXXabYY");
    EXPECT_EQ(2, s.Replace(L"ab", L"cde"));
    EXPECT_STREQ(L"cdeXXcdeYY", s.c_str());
    EXPECT_EQ(10, s.GetLength());
    EXPECT_EQ(0, s.Replace(L"zz", L"q"));
    // Character replace also returns a count: two c's after the text replace.
    EXPECT_EQ(2, s.Replace(L'c', L'C'));
}

TEST(WString, MidAndDeleteClampTheirArguments) {
    struct Case { int first, count; const wchar_t* expected; };
    // A negative start counts as 0 and a count past the end stops at the end, so (4, 99) gives
    // "ef". A start past the end or a negative count gives empty text.
    const Case cases[] = {{0, 3, L"abc"}, {-4, 2, L"ab"}, {4, 99, L"ef"}, {9, 2, L""}, {2, -1, L""}};
    WString s(L"abcdef");
    for (const Case& c : cases) EXPECT_STREQ(c.expected, s.Mid(c.first, c.count).c_str()) << c.first << "," << c.count;

    WString d(L"abcdef");
    // Start -1 is clamped to 0, so the first two characters go.
    d.Delete(-1, 2);
    EXPECT_STREQ(L"cdef", d.c_str());
    d.Delete(2, 100);
    EXPECT_STREQ(L"cd", d.c_str());
}

TEST(WString, TrimsWhiteSpaceAndRemovesCharacters) {
    WString s(L" \t text here \r\n");
    s.TrimLeft();
    s.TrimRight();
    EXPECT_STREQ(L"text here", s.c_str());
    s.Remove(L'e');
    EXPECT_STREQ(L"txt hr", s.c_str());
}

TEST(WString, AppendsFromItsOwnBuffer) {
    WString s(L"echo");
    // The source of each append lies in the buffer being grown; the result shows it was read
    // intact.
    s += s;
    s.Append(s.c_str() + 1, 2);
    EXPECT_STREQ(L"echoechoch", s.c_str());
    s += L'!';
    EXPECT_STREQ(L"echoechoch!", s.c_str());
}

TEST(WString, ComparesWithAndWithoutCase) {
    WString s(L"Button");
    EXPECT_TRUE(s == WString(L"Button"));
    EXPECT_FALSE(s == WString(L"BUTTON"));
    EXPECT_TRUE(s.EqualsNoCase(L"BUTTON"));
    // EqualsNoCase still needs the same length.
    EXPECT_FALSE(s.EqualsNoCase(L"Buttons"));
}

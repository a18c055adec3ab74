// Which windows pass the window list's filter: the typed text against the
// class name, text, handle as listed and process name, case aside.
#include <windows.h>
#include <gtest/gtest.h>
#include <string>
#include "WindowFilter.h"

TEST(windowFilter, MatchesAnyFactWithoutRegardToCase) {
    const HWND window = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x3004A));
    const FilterFacts facts = {window, L"BenchTreeWindow", L"Window 99", L"ManyWindows.exe"};
    struct Case {
        const wchar_t* typed;
        bool passes;
    };
    const Case cases[] = {
        {L"", true},                 // an empty filter shows everything
        {L"   ", true},              // so does one of blanks
        {L"benchtree", true},        // class name
        {L"WINDOW 99", true},        // text
        {L"  window 9 ", true},      // blanks around the typed text are left out
        {L"0003004a", true},         // handle, as the list shows it
        {L"3004A", true},            // part of the handle
        {L"manywindows", true},      // process name
        {L".EXE", true},
        {L"window 98", false},
        {L"0x3004a", false},         // the list shows no "0x"
        {L"BenchTreeWindow!", false},
    };
    for (const Case& c : cases) {
        WindowFilter filter;
        filter.Set(c.typed);
        EXPECT_EQ(filter.Passes(facts), c.passes) << testing::PrintToString(std::wstring(c.typed));
    }
}

TEST(windowFilter, MissingFactsPassNothingButTheOthers) {
    WindowFilter filter;
    filter.Set(L"edit");
    EXPECT_TRUE(filter.Active());
    EXPECT_TRUE(filter.Passes({nullptr, L"Edit", nullptr, nullptr}));
    EXPECT_FALSE(filter.Passes({nullptr, L"", L"", nullptr}));
    filter.Set(L"");
    EXPECT_FALSE(filter.Active());
    EXPECT_TRUE(filter.Passes({nullptr, nullptr, nullptr, nullptr}));
}

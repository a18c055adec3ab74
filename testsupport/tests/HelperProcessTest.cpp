/*
 * Tests the support helpers against real windows and processes. One test drives WindowHelper.exe
 * over its pipes to create, retitle and destroy a window that the helper owns, and checks each
 * result from this process. Other tests check PumpUntil's time-out and look period, and that a
 * TestWindow's window lives exactly as long as the object. The helper test reads the helper's
 * first line ("ready") before sending commands, and sends "quit" last so Wait and ExitCode see a
 * finished process.
 */
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <vector>

using namespace testsupport;

TEST(HelperProcess, DrivesWindowsOfAnotherProcess) {
    HelperProcess helper;
    ASSERT_TRUE(helper.Start(JoinPath(ExeDirectory(), L"WindowHelper.exe")));
    std::string ready;
    ASSERT_TRUE(helper.ReadLine(ready, 10000));
    EXPECT_EQ("ready", ready);

    HWND hwnd = WindowFromHex(helper.Ask("create HelperTestClass First title"));
    ASSERT_TRUE(IsWindow(hwnd));
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    EXPECT_EQ(helper.ProcessId(), owner);
    // The window belongs to the helper, not to this process, so the text reads below cross a
    // process boundary.
    EXPECT_NE(GetCurrentProcessId(), owner);

    wchar_t text[64] = {};
    GetWindowTextW(hwnd, text, 64);
    EXPECT_STREQ(L"First title", text);

    EXPECT_EQ("ok", helper.Ask("settext " + HexOf(hwnd) + " Second"));
    GetWindowTextW(hwnd, text, 64);
    EXPECT_STREQ(L"Second", text);

    EXPECT_EQ("ok", helper.Ask("destroy " + HexOf(hwnd)));
    EXPECT_FALSE(IsWindow(hwnd));

    EXPECT_EQ("bye", helper.Ask("quit"));
    EXPECT_TRUE(helper.Wait(5000));
    EXPECT_EQ(0u, helper.ExitCode());
}

TEST(PumpUntil, GivesUpAfterTheTimeOut) {
    DWORD start = GetTickCount();
    EXPECT_FALSE(PumpUntil([] { return false; }, 100));
    // Allows 10 ms under the 100 ms limit for GetTickCount's coarse resolution.
    EXPECT_GE(GetTickCount() - start, 90u);
    int calls = 0;
    // done() first holds on its third look, long before 5000 ms.
    EXPECT_TRUE(PumpUntil([&] { return ++calls == 3; }, 5000));
}

TEST(PumpUntil, LooksNoSoonerThanItsPeriodAndOnceMoreWhenTheTimeIsUp) {
    std::vector<DWORD> lookStarts;
    DWORD start = GetTickCount();
    EXPECT_TRUE(PumpUntil(
        [&] {
            lookStarts.push_back(GetTickCount());
            // Holds only once 500 ms have passed, so the successful look is the one made when the
            // time is up.
            return GetTickCount() - start >= 500;
        },
        500, 200));
    ASSERT_GE(lookStarts.size(), 2u);
    // 500 ms at a 200 ms period allows 500 / 200 = 2 periodic looks, plus the first look and the
    // final one: at most 4.
    EXPECT_LE(lookStarts.size(), 500u / 200 + 2);
    // The last look may be the one at the end of the time, whatever the period.
    for (size_t look = 1; look + 1 < lookStarts.size(); ++look)
        EXPECT_GE(lookStarts[look] - lookStarts[look - 1], 200u) << "look " << look;
}

TEST(TestWindow, CreatesAndDestroysARealWindow) {
    HWND kept;
    {
        TestWindow window(L"TestWindowClass", L"Hello");
        // Kept through operator HWND so it can still be checked after the destructor has run.
        kept = window;
        ASSERT_TRUE(IsWindow(kept));
        wchar_t className[64];
        GetClassNameW(kept, className, 64);
        EXPECT_STREQ(L"TestWindowClass", className);
    }
    EXPECT_FALSE(IsWindow(kept));
}

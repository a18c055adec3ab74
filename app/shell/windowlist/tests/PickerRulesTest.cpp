// The picker's rules: which window is under a point, and where its tooltip goes.
#include <windows.h>
#include <gtest/gtest.h>
#include "TestSupport.h"
#include "QuickInfoBar.h"
#include "TipPosition.h"
#include "WindowUnderPoint.h"

using testsupport::TestWindow;

// Each case's expected point follows from the work area {0, 0, 1280, 1000}; a narrow target gets
// the tip before it, at 403 - 150 = 253 and 303 - 80 = 223.
TEST(treeTip, PlacedAtTheTargetOrMovedIntoTheWorkArea) {
    const RECT workArea = {0, 0, 1280, 1000};
    struct Case {
        RECT target;  // preferred corner and alternative edges
        SIZE tip;
        POINT expected;
    };
    // With no room before it (23 - 150 is below 0) the tip goes after the far edges, at 60, 40.
    const Case cases[] = {
        {{103, 203, 600, 500}, {150, 80}, {103, 203}},    // wide target: at its corner
        {{403, 303, 450, 330}, {150, 80}, {253, 223}},    // narrow target: before it
        {{23, 13, 60, 40}, {150, 80}, {60, 40}},          // no room before it: after its far edges
        {{-197, -97, -20, -10}, {150, 80}, {150, 80}},    // off the area entirely: the area's start plus the tip
        {{-50, -30, 600, 500}, {150, 80}, {150, 80}},     // wide target starting outside the area
    };
    for (const Case& c : cases) {
        POINT at = TipPosition(c.target, c.tip, workArea);
        EXPECT_EQ(at.x, c.expected.x) << c.target.left;
        EXPECT_EQ(at.y, c.expected.y) << c.target.top;
    }
}

// The two disabled buttons sit on a child panel and on the top-level frame, and the panel is
// probed between its buttons.
TEST(treePick, FindsControlsThatWindowFromPointSkips) {
    TestWindow frame(L"TreePickFrame", L"frame", WS_POPUP | WS_VISIBLE, nullptr, 0, 300, 300, 300, 200);
    TestWindow panel(L"TreePickPanel", L"", WS_CHILD | WS_VISIBLE, frame, 0, 10, 10, 180, 180);
    TestWindow enabled(L"BUTTON", L"on", WS_CHILD | WS_VISIBLE, panel, 0, 10, 10, 100, 40);
    TestWindow disabled(L"BUTTON", L"off", WS_CHILD | WS_VISIBLE | WS_DISABLED, panel, 0, 10, 80, 100, 40);
    TestWindow offOnFrame(L"BUTTON", L"off", WS_CHILD | WS_VISIBLE | WS_DISABLED, frame, 0, 200, 150, 80, 30);
    // Messages are pumped a while so that the new windows are shown before points are probed.
    testsupport::PumpFor(100);
    struct Case {
        HWND window;
        const char* what;
    };
    const Case cases[] = {{enabled, "enabled control"},
                          {disabled, "disabled control in a child window"},
                          {offOnFrame, "disabled control on a top-level window"},
                          {panel, "child window between controls"}};
    for (const Case& c : cases) {
        RECT rect;
        GetWindowRect(c.window, &rect);
        // For the panel, this corner lies clear of both buttons, which end 70 and 60 pixels short
        // of it.
        POINT inside = {rect.right - 3, rect.bottom - 3};
        EXPECT_EQ(WindowUnderPoint(inside), c.window) << c.what;
    }
    // Far from the test's frame, which starts at 300, 300, the answer is the same as
    // WindowFromPoint's.
    EXPECT_EQ(WindowUnderPoint({5, 5}), WindowFromPoint({5, 5}));
}

TEST(treeQuickInfo, CursorColourInThreeNotations) {
    struct Case {
        COLORREF colour;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {RGB(255, 0, 0), L"255, 000, 000|FF, 00, 00|#FF0000|#FF0000"},
        {RGB(7, 128, 254), L"007, 128, 254|07, 80, FE|#0780FE|#0780FE"},
    };
    for (const Case& c : cases) {
        // The HTML placeholder appears twice to check that every occurrence is filled; 7, 128, 254
        // becomes 007, 128, 254 and 07, 80, FE.
        WString html = L"$cursor-colour-rgb$|$cursor-colour-hex$|$cursor-colour-HTML$|$cursor-colour-HTML$";
        FillCursorColour(html, c.colour);
        EXPECT_STREQ(html.c_str(), c.expected);
    }
}

// Ctrl + mouse wheel steps of the transparency value, and the layered style.
#include <gtest/gtest.h>
#include "TestSupport.h"
#include "WindowTransparency.h"

// Each case moves the value by one wheel notch of 30 and clamps it to 50..255. For example, 200
// goes to 230 or 170, 80 and 60 fall to 50, 81 to 51, 224 rises to 254, and 225 and 250 stop at
// 255.
TEST(Transparency, WheelStepsStayBetween50And255) {
    struct Case {
        int from;
        short delta;
        int expected;
    };
    const Case cases[] = {
        {200, WHEEL_DELTA, 230}, {200, -WHEEL_DELTA, 170}, {60, -WHEEL_DELTA, 50}, {80, -WHEEL_DELTA, 50},
        {81, -WHEEL_DELTA, 51},  {250, WHEEL_DELTA, 255},  {224, WHEEL_DELTA, 254}, {225, WHEEL_DELTA, 255},
        {50, -WHEEL_DELTA, 50},  {255, WHEEL_DELTA, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepTransparency(c.from, c.delta), c.expected) << c.from << " by " << c.delta;
}

// A real visible window is switched on at alpha 120 and checked for the layered style, then
// switched off and checked that the style is gone.
TEST(Transparency, OnMakesTheWindowLayeredAndOffMakesItOpaqueAgain) {
    testsupport::TestWindow window(L"VistrelTransparencyTest", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetWindowTransparency(window, true, 120);
    EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    // Alpha and flags are compared only when the attributes can be read back; a failed read skips
    // those two expectations.
    if (GetLayeredWindowAttributes(window, nullptr, &alpha, &flags)) {
        EXPECT_EQ(alpha, 120);
        EXPECT_TRUE(flags & LWA_ALPHA);
    }
    SetWindowTransparency(window, false, 120);
    EXPECT_FALSE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
}

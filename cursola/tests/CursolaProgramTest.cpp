// Cursola.exe as a user runs it: a separate process, fed by real pointer input.
#include "ProgramWindow.h"
#include "ScreenPixels.h"
#include "SyntheticInput.h"
#include "TestSupport.h"
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const wchar_t kInitialText[] = L"Die X-Koordinate: 0, die Y-Koordinate 0";

class CursolaProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // A window that appears under the pointer gets a mouse move of its own,
        // which would change the text before the test reads it.
        ASSERT_TRUE(MovePointerTo({5, 5}));
        ASSERT_TRUE(program_.Start(JoinPath(ExeDirectory(), L"Cursola.exe")));
        window_ = FindProcessWindow(program_.ProcessId(), L"Cursola", 10000);
        ASSERT_NE(nullptr, window_);
        display_ = FindWindowExW(window_, nullptr, L"Static", nullptr);
        ASSERT_NE(nullptr, display_);
    }
    void TearDown() override {
        if (program_.Running()) {
            PostMessageW(window_, WM_CLOSE, 0, 0);
            if (!program_.Wait(5000)) program_.Kill();
        }
    }
    bool DisplayShows(const std::wstring& text) {
        return PumpUntil([&] { return TextOf(display_) == text; }, 3000);
    }

    HelperProcess program_;
    HWND window_ = nullptr;
    HWND display_ = nullptr;
};

TEST_F(CursolaProgram, ShowsTheCoordinatesOfPointerMovesAnywhere) {
    const struct {
        POINT to;
        const wchar_t* shown;
    } moves[] = {
        {{123, 456}, L"Die X-Koordinate: 123, die Y-Koordinate 456"},
        {{0, 0}, L"Die X-Koordinate: 0, die Y-Koordinate 0"},
        {{1279, 1023}, L"Die X-Koordinate: 1279, die Y-Koordinate 1023"},
        {{640, 7}, L"Die X-Koordinate: 640, die Y-Koordinate 7"},
    };
    for (const auto& move : moves) {
        ASSERT_TRUE(MovePointerTo(move.to)) << move.to.x << "," << move.to.y;
        EXPECT_TRUE(DisplayShows(move.shown)) << TextOf(display_).c_str();
    }
    // A click without movement is a mouse event too and refreshes the text.
    ASSERT_TRUE(SetTextOf(display_, L"-"));
    PressLeftButton();
    ReleaseLeftButton();
    EXPECT_TRUE(DisplayShows(L"Die X-Koordinate: 640, die Y-Koordinate 7"));
}

TEST_F(CursolaProgram, OpensCentredWithItsGermanTextOnScreen) {
    wchar_t title[64] = L"";
    GetWindowTextW(window_, title, 64);
    EXPECT_STREQ(L"Cursola - winapi Version", title);
    LONG style = GetWindowLongW(window_, GWL_STYLE);
    EXPECT_EQ(LONG(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX), style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
    EXPECT_EQ(0, style & (WS_THICKFRAME | WS_MAXIMIZEBOX));
    EXPECT_EQ(0, GetWindowLongW(window_, GWL_EXSTYLE) & ~LONG(WS_EX_WINDOWEDGE));

    RECT frame;
    GetWindowRect(window_, &frame);
    EXPECT_EQ(400, frame.right - frame.left);
    EXPECT_EQ(80, frame.bottom - frame.top);
    EXPECT_EQ((GetSystemMetrics(SM_CXSCREEN) - 400) / 2, frame.left);
    EXPECT_EQ((GetSystemMetrics(SM_CYSCREEN) - 80) / 2, frame.top);

    RECT place;
    GetWindowRect(display_, &place);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(10, place.left);
    EXPECT_EQ(10, place.top);
    EXPECT_EQ(350, place.right - place.left);
    EXPECT_EQ(20, place.bottom - place.top);
    EXPECT_EQ(kInitialText, TextOf(display_));

    // The control draws its text in the system font: the screen must hold exactly those glyphs.
    PixelImage expected = RenderText(kInitialText, static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), 350, 20,
                                     DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK);
    EXPECT_GT(InkCount(expected), 200);
    EXPECT_TRUE(ClientShows(display_, expected, 3000)) << "the text on screen differs from the expected glyphs";
}

TEST_F(CursolaProgram, ClosingTheWindowEndsTheProgram) {
    ASSERT_TRUE(PostMessageW(window_, WM_CLOSE, 0, 0));
    ASSERT_TRUE(program_.Wait(5000));
    EXPECT_EQ(0u, program_.ExitCode());
    EXPECT_FALSE(IsWindow(window_));
}

}  // namespace

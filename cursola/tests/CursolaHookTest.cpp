// Cursola's hook inside the test process, where the test can reach it.
#include "CursolaWindow.h"
#include "MouseHook.h"
#include "ProgramWindow.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <thread>

using namespace testsupport;

namespace {

class CursolaInThisProcess : public ::testing::Test {
protected:
    void SetUp() override {
        thread_ = std::thread([this] { exitCode_ = cursola::RunCursola(GetModuleHandleW(nullptr), SW_SHOWNOACTIVATE); });
        window_ = FindProcessWindow(GetCurrentProcessId(), L"Cursola", 10000);
        ASSERT_NE(nullptr, window_);
        display_ = FindWindowExW(window_, nullptr, L"Static", nullptr);
        ASSERT_NE(nullptr, display_);
    }
    void TearDown() override { Close(); }
    void Close() {
        if (!thread_.joinable()) return;
        PostMessageW(window_, WM_CLOSE, 0, 0);
        thread_.join();
    }

    std::thread thread_;
    int exitCode_ = -1;
    HWND window_ = nullptr;
    HWND display_ = nullptr;
};

TEST_F(CursolaInThisProcess, ClosingTheWindowRemovesTheHook) {
    HHOOK hook = cursola::CurrentMouseHook();
    ASSERT_NE(nullptr, hook);
    Close();
    EXPECT_EQ(0, exitCode_);
    EXPECT_EQ(nullptr, cursola::CurrentMouseHook());
    // The system no longer knows the handle: it was removed already.
    EXPECT_FALSE(UnhookWindowsHookEx(hook));
}

// The hook procedure alone, on a display of the test's own: no real hook is
// installed, so no stray system mouse event can write into the display.
TEST(CursolaHookProc, ShowsEventsOfNonNegativeHookCodesOnly) {
    TestWindow display(L"Static", L"unchanged", WS_POPUP);
    cursola::SetCoordinateDisplay(display);
    const struct {
        int code;
        POINT at;
        const wchar_t* shown;
    } events[] = {
        {-1, {77, 88}, L"unchanged"},
        {HC_ACTION, {-5, -20}, L"Die X-Koordinate: -5, die Y-Koordinate -20"},  // a monitor left of and above the primary
        {-1, {77, 88}, L"Die X-Koordinate: -5, die Y-Koordinate -20"},
        {HC_ACTION, {1920, 1080}, L"Die X-Koordinate: 1920, die Y-Koordinate 1080"},
        {-3, {1, 2}, L"Die X-Koordinate: 1920, die Y-Koordinate 1080"},
    };
    for (const auto& event : events) {
        MSLLHOOKSTRUCT record = {};
        record.pt = event.at;
        record.time = 1234;
        cursola::MouseHookProc(event.code, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&record));
        EXPECT_EQ(event.shown, TextOf(display)) << "code " << event.code;
        cursola::MouseEventRecord last = cursola::LastMouseEvent();
        bool taken = event.code >= 0;
        EXPECT_EQ(taken, last.x == event.at.x && last.y == event.at.y) << "code " << event.code;
    }
    cursola::SetCoordinateDisplay(nullptr);
}

}  // namespace

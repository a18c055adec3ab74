// A test fixture of the real Vistrel.exe capturing a window of a helper
// process (WindowHelper.exe) in its message view: the helper's window made
// and moved out of the way, Vistrel started with "--messages" on it, and the
// watch seen to run. Tests go on from there with Ask and the view.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>
#include <string>
#include "RemoteMessageView.h"
#include "TestSupport.h"
#include "VistrelProcess.h"

class WatchedHelperFixture : public ::testing::Test {
protected:
    // Starts both with a window of the class given; fatal failures stop the test.
    void StartWatching(const char* className) {
        ASSERT_TRUE(helper_.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe")));
        std::string ready;
        ASSERT_TRUE(helper_.ReadLine(ready, 10000));
        target_ = testsupport::WindowFromHex(helper_.Ask(std::string("create ") + className + " Target"));
        ASSERT_NE(target_, nullptr);
        Ask("move " + Hex() + " 900 700 300 200");  // out of the way of Vistrel's windows
        frame_ = vistrel_.Start(L"--messages " + testsupport::Widen(Hex())) ? vistrel_.WaitForFrame() : nullptr;
        ASSERT_NE(frame_, nullptr);
        view_ = RemoteMessageView(frame_, target_, 10000);
        ASSERT_TRUE(view_.Valid());
        ASSERT_TRUE(WaitUntilCaptured());
    }
    void TearDown() override {
        if (frame_ && IsWindow(frame_)) {
            PostMessageW(frame_, WM_COMMAND, kExitCommand, 0);
            EXPECT_TRUE(vistrel_.WaitForExit(20000));
        }
        if (helper_.Running()) helper_.Ask("quit");
    }

    std::string Ask(const std::string& command) {
        std::string answer = helper_.Ask(command, 5000);
        EXPECT_FALSE(answer.empty()) << command;
        return answer;
    }
    std::string Hex() const { return testsupport::HexOf(target_); }
    int Rows() const { return int(SendMessageW(view_.List(), LB_GETCOUNT, 0, 0)); }

    // The watch starts when the helper's thread takes Vistrel's add message:
    // probe with WM_NULL until a row shows.
    bool WaitUntilCaptured() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            Ask("send " + Hex() + " 0 0 0");
            if (testsupport::PumpUntil([&] { return Rows() > 0; }, 100)) return true;
        }
        return false;
    }

    static constexpr UINT kExitCommand = 57665;  // File, Exit
    VistrelProcess vistrel_;
    testsupport::HelperProcess helper_;
    HWND target_ = nullptr;
    HWND frame_ = nullptr;
    RemoteMessageView view_{nullptr};
};

// The real Vistrel.exe while other processes misuse its packet road: a flood
// of valid records, a road kept full while a watched window loses messages,
// and a minute of random bytes written over the whole road. Vistrel keeps
// answering, shows every loss, shows no row the watched program did not
// receive, and captures again afterwards.
#include <windows.h>
#include <gtest/gtest.h>
#include <commctrl.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "RemoteMessageView.h"
#include "Settings.h"
#include "TestSupport.h"
#include "VistrelProcess.h"
#include "WatcherKey.h"

using testsupport::HelperProcess;
using testsupport::HexOf;
using testsupport::PumpUntil;

namespace {
const UINT kExitCommand = 57665;

std::unique_ptr<HelperProcess> StartCaptureTarget() {
    auto helper = std::make_unique<HelperProcess>();
    std::string ready;
    if (!helper->Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"CaptureTarget.exe")) ||
        !helper->ReadLine(ready, 10000))
        return nullptr;
    return helper;
}

// Vistrel, its watcher window once the road's key is published, and a window
// of a helper process whose messages it captures.
class RoadSession : public ::testing::Test {
protected:
    void TearDown() override {
        if (frame_ && IsWindow(frame_)) {
            PostMessageW(frame_, WM_COMMAND, kExitCommand, 0);
            EXPECT_TRUE(vistrel_.WaitForExit(20000));
        }
        for (HelperProcess* helper : {target_.get(), hostile_.get()})
            if (helper && helper->Running()) helper->Ask("quit");
    }

    void StartVistrel(const std::wstring& arguments = L"") {
        VistrelProcess::ForgetEverything();
        Settings settings;
        settings.warnBeforeClearingMessages = false;
        settings.autoExpandMessages = true;  // the rows show their decoded lines
        settings.showMessageTimes = showTimes_;
        ASSERT_TRUE(settings.Save(VistrelProcess::SettingsPath().c_str()));
        ASSERT_TRUE(vistrel_.Start(arguments));
        frame_ = vistrel_.WaitForFrame();
        ASSERT_NE(nullptr, frame_);
        ASSERT_TRUE(PumpUntil(
            [&] {
                std::vector<HWND> watchers = TopLevelWindowsOf(vistrel_.ProcessId(), L"Vistrel-watcher");
                watcher_ = watchers.empty() ? nullptr : watchers.front();
                return watcher_ && road::WatcherKeyOf(watcher_) != 0;
            },
            20000));
        hostile_ = StartCaptureTarget();
        ASSERT_NE(nullptr, hostile_);
    }

    // Vistrel with a message view of a hidden window of the target process.
    void StartWatching() {
        target_ = StartCaptureTarget();
        ASSERT_NE(nullptr, target_);
        window_ = testsupport::WindowFromHex(target_->Ask("create RoadTarget hidden"));
        ASSERT_NE(nullptr, window_);
        StartVistrel(L"--messages " + testsupport::Widen(HexOf(window_)));
        view_ = RemoteMessageView(frame_, window_, 20000);
        ASSERT_TRUE(view_.Valid());
        // The watch starts when the target's thread takes the add message.
        ASSERT_TRUE(PumpUntil(
            [&] {
                Send(WM_NULL, 0);
                return SendMessageW(view_.List(), LB_GETCOUNT, 0, 0) > 0;
            },
            20000));
    }

    std::string Send(UINT message, LPARAM lParam) {
        char command[96];
        snprintf(command, sizeof command, "send %s %x 0 %llx", HexOf(window_).c_str(), message,
                 static_cast<unsigned long long>(lParam));
        return target_->Ask(command);
    }

    // The answer of a watcher window that must never be kept busy for long.
    DWORD PingMs(HWND window) {
        DWORD start = GetTickCount();
        DWORD_PTR ignored;
        if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored)) return 1000;
        return GetTickCount() - start;
    }

    std::wstring ViewTitle() {
        wchar_t title[256] = {};
        GetWindowTextW(GetParent(view_.View()), title, 256);
        return title;
    }

    // A pane of the main frame's status bar, read through memory in Vistrel's process.
    std::wstring StatusPane(int pane) {
        HWND bar = FindWindowExW(frame_, nullptr, STATUSCLASSNAMEW, nullptr);
        HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ, FALSE, vistrel_.ProcessId());
        if (!bar || !process) return L"";
        wchar_t text[256] = {};
        void* remote = VirtualAllocEx(process, nullptr, sizeof text, MEM_COMMIT, PAGE_READWRITE);
        DWORD_PTR ignored;
        if (remote && SendMessageTimeoutW(bar, SB_GETTEXTW, pane, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG,
                                          5000, &ignored))
            ReadProcessMemory(process, remote, text, sizeof text - sizeof(wchar_t), nullptr);
        if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
        CloseHandle(process);
        return text;
    }

    bool showTimes_ = false;
    VistrelProcess vistrel_;
    HWND frame_ = nullptr;
    HWND watcher_ = nullptr;
    std::unique_ptr<HelperProcess> target_, hostile_;
    HWND window_ = nullptr;
    RemoteMessageView view_{nullptr};
};

// The number in "N messages lost", or 0.
long LostIn(const std::wstring& text) {
    size_t at = text.find(L" messages lost");
    if (at == std::wstring::npos) return 0;
    size_t start = text.find_last_not_of(L"0123456789", at - 1);
    return std::wcstol(text.c_str() + (start == std::wstring::npos ? 0 : start + 1), nullptr, 10);
}
}  // namespace

// A process writes valid records to the road as fast as it can for five
// seconds: the watcher drains in slices and answers its own messages between
// them, as the creation question and WM_COPYDATA need.
TEST_F(RoadSession, WatcherKeepsAnsweringWhileAProcessFloodsTheRoad) {
    StartVistrel();
    hostile_->WriteLine("road-flood " + HexOf(watcher_) + " 5000");
    std::vector<DWORD> answers;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 5000) {
        answers.push_back(PingMs(watcher_));
        Sleep(50);
    }
    std::string written;
    ASSERT_TRUE(hostile_->ReadLine(written, 20000));
    EXPECT_GT(std::stoull("0" + written), 10000ull) << "the flood never flowed";
    DWORD slowest = *std::max_element(answers.begin(), answers.end());
    printf("%u pings during the flood, slowest answer %lu ms\n", static_cast<unsigned>(answers.size()), slowest);
    EXPECT_LT(slowest, 100u);
    EXPECT_LT(PingMs(watcher_), 100u);
    EXPECT_LT(PingMs(frame_), 1000u);
}

// A storm of text changes while another process keeps the road full: the
// window's messages are lost, and the view and the status bar say how many,
// although the window sends nothing afterwards (another window of the same
// program does).
TEST_F(RoadSession, LossesOfATextStormShowInTheViewAndTheStatusBar) {
    StartWatching();
    std::string jammed = hostile_->Ask("road-jam " + HexOf(watcher_));
    ASSERT_EQ(0u, jammed.find("jammed ")) << jammed;
    EXPECT_EQ("ok", target_->Ask("mixed " + HexOf(window_) + " 200 c"));  // 200 WM_SETTEXT
    // The reader gives the unfinished record up after its stall limit.
    testsupport::PumpFor(2500);
    HWND other = testsupport::WindowFromHex(target_->Ask("create Other hidden"));
    EXPECT_EQ("0", target_->Ask("send " + HexOf(other) + " 0 0 0"));
    ASSERT_TRUE(PumpUntil([&] { return LostIn(ViewTitle()) >= 400; }, 10000)) << testsupport::Narrow(ViewTitle());
    EXPECT_LE(LostIn(ViewTitle()), 420);
    ASSERT_TRUE(PumpUntil([&] { return LostIn(StatusPane(1)) >= 400; }, 10000)) << testsupport::Narrow(StatusPane(1));
    EXPECT_EQ("dropped", hostile_->Ask("road-finish"));
}

// A minute of random bytes over the whole road (positions, record headers,
// payloads, the header) while the watched program receives messages: it
// keeps running, Vistrel shows no row it did not receive, and once the noise
// stops capture works again with neither program started anew.
TEST_F(RoadSession, AMinuteOfNoiseOverTheRoadLeavesNoFalseRowAndCaptureComesBack) {
    StartWatching();
    hostile_->WriteLine("road-noise " + HexOf(watcher_) + " 60000");
    unsigned sent = 0;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 60000) {
        ASSERT_EQ("0", Send(WM_SIZE, MAKELPARAM(1000 + sent % 1000, 7))) << "the watched program stopped answering";
        ++sent;
    }
    std::string rounds;
    ASSERT_TRUE(hostile_->ReadLine(rounds, 30000));
    printf("%u messages sent during %s rounds of noise\n", sent, rounds.c_str());
    EXPECT_GT(std::stoull("0" + rounds), 100ull);
    EXPECT_EQ("pong", target_->Ask("ping"));
    EXPECT_LT(PingMs(watcher_), 1000u);

    EXPECT_EQ("0", Send(WM_SIZE, MAKELPARAM(4242, 4343)));
    ASSERT_TRUE(PumpUntil([&] { return view_.Text().find(L"4242") != std::wstring::npos; }, 20000))
        << "capture did not come back";
    // Besides what the test sends, the window gets the text questions of
    // Vistrel's own window list, which lists it whenever its build gets there.
    for (const std::wstring& row : view_.Rows()) {
        std::wstring first = row.substr(0, row.find(L"\r\n"));
        bool received = false;
        for (const wchar_t* name : {L"WM_SIZE", L"WM_NULL", L"WM_GETTEXT"})  // WM_GETTEXTLENGTH too
            received = received || first.find(name) != std::wstring::npos;
        EXPECT_TRUE(received) << testsupport::Narrow(first);
    }
}

// Two messages a tenth of a millisecond apart carry times that far apart: the
// hooked program times each to the microsecond, and the list shows it.
TEST_F(RoadSession, MessagesATenthOfAMillisecondApartShowApart) {
    showTimes_ = true;
    StartWatching();
    // WM_SIZE, 7001 and then 7002 wide.
    std::string gap = target_->Ask("apart " + HexOf(window_) + " 5 00011B59 00011B5A 100");
    ASSERT_GE(std::stoull("0" + gap), 100ull) << gap;
    ASSERT_TRUE(view_.Shows(L"7002", 10000));
    // "hh:mm:ss.ffffff (S) WM_SIZE" first, then the decoded lines with the width.
    auto microsecondsOfDay = [&](const wchar_t* width) -> long long {
        for (const std::wstring& row : view_.Rows()) {
            if (row.find(width) == std::wstring::npos || row.find(L"(S) WM_SIZE") == std::wstring::npos) continue;
            unsigned hours = 0, minutes = 0, seconds = 0;
            int fractionAt = 0;
            if (swscanf(row.c_str(), L"%u:%u:%u.%n", &hours, &minutes, &seconds, &fractionAt) != 3 || !fractionAt)
                return -1;
            long long microseconds = 0;
            for (int digit = 0; digit < 6; ++digit) {
                wchar_t c = row[fractionAt + digit];
                if (c < L'0' || c > L'9') return -1;
                microseconds = microseconds * 10 + (c - L'0');
            }
            if (row[fractionAt + 6] != L' ') return -1;
            return ((hours * 60ll + minutes) * 60 + seconds) * 1000000 + microseconds;
        }
        return -1;
    };
    long long first = microsecondsOfDay(L"7001"), second = microsecondsOfDay(L"7002");
    ASSERT_GE(first, 0) << testsupport::Narrow(view_.Text());
    ASSERT_GE(second, 0) << testsupport::Narrow(view_.Text());
    EXPECT_GE(second - first, 100) << first << " then " << second;
    EXPECT_LT(second - first, 1000000) << first << " then " << second;
    EXPECT_TRUE(first % 1000 != 0 || second % 1000 != 0) << "whole milliseconds only: " << first << ", " << second;
}

// Two real processes: this test is the watcher (hidden window, library loaded
// by name, hooks installed) and CaptureTarget runs from a folder of its own,
// away from the library, so that whatever the library needs must be found
// beside the library itself.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "LogApi.h"
#include "TestSupport.h"
#include "TestWatcher.h"

class CaptureSession : public ::testing::Test {
public:
    // Lines of every process that writes through log.dll go to this file from now on.
    static void OpenLog(const std::wstring& path) {
        HMODULE log = LoadLibraryW(L"log.dll");
        ASSERT_NE(nullptr, log);
        auto open = reinterpret_cast<LogOpenFn>(GetProcAddress(log, MAKEINTRESOURCEA(kLogOpenOrdinal)));
        open(testsupport::Narrow(path).c_str());
    }

protected:
    void SetUp() override {
        using namespace testsupport;
        folder_ = MakeTempFolder(L"capture");
        logPath_ = JoinPath(folder_, L"capture.log");
        OpenLog(logPath_);
        ASSERT_TRUE(watcher_.Start());
        targetPath_ = JoinPath(folder_, targetProgram_);
        ASSERT_TRUE(CopyFileW(JoinPath(ExeDirectory(), targetProgram_).c_str(), targetPath_.c_str(), FALSE));
        ASSERT_TRUE(target_.Start(targetPath_, L"", folder_));
        ASSERT_EQ("ready", ReadLine());
    }

    void TearDown() override {
        if (target_.Running()) Ask("quit");
        target_.Wait(5000);
        watcher_.Stop();
        testsupport::DeleteFolderTree(folder_);
    }

    // The watcher's window must keep answering while the target works.
    std::string ReadLine(DWORD timeoutMs = 10000) {
        std::string line;
        testsupport::PumpUntil([&] { return target_.ReadLine(line, 0); }, timeoutMs);
        return line;
    }

    std::string Ask(const std::string& command, DWORD timeoutMs = 10000) {
        target_.WriteLine(command);
        return ReadLine(timeoutMs);
    }

    HWND CreateTargetWindow(const std::string& title, bool hidden = false) {
        return testsupport::WindowFromHex(Ask("create " + title + (hidden ? " hidden" : "")));
    }

    // Posts the add message and waits until the target's thread has retrieved it.
    void Watch(HWND window) {
        PostMessageW(window, watcher_.addMessage, 0, 0);
        EXPECT_EQ("pong", Ask("ping"));
    }

    std::string Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        char command[160];
        snprintf(command, sizeof command, "send %s %x %llx %llx", testsupport::HexOf(window).c_str(), message,
                 static_cast<unsigned long long>(wParam), static_cast<unsigned long long>(lParam));
        return Ask(command);
    }

    std::string LogText() const { return testsupport::ReadFileBytes(logPath_); }

    // Waits until the window's latest packet is the return of a message with this lParam.
    bool ReturnArrives(HWND window, LPARAM lParam, DWORD timeoutMs = 10000) {
        return testsupport::PumpUntil(
            [&] {
                std::vector<const CapturedPacket*> packets = watcher_.PacketsFor(window);
                return !packets.empty() && packets.back()->fields.isReturn && packets.back()->fields.lParam == lParam;
            },
            timeoutMs);
    }

    // The program whose windows are watched; a derived test may name another
    // helper of the same command shape in its constructor.
    std::wstring targetProgram_ = L"CaptureTarget.exe";
    TestWatcher watcher_;
    testsupport::HelperProcess target_;
    std::wstring folder_, logPath_, targetPath_;
};

inline std::vector<std::wstring> LinesOf(const CapturedPacket& packet) {
    std::vector<std::wstring> lines;
    for (size_t i = 0; i < packet.LineCount(); ++i) lines.push_back(packet.Line(i));
    return lines;
}

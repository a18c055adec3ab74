/*
 * Reliability tests with real processes. One checks that a window message whose lParam points at
 * unreadable memory still yields a packet and leaves the target running. The other checks that a
 * hung watcher costs the target only bounded waits, that a killed watcher does not stop the
 * target, and that both failures are logged.
 */
#include <regex>
#include "CaptureSession.h"

using namespace testsupport;

TEST_F(CaptureSession, WildLParamPointerLeavesTheTargetAliveAndYieldsAPacket) {
    HWND window = CreateTargetWindow("Wild");
    Watch(window);
    // WM_MOVING's lParam is read as a RECT pointer; both values are low addresses meant to be
    // unreadable.
    const LPARAM wild[] = {0x10, 0xFFF0};
    for (LPARAM pointer : wild) {
        EXPECT_EQ("1", Send(window, WM_MOVING, 0, pointer));
        PumpFor(50);
        std::vector<const CapturedPacket*> packets = watcher_.PacketsFor(window);
        ASSERT_GE(packets.size(), 2u);
        // The message packet is second to last, its return packet last.
        const CapturedPacket& message = *packets[packets.size() - 2];
        const CapturedPacket& result = *packets.back();
        EXPECT_STREQ(L"WM_MOVING", message.Name());
        wchar_t unreadable[64];
        // The expected line shows the pointer padded to at least eight hex digits, for example
        // 0x00000010.
        swprintf(unreadable, 64, L"RECT: unreadable at 0x%08llx", static_cast<unsigned long long>(pointer));
        EXPECT_EQ(std::vector<std::wstring>{unreadable}, LinesOf(message));
        EXPECT_EQ(std::vector<std::wstring>{L"Continue processing: True"}, LinesOf(result));
    }
    EXPECT_EQ("pong", Ask("ping"));
    EXPECT_TRUE(target_.Running());
}

// The window road: sends that time out and a watcher that is gone, both logged.
TEST(CaptureReliability, TargetKeepsRespondingWhenTheWatcherHangsAndIsKilled) {
    std::wstring folder = MakeTempFolder(L"capturekill");
    std::wstring logPath = JoinPath(folder, L"capture.log");
    CaptureSession::OpenLog(logPath);

    HelperProcess watcher;
    // Without a road every captured packet goes by timed send to the watcher window, so a hang
    // there shows as timeouts.
    ASSERT_TRUE(watcher.Start(JoinPath(ExeDirectory(), L"CaptureWatcher.exe"), L"--no-road"));
    std::string line;
    ASSERT_TRUE(watcher.ReadLine(line, 10000));
    ASSERT_EQ("ready", line);
    HelperProcess target;
    std::wstring targetPath = JoinPath(folder, L"CaptureTarget.exe");
    ASSERT_TRUE(CopyFileW(JoinPath(ExeDirectory(), L"CaptureTarget.exe").c_str(), targetPath.c_str(), FALSE));
    // Run from its own folder, away from the library.
    ASSERT_TRUE(target.Start(targetPath, L"", folder));
    ASSERT_TRUE(target.ReadLine(line, 10000));
    std::string pid = target.Ask("pid");

    HWND window = WindowFromHex(target.Ask("create Hung"));
    EXPECT_EQ("ok", watcher.Ask("watch " + HexOf(window)));
    EXPECT_EQ("pong", target.Ask("ping"));
    // Command numbers are hex: 5 is WM_SIZE, and lParam 0x100010 gives width 16 and height 16.
    EXPECT_EQ("0", target.Ask("send " + HexOf(window) + " 5 0 100010"));
    // At least the message and its return packet.
    EXPECT_GE(std::stoul(watcher.Ask("packets")), 2ul);

    // Hangs for 4000 ms, longer than the 2000 ms the send below may take.
    EXPECT_EQ("hanging", watcher.Ask("hang 4000"));
    DWORD start = GetTickCount();
    EXPECT_EQ("0", target.Ask("send " + HexOf(window) + " 5 0 200020"));
    EXPECT_LT(GetTickCount() - start, 2000u);  // each of the two packets gives up after 100 ms

    // After the kill the watcher window no longer exists, which the library logs as an invalid
    // watcher.
    watcher.Kill();
    EXPECT_EQ("0", target.Ask("send " + HexOf(window) + " 5 0 300030"));
    EXPECT_EQ("pong", target.Ask("ping"));
    EXPECT_TRUE(target.Running());
    EXPECT_EQ("bye", target.Ask("quit"));
    EXPECT_TRUE(target.Wait(5000));
    EXPECT_EQ(0u, target.ExitCode());

    std::string log = ReadFileBytes(logPath);
    // Each failure must be logged under the target's pid from some thread.
    for (const char* line : {"SendMessage timeout", "Window watcher is invalid"}) {
        EXPECT_TRUE(std::regex_search(log, std::regex("pid " + pid + " tid \\d+ " + line))) << line << "\n" << log;
    }
    DeleteFolderTree(folder);
}

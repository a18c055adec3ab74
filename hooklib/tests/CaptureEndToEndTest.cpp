/*
 * End-to-end tests on the CaptureSession fixture. Each test drives windows in the separate target
 * process by text commands, then pumps this thread so the watcher's window can receive what the
 * library sends. It then checks what TestWatcher recorded: notifications and captured packets, per
 * window.
 */
#include <regex>
#include "CaptureSession.h"

using namespace testsupport;

namespace {
typedef std::vector<std::wstring> Lines;

// The packet for `message` on its way in, and the return packet right after it.
std::pair<const CapturedPacket*, const CapturedPacket*> MessageAndReturn(
    const std::vector<const CapturedPacket*>& packets, UINT message) {
    // Stops one short of the end so packets[i + 1] exists; the first incoming match wins, and a
    // match that is the very last packet is never returned.
    for (size_t i = 0; i + 1 < packets.size(); ++i) {
        if (packets[i]->fields.message == message && !packets[i]->fields.isReturn) return {packets[i], packets[i + 1]};
    }
    // Callers check .first against nullptr before using either packet.
    return {nullptr, nullptr};
}

// Absolute difference in whole seconds: FILETIME counts 100-nanosecond ticks, so 90 s apart is
// 900,000,000 ticks, which divided by 10,000,000 gives 90.
long long SecondsApart(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    FILETIME fa, fb;
    SystemTimeToFileTime(&a, &fa);
    SystemTimeToFileTime(&b, &fb);
    // High and low halves joined into one 64-bit tick count.
    long long ta = (static_cast<long long>(fa.dwHighDateTime) << 32) | fa.dwLowDateTime;
    long long tb = (static_cast<long long>(fb.dwHighDateTime) << 32) | fb.dwLowDateTime;
    return (ta > tb ? ta - tb : tb - ta) / 10000000;
}
}  // namespace

TEST_F(CaptureSession, WindowEventsArriveInOrder) {
    // Created hidden, so the later show and hide each produce their own notification.
    HWND window = CreateTargetWindow("Events", true);
    ASSERT_NE(nullptr, window);
    for (const char* verb : {"show", "hide"}) EXPECT_EQ("ok", Ask(std::string(verb) + " " + HexOf(window)));
    EXPECT_EQ("ok", Ask("settext " + HexOf(window) + " New title"));
    EXPECT_EQ("ok", Ask("destroy " + HexOf(window)));
    // Gives the notifications already sent time to reach and be handled by the watcher's window.
    PumpFor(100);
    EXPECT_EQ((std::vector<UINT>{WN_WINDOWCREATING, WN_WINDOWCREATED, WN_WINDOWSHOWN, WN_WINDOWHIDDEN, WN_TEXTCHANGED,
                                 WN_WINDOWDESTROYED}),
              watcher_.NotificationsFor(window));
    EXPECT_TRUE(watcher_.PacketsFor(window).empty());  // never watched
}

// Watch posts the add message and waits on a ping, so the WM_SIZE below is the first message
// captured after the window is watched.
TEST_F(CaptureSession, WatchedWindowSendsMessageAndReturnPacketsUntilRemoved) {
    HWND window = CreateTargetWindow("Sized");
    Watch(window);
    EXPECT_EQ("0", Send(window, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(640, 480)));
    PumpFor(50);

    std::vector<const CapturedPacket*> packets = watcher_.PacketsFor(window);
    auto sized = MessageAndReturn(packets, WM_SIZE);
    ASSERT_NE(nullptr, sized.first);
    const CapturedPacket& message = *sized.first;
    EXPECT_STREQ(L"WM_SIZE", message.Name());
    // The decoder names the wParam and splits the lParam into its low word (width 640) and high
    // word (height 480).
    EXPECT_EQ((Lines{L"Style: SIZE_MAXIMIZED", L"Width: 640", L"Height: 480"}), LinesOf(message));
    EXPECT_TRUE(message.fields.known);
    EXPECT_FALSE(message.fields.posted);
    EXPECT_EQ(WPARAM(SIZE_MAXIMIZED), message.fields.wParam);
    EXPECT_EQ(MAKELPARAM(640, 480), message.fields.lParam);
    EXPECT_EQ(1u, message.fields.family);
    SYSTEMTIME now;
    GetSystemTime(&now);
    EXPECT_LE(SecondsApart(now, message.fields.time), 60);  // stamped in UTC

    const CapturedPacket& result = *sized.second;
    EXPECT_EQ(UINT(WM_SIZE), result.fields.message);
    EXPECT_TRUE(result.fields.isReturn);
    EXPECT_FALSE(result.fields.posted);
    // The return packet repeats the message's lParam; ReturnArrives relies on this to match a
    // return to its message.
    EXPECT_EQ(message.fields.lParam, result.fields.lParam);
    EXPECT_EQ((Lines{L"Return: 0x00000000"}), LinesOf(result));
    // The add message that started the watch never becomes a packet itself.
    for (const CapturedPacket* packet : packets) EXPECT_NE(watcher_.addMessage, packet->fields.message);

    PostMessageW(window, WM_USER + 7, 1, 2);  // retrieved from the queue: one packet, no return
    // The ping round trip ensures the target's thread has retrieved the posted message before the
    // last packet is read.
    EXPECT_EQ("pong", Ask("ping"));
    const CapturedPacket& posted = *watcher_.PacketsFor(window).back();
    EXPECT_STREQ(L"WM_USER + 7 (0x00000407)", posted.Name());
    EXPECT_TRUE(posted.fields.posted);
    EXPECT_FALSE(posted.fields.known);
    EXPECT_EQ(26u, posted.fields.family);

    DWORD_PTR reply;
    // Sent straight to the window with a 2-second limit, so removal has taken effect before the
    // count is taken.
    ASSERT_TRUE(SendMessageTimeoutW(window, watcher_.removeMessage, 0, 0, SMTO_ABORTIFHUNG, 2000, &reply));
    size_t before = watcher_.PacketsFor(window).size();
    Send(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(10, 10));
    PumpFor(200);
    // No packets at all for the WM_SIZE sent after removal.
    EXPECT_EQ(before, watcher_.PacketsFor(window).size());
}

TEST_F(CaptureSession, ReplyToCreatingWatchesTheNewWindowFromItsFirstMessage) {
    // Set only around this creation, so only this window's creation question is answered with a
    // watch.
    watcher_.replyWatch = true;
    HWND window = CreateTargetWindow("Born");
    watcher_.replyWatch = false;
    PumpFor(50);
    std::vector<const CapturedPacket*> packets = watcher_.PacketsFor(window);
    ASSERT_FALSE(packets.empty());
    UINT first = packets[0]->fields.message;
    // Top-level windows may get WM_GETMINMAXINFO before WM_NCCREATE; either as first packet shows
    // the watch began before the window's first message.
    EXPECT_TRUE(first == WM_GETMINMAXINFO || first == WM_NCCREATE) << std::hex << first;
    EXPECT_NE(nullptr, MessageAndReturn(packets, WM_CREATE).first);
}

TEST_F(CaptureSession, DestroyedWatchedWindowLeavesTheTable) {
    HWND window = CreateTargetWindow("Doomed");
    Watch(window);
    EXPECT_EQ("ok", Ask("destroy " + HexOf(window)));
    PumpFor(50);
    std::vector<const CapturedPacket*> packets = watcher_.PacketsFor(window);
    ASSERT_FALSE(packets.empty());
    EXPECT_EQ(UINT(WM_NCDESTROY), packets.back()->fields.message);
    EXPECT_TRUE(packets.back()->fields.isReturn);
    char removed[64];
    // The handle is truncated to 32 bits and printed as eight hex digits, matching the library's
    // log line.
    snprintf(removed, sizeof removed, "Removing watch for destroyed window %08x",
             static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(window)));
    EXPECT_NE(std::string::npos, LogText().find(removed));
}

TEST_F(CaptureSession, WatchersOwnWindowsAreNeverCaptured) {
    // A window in this test process, which is the watcher's own process.
    TestWindow own(L"CaptureSessionOwnWindow");
    PostMessageW(own, watcher_.addMessage, 0, 0);
    PumpFor(50);
    SendMessageW(own, WM_SIZE, 0, MAKELPARAM(5, 5));
    ShowWindow(own, SW_SHOW);
    SetWindowTextW(own, L"own");
    PumpFor(50);
    EXPECT_TRUE(watcher_.PacketsFor(own).empty());
    // Only the creation question for the window reaches the watcher; being in the watcher's
    // process, it is never watched, and show and text changes are not reported either.
    EXPECT_EQ((std::vector<UINT>{WN_WINDOWCREATING}), watcher_.NotificationsFor(own));
}

// The target's folder holds nothing but the target: the log component and the
// style file are found beside the library.
TEST_F(CaptureSession, LibraryFindsWhatItNeedsBesideItself) {
    std::string pid = Ask("pid");
    CreateTargetWindow("Logged");
    std::string text = LogText();
    // Case-insensitive because the path's letter case may differ; the line must carry the target's
    // pid and any thread id.
    std::regex attached("pid " + pid + " tid \\d+ Attached to process .*\\\\CaptureTarget\\.exe", std::regex::icase);
    EXPECT_TRUE(std::regex_search(text, attached)) << text;
    char watcherLine[64];
    snprintf(watcherLine, sizeof watcherLine, "New watcher window %08x",
             static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(watcher_.Window())));
    EXPECT_NE(std::string::npos, text.find(watcherLine));
    EXPECT_EQ(std::string::npos, text.find("Can't find style XML")) << text;
}

TEST_F(CaptureSession, PacketsFollowANewWatcherWindow) {
    HWND window = CreateTargetWindow("Followed");
    // Stopping the first watcher lets the second become the watcher that the library follows.
    watcher_.Stop();  // the target keeps the library mapped for now
    TestWatcher second;
    ASSERT_TRUE(second.Start());
    PostMessageW(window, second.addMessage, 0, 0);
    target_.WriteLine("ping");
    std::string line;
    // Pumped while waiting so the new watcher's window can take the library's sends.
    PumpUntil([&] { return target_.ReadLine(line, 0); }, 10000);
    Send(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(30, 40));
    PumpFor(50);
    auto sized = MessageAndReturn(second.PacketsFor(window), WM_SIZE);
    ASSERT_NE(nullptr, sized.first);
    // Packets for the same window now reach the second watcher.
    EXPECT_EQ((Lines{L"Style: SIZE_RESTORED", L"Width: 30", L"Height: 40"}), LinesOf(*sized.first));
}

// End to end: a window of another process is watched from its creation on,
// moved, sized, painted, clicked and closed; its messages reach the watcher
// decoded, in the order the window received them.
#include "CaptureSession.h"

using namespace testsupport;

namespace {
typedef std::vector<std::wstring> Lines;

struct Expected {
    std::wstring name;
    Lines lines;  // empty: not compared
};

std::wstring Format(const wchar_t* format, int value) { return Widen(std::to_string(value)).insert(0, format); }

class DecodedCapture : public CaptureSession {};
}  // namespace

TEST_F(DecodedCapture, LifeOfAWatchedWindowArrivesDecodedInOrder) {
    watcher_.replyWatch = true;
    HWND window = CreateTargetWindow("Lived");
    watcher_.replyWatch = false;
    ASSERT_NE(nullptr, window);

    // Moved, then sized, from this process: the target's thread handles the sends.
    // WM_MOVE tells where the client area went, WM_SIZE how big it is.
    ASSERT_TRUE(SetWindowPos(window, nullptr, 70, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    ASSERT_TRUE(SetWindowPos(window, nullptr, 0, 0, 320, 210, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ("pong", Ask("ping"));
    InvalidateRect(window, nullptr, TRUE);
    EXPECT_EQ("pong", Ask("ping"));
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 35));
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(25, 35));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ("pong", Ask("ping"));
    PumpFor(100);
    EXPECT_FALSE(IsWindow(window));

    // In this order, with others between them.
    const Expected lifeOfAWindow[] = {
        {L"WM_NCCREATE", {}},
        {L"WM_CREATE", {}},
        {L"WM_WINDOWPOSCHANGING", {}},
        {L"WM_MOVE", {Format(L"xPos: ", origin.x), Format(L"yPos: ", origin.y)}},
        {L"WM_WINDOWPOSCHANGING", {}},
        {L"WM_SIZE", {L"Style: SIZE_RESTORED", Format(L"Width: ", client.right), Format(L"Height: ", client.bottom)}},
        {L"WM_PAINT", {}},
        {L"WM_LBUTTONDOWN", {L"Buttons pressed: MK_LBUTTON", L"Mouse coordinates: 25, 35"}},
        {L"WM_LBUTTONUP", {}},
        {L"WM_CLOSE", {}},
        {L"WM_DESTROY", {}},
        {L"WM_NCDESTROY", {}},
    };
    std::vector<const CapturedPacket*> packets = watcher_.PacketsFor(window);
    size_t next = 0;
    for (const CapturedPacket* packet : packets) {
        if (next == std::size(lifeOfAWindow)) break;
        const Expected& expected = lifeOfAWindow[next];
        if (packet->fields.isReturn || expected.name != packet->Name()) continue;
        if (!expected.lines.empty() && expected.lines != LinesOf(*packet)) continue;
        EXPECT_TRUE(packet->fields.known) << packet->Name();
        ++next;
    }
    std::wstring arrived;
    for (const CapturedPacket* packet : packets) arrived += std::wstring(packet->Name()) + L" ";
    ASSERT_EQ(std::size(lifeOfAWindow), next)
        << "missing " << Narrow(lifeOfAWindow[next % std::size(lifeOfAWindow)].name) << "; arrived: " << Narrow(arrived);

    // A structure-carrying message arrives with its record's lines.
    for (const CapturedPacket* packet : packets) {
        if (packet->fields.isReturn || std::wstring(packet->Name()) != L"WM_NCCREATE") continue;
        Lines lines = LinesOf(*packet);
        ASSERT_EQ(12u, lines.size());
        // Named from the style table beside the library, not beside the program.
        EXPECT_EQ(0u, lines[8].find(L"style: WS_OVERLAPPEDWINDOW")) << Narrow(lines[8]);
        EXPECT_EQ(L"lpszName: Lived", lines[9]);
        EXPECT_EQ(L"lpszClass: CaptureTargetWindow", lines[10]);
        break;
    }
}

// A control message carrying a structure with a bad pointer, sent inside a
// hooked process of its own: the watcher receives the text as unreadable,
// and the hooked process goes on answering.
#include <windows.h>
#include <commctrl.h>
#include <regex>
#include "CaptureSession.h"

using namespace testsupport;

namespace {
typedef std::vector<std::wstring> Lines;

// Returns the call-side packet, return packets skipped, that is the skip-th match of the name
// counting from 0, or nullptr when fewer match.
const CapturedPacket* FirstMessage(const std::vector<const CapturedPacket*>& packets, const wchar_t* name,
                                   size_t skip = 0) {
    for (const CapturedPacket* packet : packets) {
        if (packet->fields.isReturn || std::wstring(packet->Name()) != name) continue;
        if (skip-- == 0) return packet;
    }
    return nullptr;
}
}  // namespace

// Runs these tests against ControlTarget.exe as the session's target program.
class decoder_controls_hooked : public CaptureSession {
protected:
    decoder_controls_hooked() { targetProgram_ = L"ControlTarget.exe"; }
};

// The good and still-here items bracket the bad one; the third still being answered with 0, and
// ping with pong, shows the target kept running.
TEST_F(decoder_controls_hooked, BadTextPointerIsShownAsUnreadableAndTheProcessLives) {
    HWND tab = WindowFromHex(Ask("mimic SysTabControl32"));
    ASSERT_NE(nullptr, tab);
    Watch(tab);
    EXPECT_EQ("0", Ask("tabitem " + HexOf(tab) + " Good"));
    std::string bad = Ask("badtabitem " + HexOf(tab));
    ASSERT_FALSE(bad.empty());
    EXPECT_EQ("0", Ask("tabitem " + HexOf(tab) + " Still here"));
    EXPECT_EQ("pong", Ask("ping"));
    // Pumps for a while so the watcher has the packets before they are read.
    PumpFor(100);

    char address[32];
    // The reply is a hex address; it is reformatted as 0x plus at least eight hex digits to match
    // the unreadable line.
    snprintf(address, sizeof address, "0x%08llx", std::stoull(bad, nullptr, 16));
    std::vector<const CapturedPacket*> packets = watcher_.PacketsFor(tab);
    const CapturedPacket* good = FirstMessage(packets, L"TCM_INSERTITEMW");
    const CapturedPacket* unreadable = FirstMessage(packets, L"TCM_SETITEMW");
    const CapturedPacket* after = FirstMessage(packets, L"TCM_INSERTITEMW", 1);
    ASSERT_NE(nullptr, good);
    ASSERT_NE(nullptr, unreadable);
    ASSERT_NE(nullptr, after);
    EXPECT_EQ((Lines{L"Item: 0", L"Mask: TCIF_TEXT", L"Text: Good"}), LinesOf(*good));
    EXPECT_EQ((Lines{L"Item: 0", L"Mask: TCIF_TEXT", L"Text: unreadable at " + Widen(address)}), LinesOf(*unreadable));
    EXPECT_EQ((Lines{L"Item: 0", L"Mask: TCIF_TEXT", L"Text: Still here"}), LinesOf(*after));
}

// Every message a tooltip receives is written to the log by number, from the
// hooked process, besides being decoded.
TEST_F(decoder_controls_hooked, TooltipMessagesAreAlsoWrittenToTheLog) {
    std::string pid = Ask("pid");
    HWND tip = WindowFromHex(Ask("mimic tooltips_class32"));
    ASSERT_NE(nullptr, tip);
    Watch(tip);
    EXPECT_EQ("0", Send(tip, TTM_GETTOOLCOUNT, 0, 0));
    EXPECT_EQ("pong", Ask("ping"));
    PumpFor(100);

    // The log line must carry the pid, any thread id and the message number in decimal, with an
    // optional carriage return before the newline.
    std::regex numbered("pid " + pid + " tid \\d+ " + std::to_string(TTM_GETTOOLCOUNT) + "\r?\n");
    std::string log = LogText();
    EXPECT_TRUE(std::regex_search(log, numbered)) << log;
    const CapturedPacket* count = FirstMessage(watcher_.PacketsFor(tip), L"TTM_GETTOOLCOUNT");
    ASSERT_NE(nullptr, count);
    EXPECT_EQ((Lines{L"wParam: 0x00000000", L"lParam: 0x00000000"}), LinesOf(*count));
}

// A list view and a tree view in a watched window of another process: the
// notifications they send their parent arrive decoded by the control's class,
// and a bad pointer in a record is shown as unreadable while the process lives.
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#include "TestSupport.h"
#include "TestWatcher.h"

using namespace testsupport;

namespace {
typedef std::vector<std::wstring> Lines;

// Copies the packet's decoded lines in order, so whole decodings can be compared with ==.
Lines LinesOf(const CapturedPacket& packet) {
    Lines lines;
    for (size_t i = 0; i < packet.LineCount(); ++i) lines.push_back(packet.Line(i));
    return lines;
}

std::wstring Hex8(const wchar_t* prefix, ULONG_PTR value) {
    wchar_t text[64];
    swprintf(text, 64, L"%ls%08x", prefix, static_cast<unsigned>(value));
    return text;
}

class ListNotifyCapture : public ::testing::Test {
protected:
    // Order matters: the watcher runs first, and the target must report ready before it takes
    // commands. Its controls exist only after "controls", which answers with the parent, list and
    // tree handles in hex, separated by spaces.
    void SetUp() override {
        ASSERT_TRUE(watcher_.Start());
        ASSERT_TRUE(target_.Start(JoinPath(ExeDirectory(), L"ListsTarget.exe")));
        ASSERT_EQ("ready", ReadLine());
        std::istringstream handles(Ask("controls"));
        std::string parent, list, tree;
        handles >> parent >> list >> tree;
        parent_ = WindowFromHex(parent);
        list_ = WindowFromHex(list);
        tree_ = WindowFromHex(tree);
        ASSERT_TRUE(IsWindow(parent_) && IsWindow(list_) && IsWindow(tree_));
    }

    void TearDown() override {
        // quit goes only to a target still running, and Wait allows it five seconds before the
        // watcher stops.
        if (target_.Running()) Ask("quit");
        target_.Wait(5000);
        watcher_.Stop();
    }

    // The watcher's window keeps answering while the target works.
    std::string ReadLine() {
        std::string line;
        // Polls the target with no wait while pumping this thread's messages, for at most ten
        // seconds; line is returned as it stands if no line comes in time.
        PumpUntil([&] { return target_.ReadLine(line, 0); }, 10000);
        return line;
    }

    std::string Ask(const std::string& command) {
        target_.WriteLine(command);
        return ReadLine();
    }

    void Watch(HWND window) {
        // The watch request is posted to the window itself. The ping round trip that follows makes
        // the target answer one more command before the test goes on.
        PostMessageW(window, watcher_.addMessage, 0, 0);
        ASSERT_EQ("pong", Ask("ping"));
    }

    // The decoded messages (not return values) of a window with this name.
    std::vector<Lines> Arrived(HWND window, const wchar_t* name) {
        std::vector<Lines> found;
        for (const CapturedPacket* packet : watcher_.PacketsFor(window)) {
            // Return-value packets are skipped, and the name must match whole.
            if (!packet->fields.isReturn && std::wstring(packet->Name()) == name) found.push_back(LinesOf(*packet));
        }
        return found;
    }

    TestWatcher watcher_;
    HelperProcess target_;
    HWND parent_ = nullptr, list_ = nullptr, tree_ = nullptr;
};

bool StartsWith(const Lines& lines, const Lines& start) {
    return lines.size() >= start.size() && std::equal(start.begin(), start.end(), lines.begin());
}
}  // namespace

TEST_F(ListNotifyCapture, NotificationsArriveDecodedByTheClassOfTheirSender) {
    Watch(parent_);
    ASSERT_EQ("ok", Ask("select 1"));
    ASSERT_EQ("ok", Ask("treeselect"));
    PumpFor(100);

    // 101 is the list view's ID in the target, 0x65 in hex. The item goes from no state to focused
    // and selected, so Old State lists nothing.
    const Lines itemChanged = {L"Control ID: 101",
                               Hex8(L"From Hwnd: 0x", reinterpret_cast<ULONG_PTR>(list_)),
                               L"From ID: 0x00000065",
                               L"Code: LVN_ITEMCHANGED",
                               L"Item: 1",
                               L"Subitem: 0",
                               L"Changed: LVIF_STATE",
                               L"New State: LVIS_FOCUSED | LVIS_SELECTED",
                               L"Old State: "};
    std::vector<Lines> notifications = Arrived(parent_, L"WM_NOTIFY");
    ASSERT_FALSE(notifications.empty());
    // Other WM_NOTIFY packets may arrive too, so the expected one is searched for rather than
    // taken by position.
    EXPECT_NE(notifications.end(), std::find(notifications.begin(), notifications.end(), itemChanged));

    // The tree view names the newly selected item by its handle.
    const Lines selChangedStart = {L"Control ID: 102", Hex8(L"From Hwnd: 0x", reinterpret_cast<ULONG_PTR>(tree_)),
                                   L"From ID: 0x00000066", L"Code: TVN_SELCHANGEDW", L"Action: TVC_UNKNOWN",
                                   L"Old item: 0x00000000"};
    auto selChanged = std::find_if(notifications.begin(), notifications.end(),
                                   [&](const Lines& lines) { return StartsWith(lines, selChangedStart); });
    ASSERT_NE(notifications.end(), selChanged);
    // The line after the prefix carries the new item's handle, which varies between runs, so only
    // its form and that it is not null are checked.
    ASSERT_LT(selChangedStart.size(), selChanged->size());
    EXPECT_EQ(0u, (*selChanged)[selChangedStart.size()].find(L"Item: 0x")) << Narrow((*selChanged)[6]);
    EXPECT_NE(L"Item: 0x00000000", (*selChanged)[selChangedStart.size()]);
}

TEST_F(ListNotifyCapture, ARecordPointingNowhereIsShownUnreadableAndTheProcessLives) {
    Watch(list_);
    std::string address = Ask("badtext");
    ASSERT_FALSE(address.empty());
    // The ping answered after badtext shows the target still processes commands after its bad
    // record was decoded.
    EXPECT_EQ("pong", Ask("ping"));
    EXPECT_TRUE(target_.Running());
    PumpFor(100);

    // The address comes back from the target in hex; the decoder shows its low 32 bits as eight
    // digits.
    std::wstring unreadable = Hex8(L"Text: unreadable at 0x", std::stoull(address, nullptr, 16));
    const Lines expected = {L"Item: 0", L"Subitem: 0", L"Mask: LVIF_TEXT", unreadable};
    std::vector<Lines> arrived = Arrived(list_, L"LVM_SETITEMW");
    // Exactly one LVM_SETITEMW is expected on the watched list view.
    ASSERT_EQ(1u, arrived.size());
    EXPECT_EQ(expected, arrived[0]);
}

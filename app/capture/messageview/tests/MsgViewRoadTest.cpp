// The message document fed through the watcher's packet road, as hooked
// processes feed it: records become rows in order, records the watcher cannot
// read become none, and the messages a hooked process had to drop show in the
// document's title.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "MessageViewHarness.h"
#include "PacketRoadWriter.h"
#include "PacketWriter.h"
#include "Settings.h"
#include "TestSupport.h"
#include "Watcher.h"
#include "WatcherMessages.h"

namespace {
std::vector<BYTE> PacketFor(const MessageViewHarness& harness, UINT message, const wchar_t* name) {
    PacketFields fields = harness.Message(message);
    const wchar_t line[] = L"wParam: 0x00000001";
    return BuildCapturedPacket(fields, name, line, sizeof line / sizeof *line, 1);
}
}  // namespace

TEST(msgviewRoad, RecordsBecomeRowsAndLossesShowInTheTitle) {
    Settings::Instance().warnBeforeClearingMessages = false;
    MessageViewHarness harness;
    ASSERT_TRUE(harness.Open());
    OpenedRoad road(WatcherWindow());
    ASSERT_TRUE(road.Writable());
    PacketRoadWriter& writer = road.Writer();

    std::vector<BYTE> first = PacketFor(harness, WM_USER + 1, L"First");
    std::vector<BYTE> second = PacketFor(harness, WM_USER + 2, L"Second");
    const BYTE unknownKind[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(PacketRoadWriter::Outcome::Written,
              writer.Write(road::kPacketRecord, first.data(), static_cast<uint32_t>(first.size()), 0));
    EXPECT_EQ(PacketRoadWriter::Outcome::Written,
              writer.Write(static_cast<road::RecordKind>(9), unknownKind, sizeof unknownKind, 0));
    EXPECT_EQ(PacketRoadWriter::Outcome::Written,
              writer.Write(road::kPacketRecord, second.data(), static_cast<uint32_t>(second.size()), 5));
    ASSERT_TRUE(harness.WaitForRecords(2));

    const GrowableArray<MessageRecord*>& records = harness.Document()->Records();
    ASSERT_EQ(2u, records.GetSize());
    EXPECT_STREQ(L"First", records[0]->name);
    EXPECT_STREQ(L"Second", records[1]->name);
    ASSERT_EQ(1u, records[1]->lines.size());
    EXPECT_STREQ(L"wParam: 0x00000001", records[1]->lines[0]);
    EXPECT_EQ(5u, LostMessages(harness.Target()));
    std::wstring title = harness.Document()->GetTitle().c_str();
    EXPECT_NE(std::wstring::npos, title.find(L" - 5 messages lost")) << title;
}

// Records of one name share it; their lines stay their own.
TEST(msgviewRoad, RecordsShareNamesAndKeepTheirLines) {
    std::vector<BYTE> bytes[2];
    for (int i = 0; i < 2; ++i) {
        PacketFields fields;
        fields.message = WM_SIZE;
        const wchar_t* lines = i ? L"Width: 2\0Height: 3" : L"Width: 1\0Height: 1";
        bytes[i] = BuildCapturedPacket(fields, L"WM_SIZE", lines, 19, 2);
    }
    MessageRecord* a = MessageRecordFromPacket(bytes[0].data(), bytes[0].size());
    MessageRecord* b = MessageRecordFromPacket(bytes[1].data(), bytes[1].size());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name, b->name);
    std::vector<std::wstring> lines;
    for (const wchar_t* line : b->lines) lines.push_back(line);
    EXPECT_EQ((std::vector<std::wstring>{L"Width: 2", L"Height: 3"}), lines);
    EXPECT_STREQ(L"Height: 1", a->lines[1]);
    delete a;
    delete b;
}

// Losses that ride on a window event (a text storm sends the text-changed
// event before its next packet) and losses reported on their own (the window
// went quiet) show in the title with no message after them.
TEST(msgviewRoad, LossesOnEventsAndLossRecordsShowWithoutALaterMessage) {
    Settings::Instance().warnBeforeClearingMessages = false;
    MessageViewHarness harness;
    ASSERT_TRUE(harness.Open());
    OpenedRoad road(WatcherWindow());
    ASSERT_TRUE(road.Writable());
    uint32_t target = static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(harness.Target()));
    road::RoadEvent textChanged = {WN_TEXTCHANGED, target};
    road::RoadLoss loss = {target, 4};
    EXPECT_EQ(PacketRoadWriter::Outcome::Written,
              road.Writer().Write(road::kEventRecord, &textChanged, sizeof textChanged, 3));
    EXPECT_EQ(PacketRoadWriter::Outcome::Written, road.Writer().Write(road::kLossRecord, &loss, sizeof loss, 0));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return LostMessages(harness.Target()) == 7; }, 10000));
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            return std::wstring(harness.Document()->GetTitle().c_str()).find(L" - 7 messages lost") !=
                   std::wstring::npos;
        },
        10000))
        << harness.Document()->GetTitle().c_str();
    EXPECT_EQ(0u, harness.Document()->Records().GetSize());
}

// Packets of an earlier watch of the window (sent before it was removed,
// taken after a new watch began) carry that watch's tag and are not filed;
// the current watch's packets are.
TEST(msgviewRoad, PacketsOfAnEarlierWatchOfTheWindowAreNotFiled) {
    Settings::Instance().warnBeforeClearingMessages = false;
    MessageViewHarness harness;
    ASSERT_TRUE(harness.Open());
    // The window watched anew, as when its view is closed and opened again:
    // the last add message carries the new watch's tag (the first watch's
    // may still wait in the queue).
    RemoveWatch(harness.Target());
    AddWatch(harness.Target());
    uint32_t tag = 0;
    for (MSG add; PeekMessageW(&add, harness.Target(), AddWatchMessage(), AddWatchMessage(), PM_REMOVE);)
        tag = static_cast<uint32_t>(add.wParam);
    ASSERT_NE(0u, tag);
    OpenedRoad road(WatcherWindow());
    ASSERT_TRUE(road.Writable());
    struct Case {
        uint32_t tag;
        const wchar_t* name;
    } cases[] = {{tag == 1 ? 2u : tag - 1, L"Earlier"}, {tag, L"Current"}, {0, L"Untagged"}};
    for (const Case& c : cases) {
        PacketFields fields = harness.Message(WM_USER + 3);
        fields.watchTag = c.tag;
        std::vector<BYTE> packet = BuildCapturedPacket(fields, c.name, nullptr, 0, 0);
        EXPECT_EQ(PacketRoadWriter::Outcome::Written,
                  road.Writer().Write(road::kPacketRecord, packet.data(), static_cast<uint32_t>(packet.size()), 0));
    }
    ASSERT_TRUE(harness.WaitForRecords(2));
    testsupport::PumpFor(200);
    const GrowableArray<MessageRecord*>& records = harness.Document()->Records();
    ASSERT_EQ(2u, records.GetSize());
    EXPECT_STREQ(L"Current", records[0]->name);
    EXPECT_STREQ(L"Untagged", records[1]->name);
}

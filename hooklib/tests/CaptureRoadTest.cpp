// The packet road between real processes: bursts from several hooked
// processes at once, a writer that dies in mid-record, noise written into the
// road by another process, and a watcher killed while its targets write.
#include <memory>
#include <regex>
#include "CaptureSession.h"

using namespace testsupport;

namespace {
constexpr UINT kBurstMessage = WM_USER + 50;

std::string Hex(unsigned value) {
    char text[16];
    snprintf(text, sizeof text, "%x", value);
    return text;
}

std::string RoadOf(const TestWatcher& watcher) {
    return std::to_string(GetCurrentProcessId()) + " " + HexOf(watcher.Window());
}

// A CaptureTarget of its own, run from the build folder.
std::unique_ptr<HelperProcess> StartTarget() {
    auto target = std::make_unique<HelperProcess>();
    std::string line;
    if (!target->Start(JoinPath(ExeDirectory(), L"CaptureTarget.exe")) || !target->ReadLine(line, 10000) ||
        line != "ready")
        return nullptr;
    return target;
}

// The message packets of a burst, in arrival order, must count 0, 1, 2...
// each followed by its return value; a gap is allowed only for lost records.
void ExpectInOrder(const std::vector<const CapturedPacket*>& packets, size_t count, size_t lost) {
    size_t next = 0, gaps = 0;
    bool awaitingReturn = false;
    for (const CapturedPacket* packet : packets) {
        if (packet->fields.message != kBurstMessage) continue;
        size_t index = packet->fields.wParam;
        if (packet->fields.isReturn) {
            ASSERT_TRUE(awaitingReturn || lost) << "return of " << index << " twice or before its message";
            awaitingReturn = false;
            continue;
        }
        ASSERT_GE(index, next) << "message " << index << " again or out of order";
        gaps += index - next;
        next = index + 1;
        awaitingReturn = true;
    }
    gaps += count - next;
    EXPECT_LE(gaps, lost);
}
}  // namespace

TEST(CaptureRoad, BurstsOfFourProcessesArriveOnceInOrder) {
    constexpr int kTargets = 4;
    constexpr size_t kEach = 25000;
    TestWatcher watcher;
    watcher.countedMessage = kBurstMessage;
    ASSERT_TRUE(watcher.Start());
    ASSERT_TRUE(watcher.RoadOpen());
    std::unique_ptr<HelperProcess> targets[kTargets];
    HWND windows[kTargets];
    for (int i = 0; i < kTargets; ++i) {
        targets[i] = StartTarget();
        ASSERT_NE(nullptr, targets[i]);
        windows[i] = WindowFromHex(targets[i]->Ask("create Burst" + std::to_string(i)));
        PostMessageW(windows[i], watcher.addMessage, 0, 0);
        targets[i]->WriteLine("ping");
        std::string line;
        ASSERT_TRUE(PumpUntil([&] { return targets[i]->ReadLine(line, 0); }, 10000));
    }
    for (int i = 0; i < kTargets; ++i)
        targets[i]->WriteLine("burst " + HexOf(windows[i]) + " " + Hex(kBurstMessage) + " " +
                              std::to_string(kEach));
    for (int i = 0; i < kTargets; ++i) {
        std::string line;
        ASSERT_TRUE(PumpUntil([&] { return targets[i]->ReadLine(line, 0); }, 240000)) << i;
        EXPECT_EQ(std::to_string(kEach), line);
    }
    PumpUntil([&] { return watcher.packetCount + 2 * watcher.lostReported >= 2 * kEach * kTargets; }, 60000);
    watcher.Drain();
    EXPECT_EQ(0, watcher.RoadLost());  // the default ring holds such a burst
    for (int i = 0; i < kTargets; ++i) {
        std::vector<const CapturedPacket*> packets = watcher.PacketsFor(windows[i]);
        EXPECT_EQ(2 * kEach, packets.size()) << i;
        ExpectInOrder(packets, kEach, static_cast<size_t>(watcher.RoadLost()));
        EXPECT_EQ("bye", targets[i]->Ask("quit"));
    }
}

TEST_F(CaptureSession, WriterKilledInMidRecordDoesNotHoldTheRoadUp) {
    HWND window = CreateTargetWindow("AfterDeath");
    Watch(window);
    std::unique_ptr<HelperProcess> dying = StartTarget();
    ASSERT_NE(nullptr, dying);
    ASSERT_EQ("reserved", dying->Ask("road-reserve " + RoadOf(watcher_)));
    dying->Kill();
    ASSERT_TRUE(dying->Wait(5000));

    DWORD start = GetTickCount();
    EXPECT_EQ("0", Send(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(11, 22)));
    ASSERT_TRUE(PumpUntil([&] { return !watcher_.PacketsFor(window).empty(); }, 10000));
    EXPECT_LT(GetTickCount() - start, PacketRoadReader::kStallLimitMs);  // the dead writer is seen at once
    const CapturedPacket& sized = *watcher_.PacketsFor(window).front();
    EXPECT_STREQ(L"WM_SIZE", sized.Name());
    EXPECT_EQ(MAKELPARAM(11, 22), sized.fields.lParam);
    EXPECT_EQ(1, watcher_.RoadLost());  // the dead writer's record, given up
}

TEST_F(CaptureSession, NoiseWrittenIntoTheRoadByAnotherProcessNeverBecomesAPacket) {
    HWND window = CreateTargetWindow("Noisy");
    Watch(window);
    watcher_.PacketsFor(window);
    size_t before = watcher_.packets.size();
    std::unique_ptr<HelperProcess> hostile = StartTarget();
    ASSERT_NE(nullptr, hostile);
    for (unsigned seed : {1u, 77u, 4242u}) {
        ASSERT_EQ("ok", hostile->Ask("road-garbage " + RoadOf(watcher_) + " " + std::to_string(seed)));
        EXPECT_EQ("0", Send(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(seed, 5)));
        ASSERT_TRUE(PumpUntil(
            [&] {
                std::vector<const CapturedPacket*> packets = watcher_.PacketsFor(window);
                return !packets.empty() && packets.back()->fields.isReturn &&
                       packets.back()->fields.lParam == MAKELPARAM(seed, 5);
            },
            10000))
            << seed;
    }
    for (size_t i = before; i < watcher_.packets.size(); ++i) {
        EXPECT_EQ(window, watcher_.packets[i].fields.window);
        EXPECT_STREQ(L"WM_SIZE", watcher_.packets[i].Name());
    }
    EXPECT_EQ("pong", Ask("ping"));
    EXPECT_EQ("bye", hostile->Ask("quit"));
}

TEST(CaptureRoad, WatcherKilledWhileTargetsWriteThenANewOneCaptures) {
    std::wstring folder = MakeTempFolder(L"roadkill");
    CaptureSession::OpenLog(JoinPath(folder, L"capture.log"));
    std::unique_ptr<HelperProcess> target = StartTarget();
    ASSERT_NE(nullptr, target);
    HWND window = WindowFromHex(target->Ask("create Orphaned"));

    HelperProcess first;
    std::string line;
    ASSERT_TRUE(first.Start(JoinPath(ExeDirectory(), L"CaptureWatcher.exe")));
    ASSERT_TRUE(first.ReadLine(line, 10000));
    EXPECT_EQ("ok", first.Ask("watch " + HexOf(window)));
    EXPECT_EQ("pong", target->Ask("ping"));
    // The watcher dies while the target writes: the road fills, and the
    // target drops what does not fit instead of waiting.
    target->WriteLine("burst " + HexOf(window) + " " + Hex(WM_SIZE) + " 3000");
    first.Kill();
    ASSERT_TRUE(target->ReadLine(line, 60000));
    EXPECT_EQ("3000", line);

    HelperProcess second;
    ASSERT_TRUE(second.Start(JoinPath(ExeDirectory(), L"CaptureWatcher.exe")));
    ASSERT_TRUE(second.ReadLine(line, 10000));
    EXPECT_EQ("ok", second.Ask("watch " + HexOf(window)));
    EXPECT_EQ("pong", target->Ask("ping"));
    EXPECT_EQ("0", target->Ask("send " + HexOf(window) + " 5 0 300030"));
    DWORD start = GetTickCount();
    unsigned long packets = 0;
    while (packets < 2 && GetTickCount() - start < 10000) packets = std::stoul("0" + second.Ask("packets"));
    EXPECT_GE(packets, 2ul);
    EXPECT_EQ("bye", target->Ask("quit"));
    EXPECT_TRUE(target->Wait(5000));
    EXPECT_EQ(0u, target->ExitCode());
    second.Kill();
    DeleteFolderTree(folder);
}

// With a class watch table, a new window is asked about only when its class
// is listed (in any case); every window still reports its creation.
TEST_F(CaptureSession, CreationQuestionOnlyForWatchedClasses) {
    watcher_.Stop();
    TestWatcher listing;
    listing.useClassTable = true;
    ASSERT_TRUE(listing.Start());
    HWND unlisted = CreateTargetWindow("Unlisted", true);
    listing.PublishClasses({L"Elsewhere", L"capturetargetwindow"});
    HWND listed = CreateTargetWindow("Listed", true);
    EXPECT_EQ("pong", Ask("ping"));
    EXPECT_EQ((std::vector<UINT>{WN_WINDOWCREATED}), listing.NotificationsFor(unlisted));
    EXPECT_EQ((std::vector<UINT>{WN_WINDOWCREATING, WN_WINDOWCREATED}), listing.NotificationsFor(listed));
}

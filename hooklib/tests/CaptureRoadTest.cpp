// The packet road between real processes: bursts from several hooked
// processes at once, a writer that dies in mid-record or stops in it past the
// stall limit, noise and damaged positions written into the road by another
// process, a process that makes the road's name first, and a watcher killed
// while its targets write.
#include <memory>
#include <aclapi.h>
#include <regex>
#include "PacketRoadWriter.h"
#include "WatcherKey.h"
#include "CaptureSession.h"

using namespace testsupport;

namespace {
constexpr UINT kBurstMessage = WM_USER + 50;

std::string Hex(unsigned value) {
    char text[16];
    snprintf(text, sizeof text, "%x", value);
    return text;
}

std::string RoadOf(const TestWatcher& watcher) { return HexOf(watcher.Window()); }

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
        targets[i]->WriteLine("burst-count " + HexOf(windows[i]) + " " + Hex(kBurstMessage) + " " +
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
        ASSERT_TRUE(ReturnArrives(window, MAKELPARAM(seed, 5)))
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
    target->WriteLine("burst-count " + HexOf(window) + " " + Hex(WM_SIZE) + " 3000");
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

// Another process sets the road's positions 8 bytes short of a lap while the
// watched program writes: a record header there would run past the ring's
// end into whatever follows. The program never writes outside the ring (the
// guard page after it stays clean), keeps running, and capture comes back.
TEST_F(CaptureSession, PositionsSetOffTheBoundaryNeverMakeTheWatchedProgramWriteOutsideTheRing) {
    HWND window = CreateTargetWindow("Misaligned");
    Watch(window);
    std::unique_ptr<HelperProcess> hostile = StartTarget();
    ASSERT_NE(nullptr, hostile);
    hostile->WriteLine("road-misalign " + RoadOf(watcher_) + " 100");
    target_.WriteLine("burst-count " + HexOf(window) + " " + Hex(WM_SIZE) + " 3000");
    std::string line;
    ASSERT_TRUE(PumpUntil([&] { return hostile->ReadLine(line, 0); }, 60000));
    EXPECT_EQ("ok", line);
    EXPECT_EQ("3000", ReadLine(60000));
    const BYTE* guard = static_cast<const BYTE*>(watcher_.Road().View()) + road::kHeaderBytes + road::kCapacity;
    EXPECT_EQ(guard + road::kGuardBytes, std::find_if(guard, guard + road::kGuardBytes, [](BYTE b) { return b != 0; }));
    EXPECT_EQ(std::string::npos, LogText().find("written past the ring's end")) << LogText();
    EXPECT_GT(watcher_.RoadLost(), 0);  // the damage cost records, counted

    EXPECT_EQ("0", Send(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(77, 88)));
    ASSERT_TRUE(ReturnArrives(window, MAKELPARAM(77, 88)));
    EXPECT_EQ("bye", hostile->Ask("quit"));
}

// A writer that stops in mid-record (a debugger's break in the program) past
// the stall limit: the reader gives the record up and goes on; when the
// writer finishes at last, its record stays dropped and capture is unharmed.
TEST_F(CaptureSession, WriterStoppedPastTheStallLimitFinishesLateWithoutHarm) {
    HWND window = CreateTargetWindow("Late");
    Watch(window);
    std::unique_ptr<HelperProcess> frozen = StartTarget();
    ASSERT_NE(nullptr, frozen);
    DWORD start = GetTickCount();
    std::string jammed = frozen->Ask("road-jam " + RoadOf(watcher_));
    ASSERT_EQ(0u, jammed.find("jammed ")) << jammed;
    LONG lostBefore = watcher_.RoadLost();
    EXPECT_EQ("0", Send(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(1, 2)));  // the road is full: dropped
    ASSERT_TRUE(PumpUntil([&] { return watcher_.Road().GivenUp() > 0 && !watcher_.Road().HasRecords(); }, 10000));
    EXPECT_GE(GetTickCount() - start, PacketRoadReader::kStallLimitMs - 50);
    EXPECT_EQ("dropped", frozen->Ask("road-finish"));
    EXPECT_EQ("0", Send(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(3, 4)));
    ASSERT_TRUE(ReturnArrives(window, MAKELPARAM(3, 4)));
    for (const CapturedPacket* packet : watcher_.PacketsFor(window)) {
        EXPECT_STREQ(L"WM_SIZE", packet->Name());
        EXPECT_NE(MAKELPARAM(1, 2), packet->fields.lParam);  // dropped while full, never half-read
    }
    // The unfinished record, its late finish, and the two records the full road refused.
    EXPECT_GE(watcher_.RoadLost() - lostBefore, 4);
    EXPECT_GE(watcher_.lostReported, 2u);  // the window's two lost packets, reported with its next one
    EXPECT_EQ("bye", frozen->Ask("quit"));
}

// The road's objects admit the user's own processes only, a writer attaches
// only to the road of the key its watcher published, and a name that another
// process made first is never used: the watcher then has no road, and
// captured messages go to its window.
TEST(CaptureRoad, AnotherProcessCannotPutARoadInTheWatchersPlace) {
    PacketRoadReader reader;
    HWND fakeWatcher = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x7F0A0));
    const uint64_t key = 0x1234567890ABCDEFull;
    ASSERT_TRUE(reader.Create(fakeWatcher, key));
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, GetSecurityInfo(reader.Mapping(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, &owner,
                                             nullptr, &dacl, nullptr, &descriptor));
    ASSERT_NE(nullptr, dacl);
    ASSERT_EQ(1u, dacl->AceCount);
    ACCESS_ALLOWED_ACE* ace = nullptr;
    ASSERT_TRUE(GetAce(dacl, 0, reinterpret_cast<void**>(&ace)));
    EXPECT_EQ(ACCESS_ALLOWED_ACE_TYPE, ace->Header.AceType);
    HANDLE token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
    BYTE user[256];
    DWORD size = 0;
    ASSERT_TRUE(GetTokenInformation(token, TokenUser, user, sizeof user, &size));
    CloseHandle(token);
    EXPECT_TRUE(EqualSid(reinterpret_cast<TOKEN_USER*>(user)->User.Sid, &ace->SidStart));
    LocalFree(descriptor);

    PacketRoadWriter writer;
    EXPECT_FALSE(writer.Attach(reader.View(), nullptr, key + 1));  // not this key's road
    EXPECT_TRUE(writer.Attach(reader.View(), nullptr, key));
    // A window that published no key has no road to open.
    HWND plain = CreateWindowExW(0, L"Message", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, plain);
    EXPECT_FALSE(OpenedRoad(plain).Writable());
    DestroyWindow(plain);
    reader.Close();

    std::unique_ptr<HelperProcess> squatter = StartTarget();
    ASSERT_NE(nullptr, squatter);
    wchar_t name[96];
    road::MappingName(GetCurrentProcessId(), 0x7F0A0, key, name, 96);
    ASSERT_EQ("ok", squatter->Ask("squat " + Narrow(name)));
    EXPECT_FALSE(reader.Create(fakeWatcher, key));
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ("bye", squatter->Ask("quit"));
}

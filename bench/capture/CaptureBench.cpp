// How much capture costs a hooked program. Two processes: this one is the
// watcher (it counts packets), CaptureTarget sends WM_SIZE to its own window
// as fast as it can for a fixed time. Cases, all in one run:
//   (a)  no hooks
//   (b0) a null hook library whose four procedures only pass the call on
//   (b)  our hook library, the window not watched
//   (c)  our hook library, the window watched, packets by the shared-memory
//        road, every packet counted here
//   (c-old) the same with packets sent as WM_COPYDATA (no road)
//   (d)  no hooks; the target sends the two packets of one captured message
//        straight to this watcher: the floor for capture
// and the hook's own cost per watched message: the target times each send of
// a message mix to its window, once under the null hook library and once
// watched under ours; the difference is what our hooks did for the message
// (decode, packet, road write, wake). Where that goes is measured here, in
// this process, with the same code the library runs, against the decode floor.
#include <algorithm>
#include <cstdio>
#include <vector>
#include <string>
#include "../BenchClock.h"
#include "../DecodeFloor.h"
#include "CMessageDecoder.h"
#include "DecodedPacketFields.h"
#include "PacketRoadReader.h"
#include "PacketRoadWriter.h"
#include "PacketWriter.h"
#include "TestSupport.h"
#include "TestWatcher.h"
#include "WatcherKey.h"

using namespace testsupport;

namespace {
constexpr DWORD kCaseMs = 1000;
constexpr int kRounds = 7;
// Sends timed one by one per case and round.
constexpr unsigned kTimedSends = 3000;
// The mix the hook cost is taken over: messages whose default handling asks
// nothing of the system, with the parameters the target gives them.
const UINT kHookCostMix[] = {WM_SIZE, WM_MOVE, WM_MOUSEMOVE, WM_KEYDOWN, WM_CHAR, WM_USER + 7};
constexpr WPARAM kMixWParam = 0;
constexpr LPARAM kMixLParam = MAKELPARAM(640, 480);

class Target {
public:
    bool Start() {
        if (!process_.Start(JoinPath(ExeDirectory(), L"CaptureTarget.exe"))) return false;
        return ReadLine() == "ready";
    }
    // Keeps this thread's windows answering while the target works.
    std::string Ask(const std::string& command) {
        process_.WriteLine(command);
        return ReadLine();
    }
    void Quit() {
        Ask("quit");
        process_.Wait(5000);
    }

private:
    std::string ReadLine() {
        std::string line;
        PumpUntil([&] { return process_.ReadLine(line, 0); }, kCaseMs + 30000);
        return line;
    }
    HelperProcess process_;
};

double PerSecond(unsigned long long count) { return count * 1000.0 / kCaseMs; }

unsigned long long Spin(Target& target, HWND window) {
    return std::stoull("0" + target.Ask("spin " + HexOf(window) + " 5 " + std::to_string(kCaseMs)));
}

struct SendTimes {
    long long p50 = 0, p99 = 0;
};

SendTimes TimeSends(Target& target, HWND window) {
    std::string command = "send-times " + HexOf(window) + " " + std::to_string(kTimedSends);
    char hex[16];
    for (UINT message : kHookCostMix) {
        snprintf(hex, sizeof hex, " %x", message);
        command += hex;
    }
    SendTimes times;
    sscanf(target.Ask(command).c_str(), "%lld %lld", &times.p50, &times.p99);
    return times;
}

typedef BOOL (*InstallNullHooksFn)(HINSTANCE);
typedef void (*RemoveNullHooksFn)();

unsigned long long SpinWithNullHooks(Target& target, HWND window, SendTimes& times) {
    HMODULE library = LoadLibraryW(L"NullHook.dll");
    auto install = reinterpret_cast<InstallNullHooksFn>(GetProcAddress(library, "InstallNullHooks"));
    auto remove = reinterpret_cast<RemoveNullHooksFn>(GetProcAddress(library, "RemoveNullHooks"));
    if (!install || !remove || !install(library)) {
        printf("The null hook library could not be installed\n");
        return 0;
    }
    BroadcastNull();
    unsigned long long handled = Spin(target, window);
    times = TimeSends(target, window);
    remove();
    FreeLibrary(library);
    BroadcastNull();
    return handled;
}

// Waits until no packet has arrived for a while.
void DrainPackets(TestWatcher& watcher) {
    size_t seen = watcher.packetCount;
    for (;;) {
        PumpFor(300);
        watcher.Drain();
        if (watcher.packetCount == seen) return;
        seen = watcher.packetCount;
    }
}

struct Round {
    unsigned long long plain, nullHooked, unwatched, watched, watchedOld, floorRounds;
    long long lost, lostOld, floorLost;
    SendTimes bare, hooked;  // sends under the null hook library, and watched under ours
};

// (b), (c), (c-old): our library installed, the window first unwatched, then
// watched; by the road, or by WM_COPYDATA when the watcher makes no road.
void SpinWithOurLibrary(Target& target, HWND window, bool road, Round& round) {
    TestWatcher watcher;
    watcher.keepPackets = false;
    watcher.countedMessage = WM_SIZE;
    watcher.useRoad = road;
    if (!watcher.Start()) {
        printf("The hook library could not be started\n");
        return;
    }
    if (road && !watcher.RoadOpen()) printf("The packet road could not be made\n");
    if (road) round.unwatched = Spin(target, window);
    PostMessageW(window, watcher.addMessage, 0, 0);
    target.Ask("ping");
    DrainPackets(watcher);
    watcher.packetCount = 0;
    unsigned long long watched = Spin(target, window);
    DrainPackets(watcher);
    long long lost = static_cast<long long>(2 * watched) - static_cast<long long>(watcher.packetCount);
    if (road) {
        // Every message of the mix is counted, so the watcher keeps count of all.
        watcher.countedMessage = 0;
        round.hooked = TimeSends(target, window);
        DrainPackets(watcher);
    }
    (road ? round.watched : round.watchedOld) = watched;
    (road ? round.lost : round.lostOld) = lost;
    DWORD_PTR reply;
    SendMessageTimeoutW(window, watcher.removeMessage, 0, 0, SMTO_ABORTIFHUNG, 1000, &reply);
}

// (d): the same two packets per round, straight to a watcher, no hooks.
void SendPacketsWithoutHooks(Target& target, Round& round) {
    TestWatcher floor;
    floor.keepPackets = false;
    floor.Start(false);
    round.floorRounds = std::stoull("0" + target.Ask("copydata " + HexOf(floor.Window()) + " " +
                                                     std::to_string(kCaseMs)));
    DrainPackets(floor);
    round.floorLost = static_cast<long long>(2 * round.floorRounds) - static_cast<long long>(floor.packetCount);
}

unsigned long long Median(std::vector<unsigned long long> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Field>
unsigned long long MedianOf(const std::vector<Round>& rounds, Field field) {
    std::vector<unsigned long long> values;
    for (const Round& round : rounds) values.push_back(round.*field);
    return Median(values);
}

// The ratio of two cases measured one right after the other in each round,
// the median over the rounds: the load of a shared machine changes slowly
// compared with one round, so neighbours are compared under the same load.
template <typename Field>
double MedianRatio(const std::vector<Round>& rounds, Field top, Field bottom) {
    std::vector<double> ratios;
    for (const Round& round : rounds) ratios.push_back(round.*bottom ? double(round.*top) / round.*bottom : 0.0);
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}
long long MedianOfTimes(const std::vector<Round>& rounds, long long (*field)(const Round&)) {
    std::vector<long long> values;
    for (const Round& round : rounds) values.push_back(field(round));
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Where the hook's time per watched message goes (a message and its return
// value, two packets), measured in this process with the library's own code
// on a window of this process: nanoseconds per watched message.
struct Breakdown {
    double floor = 0, decode = 0, packet = 0, roadWrite = 0, wake = 0;
};

std::vector<BYTE> PacketOf(const DecodedMessage& decoded, bool isReturn) {
    PacketFields fields = PacketFieldsOf(decoded, 0, isReturn);
    return BuildCapturedPacket(fields, decoded.Name(), decoded.LineUnits(), decoded.LineUnitCount(),
                               decoded.LineCount());
}

Breakdown MeasureBreakdown() {
    Breakdown cost;
    HWND window = MakePlainWindow(L"CaptureBenchWindow");
    CMessageDecoder decoder;
    const size_t kinds = sizeof kHookCostMix / sizeof *kHookCostMix;
    size_t next = 0;
    auto nextMessage = [&] { return kHookCostMix[next++ % kinds]; };
    cost.floor = DecodeFloorNs(window);
    cost.decode = MedianNs([&] {
        UINT message = nextMessage();
        DecodedMessage in(kMixWParam, kMixLParam, window, message, false);
        decoder.Decode(in);
        DecodedMessage out(kMixWParam, kMixLParam, window, message, false);
        decoder.DecodeReturnValue(out, 0);
    });
    // The packets of each kind, decoded once.
    std::vector<std::vector<BYTE>> packets;
    for (UINT message : kHookCostMix) {
        DecodedMessage in(kMixWParam, kMixLParam, window, message, false);
        decoder.Decode(in);
        DecodedMessage out(kMixWParam, kMixLParam, window, message, false);
        decoder.DecodeReturnValue(out, 0);
        packets.push_back(PacketOf(in, false));
        packets.push_back(PacketOf(out, true));
    }
    cost.packet = MedianNs([&] {
        UINT message = nextMessage();
        DecodedMessage decoded(kMixWParam, kMixLParam, window, message, false);
        decoder.Decode(decoded);
        PacketOf(decoded, false);
        PacketOf(decoded, true);
    }) - cost.decode / 2;
    // A road of this process, drained now and then, as the watcher drains it.
    PacketRoadReader reader;
    uint64_t key = road::NewWatcherKey();
    PacketRoadWriter writer;
    if (!reader.Create(window, key) || !writer.Attach(reader.View(), reader.Event(), key)) {
        printf("The packet road for the breakdown could not be made\n");
        DestroyWindow(window);
        return cost;
    }
    auto drain = [&] { reader.Drain([](const road::RecordHeader&, const BYTE*, uint32_t) {}); };
    size_t written = 0;
    auto writeTwo = [&] {
        for (int i = 0; i < 2; ++i) {
            const std::vector<BYTE>& packet = packets[written++ % packets.size()];
            writer.Write(road::kPacketRecord, packet.data(), static_cast<uint32_t>(packet.size()), 0);
        }
        if (written % 2000 == 0) drain();
    };
    cost.roadWrite = MedianNs(writeTwo);
    // A writer that finds the reader asleep sets its event; one that finds it
    // draining reads a flag only.
    cost.wake = MedianNs([&] { SetEvent(reader.Event()); });
    drain();
    reader.Close();
    DestroyWindow(window);
    return cost;
}
}  // namespace

// The cases run in turn, round after round, so that the load of a shared
// machine falls on all of them alike; each figure is the median of its rounds.
int wmain() {
    Target target;
    if (!target.Start()) {
        printf("CaptureTarget did not start\n");
        return 1;
    }
    HWND window = WindowFromHex(target.Ask("create Bench"));
    std::vector<Round> rounds(kRounds);
    long long lost = 0, lostOld = 0, floorLost = 0;
    for (Round& round : rounds) {
        round = Round{};
        round.plain = Spin(target, window);
        round.nullHooked = SpinWithNullHooks(target, window, round.bare);
        SpinWithOurLibrary(target, window, true, round);
        SpinWithOurLibrary(target, window, false, round);
        SendPacketsWithoutHooks(target, round);
        lost += round.lost;
        lostOld += round.lostOld;
        floorLost += round.floorLost;
    }
    target.Quit();

    double a = PerSecond(MedianOf(rounds, &Round::plain)), b0 = PerSecond(MedianOf(rounds, &Round::nullHooked));
    double b = PerSecond(MedianOf(rounds, &Round::unwatched)), c = PerSecond(MedianOf(rounds, &Round::watched));
    double cOld = PerSecond(MedianOf(rounds, &Round::watchedOld));
    double d = PerSecond(MedianOf(rounds, &Round::floorRounds));
    printf("Messages per second handled by the target's window procedure (median of %d rounds of %lu ms)\n",
           kRounds, kCaseMs);
    printf("  (a)  no hooks:                        %12.0f\n", a);
    printf("  (b0) null hook library:               %12.0f\n", b0);
    printf("  (b)  our library, window not watched: %12.0f\n", b);
    printf("  (c)  our library, watched, road:      %12.0f\n", c);
    printf("  (c-old) watched, WM_COPYDATA:         %12.0f\n", cOld);
    printf("  (d)  two packets per round, no hooks: %12.0f\n", d);
    printf("b/b0 = %.3f (target at least 0.9; median of the ratios of each round: %.3f)\n", b0 > 0 ? b / b0 : 0.0,
           MedianRatio(rounds, &Round::unwatched, &Round::nullHooked));
    printf("c/d  = %.3f (target at least 0.8; median of the ratios of each round: %.3f)\n", d > 0 ? c / d : 0.0,
           MedianRatio(rounds, &Round::watched, &Round::floorRounds));
    printf("packets lost in (c): %lld (target 0); in (c-old): %lld; in (d): %lld\n", lost, lostOld, floorLost);
    double ratio = MedianRatio(rounds, &Round::watched, &Round::nullHooked);
    printf("c/c-old = %.3f (median of the ratios of each round: %.3f)\n", cOld > 0 ? c / cOld : 0.0,
           MedianRatio(rounds, &Round::watched, &Round::watchedOld));
    Breakdown cost = MeasureBreakdown();
    long long bareP50 = MedianOfTimes(rounds, [](const Round& r) { return r.bare.p50; });
    long long bareP99 = MedianOfTimes(rounds, [](const Round& r) { return r.bare.p99; });
    long long hookedP50 = MedianOfTimes(rounds, [](const Round& r) { return r.hooked.p50; });
    long long hookedP99 = MedianOfTimes(rounds, [](const Round& r) { return r.hooked.p99; });
    printf("Sends of a %zu-kind mix timed one by one in the target (%u per case and round, medians of the rounds):\n",
           sizeof kHookCostMix / sizeof *kHookCostMix, kTimedSends);
    printf("  null hook library:      p50 %8lld ns, p99 %8lld ns\n", bareP50, bareP99);
    printf("  watched, our library:   p50 %8lld ns, p99 %8lld ns\n", hookedP50, hookedP99);
    printf("capture hook breakdown per watched message, in process: decode %.0f ns, packet building %.0f ns, "
           "road write %.0f ns, waking the reader %.0f ns when it sleeps (a flag read while it drains); "
           "decode floor %.0f ns\n",
           cost.decode, cost.packet, cost.roadWrite, cost.wake, cost.floor);
    long long hookP50 = hookedP50 - bareP50, hookP99 = hookedP99 - bareP99;
    printf("capture hook cost / decode floor: p50 %.1f (target at most 1.5), p99 %.1f (target at most 10)\n",
           cost.floor > 0 ? hookP50 / cost.floor : 0.0, cost.floor > 0 ? hookP99 / cost.floor : 0.0);
    printf("capture hook cost: p50 %lld ns, p99 %lld ns per watched message\n", hookP50, hookP99);
    printf("capture c/b0 = %.3f lost %lld\n", ratio, lost);
    return 0;
}

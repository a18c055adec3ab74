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
#include <algorithm>
#include <cstdio>
#include <vector>
#include <string>
#include "TestSupport.h"
#include "TestWatcher.h"

using namespace testsupport;

namespace {
constexpr DWORD kCaseMs = 1000;
constexpr int kRounds = 7;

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

typedef BOOL (*InstallNullHooksFn)(HINSTANCE);
typedef void (*RemoveNullHooksFn)();

unsigned long long SpinWithNullHooks(Target& target, HWND window) {
    HMODULE library = LoadLibraryW(L"NullHook.dll");
    auto install = reinterpret_cast<InstallNullHooksFn>(GetProcAddress(library, "InstallNullHooks"));
    auto remove = reinterpret_cast<RemoveNullHooksFn>(GetProcAddress(library, "RemoveNullHooks"));
    if (!install || !remove || !install(library)) {
        printf("The null hook library could not be installed\n");
        return 0;
    }
    BroadcastNull();
    unsigned long long handled = Spin(target, window);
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
        round.nullHooked = SpinWithNullHooks(target, window);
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
    printf("capture c/b0 = %.3f lost %lld\n", ratio, lost);
    return 0;
}

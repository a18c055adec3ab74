// decoder_bench: decodes 1,000,000 messages and their 1,000,000 return values
// the way the hook library does on a hooked thread (class lookup, table row,
// handler lines), for a mix like a busy window's: mouse and hit-test traffic,
// painting, position records, texts, keys, timers, control messages of a
// button and a list view, and private and registered messages. Prints
// nanoseconds per message and per return value.
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
#include "../BenchClock.h"
#include "../DecodeFloor.h"
#include "CMessageDecoder.h"

namespace {
const int kMessages = 1000000;

double NowNs() { return 1e6 * NowMs(); }

struct Sample {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
    int weight;  // how often it comes in the mix
};

// The kinds whose decoding reads memory through a parameter or asks the
// system for a name: the costly ones.
bool IsWatchedKind(const Sample& s, UINT registered) {
    return s.message == WM_WINDOWPOSCHANGED || s.message == WM_GETMINMAXINFO || s.message == WM_SETTEXT ||
           s.message == registered;
}

struct KindCost {
    std::wstring name;
    double ns;
};

}  // namespace

int wmain() {
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);
    HWND plain = MakePlainWindow(L"DecoderBenchWindow");
    HWND button = CreateWindowExW(0, L"Button", L"OK", WS_CHILD, 0, 0, 80, 24, plain, nullptr, nullptr, nullptr);
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD, 0, 30, 200, 100, plain, nullptr, nullptr, nullptr);
    if (!plain || !button || !list) {
        std::fprintf(stderr, "decoder_bench: cannot create the windows\n");
        return 1;
    }

    static WINDOWPOS position = {plain, HWND_TOP, 10, 20, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE};
    static MINMAXINFO minMax = {{0, 0}, {800, 600}, {0, 0}, {100, 100}, {1024, 768}};
    static wchar_t text[64] = L"Window text of a usual length";
    static RECT rect = {1, 2, 300, 200};
    UINT registered = RegisterWindowMessageW(L"DecoderBench-Registered");

    const Sample mix[] = {
        {plain, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(120, 80), 0, 20},
        {plain, WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), 1, 15},
        {plain, WM_NCHITTEST, 0, MAKELPARAM(120, 80), HTCLIENT, 15},
        {plain, WM_PAINT, 0, 0, 0, 5},
        {plain, WM_ERASEBKGND, 0x1234, 0, 1, 5},
        {plain, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position), 0, 4},
        {plain, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position), 0, 4},
        {plain, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&minMax), 0, 2},
        {plain, WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200), 0, 3},
        {plain, WM_MOVE, 0, MAKELPARAM(10, 20), 0, 3},
        {plain, WM_MOVING, 0, reinterpret_cast<LPARAM>(&rect), 1, 2},
        {plain, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), 1, 2},
        {plain, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text), 29, 2},
        {plain, WM_KEYDOWN, 'A', 0x001e0001, 0, 4},
        {plain, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xc01c0001u), 0, 4},
        {plain, WM_CHAR, 'a', 0x001e0001, 0, 4},
        {plain, WM_TIMER, 1, 0, 0, 4},
        {plain, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6), 0, 1},
        {plain, WM_ACTIVATE, WA_ACTIVE, 0, 0, 1},
        {plain, WM_USER + 7, 1, 2, 3, 1},
        {plain, registered, 0, 0, 0, 1},
        {button, BM_SETCHECK, BST_CHECKED, 0, 0, 1},
        {button, WM_PAINT, 0, 0, 0, 2},
        {list, LVM_GETITEMCOUNT, 0, 0, 5, 2},
        {list, WM_NOTIFY, 0, 0, 0, 2},
    };
    std::vector<const Sample*> sequence;
    for (const Sample& sample : mix) {
        for (int i = 0; i < sample.weight; ++i) sequence.push_back(&sample);
    }

    CMessageDecoder decoder;
    size_t units = 0;
    double start = NowNs();
    for (int i = 0; i < kMessages; ++i) {
        const Sample& s = *sequence[i % sequence.size()];
        DecodedMessage message(s.wParam, s.lParam, s.window, s.message, false);
        decoder.Decode(message);
        units += message.LineUnitCount();
    }
    double messagesNs = (NowNs() - start) / kMessages;

    start = NowNs();
    for (int i = 0; i < kMessages; ++i) {
        const Sample& s = *sequence[i % sequence.size()];
        DecodedMessage message(s.wParam, s.lParam, s.window, s.message, false);
        decoder.DecodeReturnValue(message, s.result);
        units += message.LineUnitCount();
    }
    double returnsNs = (NowNs() - start) / kMessages;

    std::printf("decoder_bench: %d messages of a %zu-kind mix (%zu line units written)\n", kMessages,
                sizeof mix / sizeof mix[0], units);
    std::printf("  per message:      %8.0f ns\n", messagesNs);
    std::printf("  per return value: %8.0f ns\n", returnsNs);

    // Where the time goes: each kind on its own, the median of five rounds.
    std::vector<KindCost> watchedKinds;
    std::printf("  by kind (message / return value, ns):\n");
    for (const Sample& s : mix) {
        double inNs = MedianNs([&] {
            DecodedMessage message(s.wParam, s.lParam, s.window, s.message, false);
            decoder.Decode(message);
        });
        double outNs = MedianNs([&] {
            DecodedMessage message(s.wParam, s.lParam, s.window, s.message, false);
            decoder.DecodeReturnValue(message, s.result);
        });
        DecodedMessage named(s.wParam, s.lParam, s.window, s.message, false);
        decoder.Decode(named);
        std::printf("    %-28ls %8.0f %8.0f\n", named.Name(), inNs, outNs);
        if (IsWatchedKind(s, registered)) watchedKinds.push_back({named.Name(), inNs});
    }
    double floorNs = DecodeFloorNs(plain);
    std::printf("  floor (two parameter lines, nothing read): %.0f ns\n", floorNs);
    std::printf("  structures and registered names (target under 5000 ns each):\n");
    for (const KindCost& kind : watchedKinds)
        std::printf("    %-28ls %8.0f ns %5.1f floors %s\n", kind.name.c_str(), kind.ns, kind.ns / floorNs,
                    kind.ns < 5000 ? "ok" : "over");
    // The mix and the floor in turn, round after round: on a shared machine
    // the load changes slowly compared with one round, so each round's ratio
    // compares the two under the same load.
    const int kRatioRounds = 9, kEachRatioRound = 20000;
    std::vector<double> ratios;
    size_t at = 0;
    for (int round = 0; round < kRatioRounds; ++round) {
        double mixNs = MedianNs(
            [&] {
                const Sample& s = *sequence[at++ % sequence.size()];
                DecodedMessage message(s.wParam, s.lParam, s.window, s.message, false);
                decoder.Decode(message);
            },
            kEachRatioRound / 5);
        ratios.push_back(mixNs / DecodeFloorNs(plain));
    }
    std::sort(ratios.begin(), ratios.end());
    DestroyWindow(plain);
    std::printf("decode mean / floor = %.2f over the whole run; median of %d rounds of both in turn: %.2f "
                "(target at most 1.3)\n",
                messagesNs / floorNs, kRatioRounds, ratios[kRatioRounds / 2]);
    std::printf("decode mean %.0f ns\n", messagesNs);
    return 0;
}

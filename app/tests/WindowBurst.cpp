#include "WindowBurst.h"
#include <commctrl.h>
#include <algorithm>
#include <atomic>
#include <sstream>
#include <thread>
#include <vector>
#include "RemoteControls.h"

namespace {
const wchar_t kBurstClass[] = L"ListBurst";
// How long the list must stay the same before the burst starts.
const DWORD kSteadyMs = 1000;
const DWORD kSteadyLimitMs = 60000;
// During the burst the item count and the burst's live windows are looked
// at this often (a look asks the system about every top-level window); after
// it the item count alone, every 10 ms.
const DWORD kCountPauseMs = 200;
const DWORD kSettlePauseMs = 10;

// The top-level rows (the root's children, where the burst's windows are
// listed), sorted, and how many of them were of windows already gone.
struct Rows {
    LRESULT items = 0;  // every item of the tree
    std::vector<LPARAM> values;
    int gone = 0;
    bool whole = true;  // false when the read was given up
};

LRESULT ItemCount(HWND tree) { return SendMessageW(tree, TVM_GETCOUNT, 0, 0); }

// Reading a row is two messages to Vistrel's user-interface thread, each
// answered between two pieces of its work: a read of a thousand rows during
// the burst takes seconds. A row deleted while the walk stands on it ends the
// walk early (the control answers null for an item it no longer has).
Rows ReadRows(RemoteTree& tree, const std::atomic<bool>* giveUp = nullptr) {
    Rows rows;
    rows.items = ItemCount(tree.Control());
    HTREEITEM root = tree.Root();
    for (HTREEITEM item = root ? tree.Child(root) : nullptr; item; item = tree.Sibling(item)) {
        if (giveUp && *giveUp) {
            rows.whole = false;
            break;
        }
        LPARAM value = tree.Value(item);
        if (!IsWindow(reinterpret_cast<HWND>(value))) ++rows.gone;
        rows.values.push_back(value);
    }
    std::sort(rows.values.begin(), rows.values.end());
    return rows;
}

bool SameRows(const Rows& a, const Rows& b) { return a.whole && b.whole && a.items == b.items && a.values == b.values; }

DWORD Since(DWORD start) { return GetTickCount() - start; }

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// The burst's windows that exist now, as the system tells (Vistrel is not
// asked): one list of the top-level windows, and each one's class atom.
int LiveBurstWindows(ATOM burstClass) {
    std::vector<HWND> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    int alive = 0;
    for (HWND window : windows)
        if (GetClassWord(window, GCW_ATOM) == burstClass) ++alive;
    return alive;
}

// The hooks are in a moment after Vistrel's watcher window exists: probe
// windows of the burst's class are made until one of them is listed. Gives
// the class's atom, 0 when no probe was listed.
ATOM WaitUntilListing(RemoteTree& tree, testsupport::HelperProcess& helper) {
    DWORD start = GetTickCount();
    while (Since(start) < kSteadyLimitMs) {
        HWND probe = testsupport::WindowFromHex(helper.Ask("create ListBurst Probe"));
        if (!probe) return 0;
        ATOM burstClass = static_cast<ATOM>(GetClassWord(probe, GCW_ATOM));
        bool listed = testsupport::PumpUntil([&] { return tree.Find(reinterpret_cast<LPARAM>(probe)) != nullptr; },
                                             1500, 100);
        helper.Ask("destroy " + testsupport::HexOf(probe));
        if (listed) return burstClass;
    }
    return 0;
}
}  // namespace

WindowBurstOutcome RunWindowBurst(HWND treeControl, testsupport::HelperProcess& helper, int windows,
                                  DWORD settleLimitMs) {
    WindowBurstOutcome outcome;
    outcome.windows = windows;
    RemoteTree tree(treeControl);

    const ATOM burstClass = WaitUntilListing(tree, helper);
    if (!burstClass) {
        outcome.problem = "Vistrel did not list the helper's new windows";
        return outcome;
    }
    // Before: the list as it stays for a second, with no row of a gone window.
    Rows before = ReadRows(tree);
    DWORD start = GetTickCount(), sameSince = start;
    while (Since(sameSince) < kSteadyMs || before.gone) {
        if (Since(start) > kSteadyLimitMs) {
            outcome.problem = "the window list did not hold still before the burst";
            return outcome;
        }
        Sleep(100);
        Rows now = ReadRows(tree);
        if (!SameRows(now, before) || now.gone) sameSince = GetTickCount();
        before = now;
    }

    // Two readers during the burst. One reads every row, as often as it can
    // while leaving Vistrel three quarters of its time: it sees each gone row. The
    // other looks at the item count and the burst's live windows every few
    // milliseconds: rows beyond the list's own and the live windows are rows
    // of gone windows at least. After the burst the second one waits for the
    // count of before, and then reads every row to see that they are the same.
    std::atomic<bool> burstOver(false);
    std::atomic<DWORD> burstEnd(0);
    std::atomic<int> mostGone(0);
    auto noteGone = [&](int gone) {
        for (int most = mostGone; gone > most && !mostGone.compare_exchange_weak(most, gone);) {
        }
    };
    std::thread rowReader([&] {
        RemoteTree reading(treeControl);
        while (!burstOver) {
            DWORD readStart = GetTickCount();
            Rows now = ReadRows(reading, &burstOver);
            DWORD took = Since(readStart);
            if (!now.whole) break;
            ++outcome.reads;
            outcome.slowestReadMs = std::max(outcome.slowestReadMs, took);
            noteGone(now.gone);
            for (DWORD paused = 0; paused < 3 * took && !burstOver; paused += kSettlePauseMs) Sleep(kSettlePauseMs);
        }
    });
    std::thread counter([&] {
        RemoteTree reading(treeControl);
        for (;;) {
            bool over = burstOver;
            if (over && Since(burstEnd) > settleLimitMs) return;
            // The live windows before and after the count: the more of the two
            // (the burst makes them during its first half and destroys them
            // during its second), so that no live window is taken for a gone one.
            LRESULT items;
            if (!over) {
                int aliveBefore = LiveBurstWindows(burstClass);
                items = ItemCount(treeControl);
                int alive = std::max(aliveBefore, LiveBurstWindows(burstClass));
                int added = static_cast<int>(items - before.items);
                outcome.mostBurstRows = std::max(outcome.mostBurstRows, added);
                noteGone(added - alive);
            } else {
                items = ItemCount(treeControl);
            }
            if (over && items == before.items) {
                Rows now = ReadRows(reading);
                noteGone(now.gone);
                if (SameRows(now, before)) {
                    outcome.settledMs = static_cast<long>(Since(burstEnd));
                    return;
                }
            }
            for (DWORD paused = 0; paused < (over ? kSettlePauseMs : kCountPauseMs) && over == burstOver;
                 paused += kSettlePauseMs)
                Sleep(kSettlePauseMs);
        }
    });

    DWORD burstStart = GetTickCount();
    std::string answer = helper.Ask("burst ListBurst " + std::to_string(windows), 120000);
    burstEnd = GetTickCount();
    burstOver = true;
    outcome.burstMs = burstEnd - burstStart;
    rowReader.join();
    counter.join();
    outcome.mostGoneRows = mostGone;

    std::istringstream handles(answer);
    int made = 0;
    for (std::string hex; handles >> hex;) ++made;
    if (made != windows)
        outcome.problem = "the helper made " + std::to_string(made) + " windows, not " + std::to_string(windows);
    return outcome;
}

// The window list's filter over a desktop of 10,000 windows of another
// process, in the "Window" tab. Typing "window 99" one key at a time: each
// key's filter applied to the tree and the rows on screen drawn, against a
// floor measured in the same run: a bare tree control emptied and filled
// with as many rows of fixed text, drawn the same way. A keystroke is
// answered after the filter box's pause for more keys plus that work.
// Also prints what reading the windows' texts costs once, when the box
// takes the focus. Prints its figures.
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
#include "BenchClock.h"
#include "ManyWindowsDesktop.h"
#include "TestSupport.h"
#include "TreeHost.h"
#include "WindowListPanel.h"

namespace {
const int kWindows = 10000;
const wchar_t kTyped[] = L"window 99";
const double kTargetMs = 100;

void DrainMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The bare control's cost of showing `rows` rows in place of what it held.
double FloorMs(HWND bare, int rows) {
    double start = NowMs();
    SendMessageW(bare, WM_SETREDRAW, FALSE, 0);
    TreeView_DeleteAllItems(bare);
    TVINSERTSTRUCTW insert = {};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<wchar_t*>(L"0001234A: BenchTreeWindow  \"Window 1234\"");
    for (int row = 0; row < rows; ++row) TreeView_InsertItem(bare, &insert);
    SendMessageW(bare, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(bare, nullptr, TRUE);
    UpdateWindow(bare);
    return NowMs() - start;
}
}  // namespace

int wmain() {
    testsupport::HelperProcess helper;
    if (!StartManyWindows(helper, kWindows)) return 1;
    TreeHost host(false);
    WindowTree& tree = host.Tree();
    HWND control = tree.Control();
    ShowWindow(GetParent(control), SW_SHOWNOACTIVATE);
    double start = NowMs();
    tree.Rebuild();
    UpdateWindow(control);
    printf("tree of %d items in %.0f ms\n", int(TreeView_GetCount(control)), NowMs() - start);

    start = NowMs();
    tree.PrepareFilter();
    while (tree.ReadTexts(INFINITE)) {
    }
    printf("texts of the listed windows read in %.0f ms, once, when the filter box takes the focus\n",
           NowMs() - start);

    HWND bare = CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | TVS_HASLINES, 0, 0, 300, 600,
                                GetParent(control), nullptr, GetModuleHandleW(nullptr), nullptr);
    std::vector<double> work, floors;
    std::wstring typed;
    auto key = [&](const std::wstring& text, const char* label) {
        DrainMessages();
        double begin = NowMs();
        tree.SetFilter(text.c_str());
        UpdateWindow(control);
        double ms = NowMs() - begin;
        int rows = int(TreeView_GetCount(control));
        double floor = FloorMs(bare, rows);
        work.push_back(ms);
        floors.push_back(floor);
        printf("%-12s %5d items in %5.1f ms (floor %5.1f ms)\n", label, rows, ms, floor);
    };
    for (const wchar_t* c = kTyped; *c; ++c) {
        typed += *c;
        std::string label = "\"" + std::string(typed.begin(), typed.end()) + "\"";
        key(typed, label.c_str());
    }
    key(L"", "Escape");
    DestroyWindow(bare);
    helper.Ask("quit");

    double workMean = 0, floorMean = 0;
    for (size_t i = 0; i < work.size(); ++i) {
        workMean += work[i] / work.size();
        floorMean += floors[i] / floors.size();
    }
    double slowest = *std::max_element(work.begin(), work.end());
    double perKey = WindowListPanel::kFilterDelayMs + workMean;
    printf("work per keystroke %.1f ms on average, the slowest %.1f ms; floor %.1f ms, ratio %.2f\n", workMean,
           slowest, floorMean, workMean / floorMean);
    printf("answer: %u ms pause for more keys + %.1f ms of work; slowest %.1f ms; target under %.0f ms: %s\n",
           WindowListPanel::kFilterDelayMs, workMean, WindowListPanel::kFilterDelayMs + slowest, kTargetMs,
           WindowListPanel::kFilterDelayMs + slowest < kTargetMs ? "met" : "missed");
    printf("window filter %d windows: %.0f ms per keystroke\n", kWindows, perKey);
    return 0;
}

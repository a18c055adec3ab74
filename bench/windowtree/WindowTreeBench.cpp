// The window list's trees for a desktop of 10,000 windows of another process:
// the time to the first full tree, and the time to apply 1,000 window-created
// and 1,000 window-destroyed events one by one. Prints its figures.
#include <windows.h>
#include <cstdio>
#include <vector>
#include "TestSupport.h"
#include "TreeHost.h"
#include "WindowInfo.h"

namespace {
const int kWindows = 10000;
const int kEvents = 1000;

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

LARGE_INTEGER Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now;
}

BOOL CALLBACK Collect(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// What one window costs the tree outside the tree control: its text (asked of
// the other process) and its class name.
void MeasureQueries() {
    std::vector<HWND> windows;
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&windows));
    std::vector<HWND> all;
    for (HWND top : windows) {
        all.push_back(top);
        EnumChildWindows(top, Collect, reinterpret_cast<LPARAM>(&all));
    }
    LARGE_INTEGER start = Now();
    for (HWND window : all) WindowInfo(window).WindowText();
    double texts = Seconds(start, Now());
    start = Now();
    for (HWND window : all) WindowInfo(window).ClassName();
    double classes = Seconds(start, Now());
    printf("per window: text %.0f us, class name %.0f us (%d windows)\n", texts * 1e6 / all.size(),
           classes * 1e6 / all.size(), int(all.size()));
}

void Measure(const char* tab, bool byProcess, testsupport::HelperProcess& helper) {
    TreeHost host(byProcess);
    LARGE_INTEGER start = Now();
    host.Tree().Rebuild();
    double rebuild = Seconds(start, Now());
    int items = int(TreeView_GetCount(host.Tree().Control()));
    printf("%s tab: first full tree of %d items in %.0f ms\n", tab, items, rebuild * 1000);

    HWND extra = testsupport::WindowFromHex(helper.Ask("extra " + std::to_string(kEvents), 60000));
    std::vector<HWND> created;
    EnumChildWindows(extra, Collect, reinterpret_cast<LPARAM>(&created));
    host.Tree().AddWindow(extra, true, false);
    for (HWND window : created) host.Tree().RemoveWindow(window);  // as if not seen yet

    start = Now();
    for (HWND window : created) host.Tree().AddWindow(window, true, true);
    double creating = Seconds(start, Now());
    helper.Ask("drop " + testsupport::HexOf(extra), 60000);
    start = Now();
    for (HWND window : created) host.Tree().RemoveWindow(window);
    double destroying = Seconds(start, Now());
    printf("%s tab: %d created events in %.0f ms (%.0f us each), %d destroyed events in %.1f ms (%.1f us each)\n",
           tab, int(created.size()), creating * 1000, creating * 1e6 / created.size(), int(created.size()),
           destroying * 1000, destroying * 1e6 / created.size());
}
}  // namespace

int wmain() {
    testsupport::HelperProcess helper;
    if (!helper.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"ManyWindows.exe"))) {
        printf("ManyWindows.exe could not be started\n");
        return 1;
    }
    std::string ready;
    helper.ReadLine(ready, 10000);
    LARGE_INTEGER start = Now();
    if (helper.Ask("build " + std::to_string(kWindows), 600000) != "ok") {
        printf("The helper did not make its windows\n");
        return 1;
    }
    printf("helper made %d windows in %.1f s\n", kWindows, Seconds(start, Now()));
    MeasureQueries();
    Measure("Window", false, helper);
    Measure("Process", true, helper);
    helper.Ask("quit");
    return 0;
}

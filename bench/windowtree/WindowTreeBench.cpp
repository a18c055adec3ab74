// The window list's trees for a desktop of 10,000 windows of another process.
// In one run: the platform's floor (what the system costs to enumerate the
// windows and tell each one's class name, style, parent and process), the
// first full tree of each tab as Vistrel builds it (in slices from the
// message loop, ending with the rows on screen drawn, their texts fetched),
// the ratio of the two, and the time to apply 1,000 window-created and 1,000
// window-destroyed events, passed to a stage of window events as the main
// frame passes the watcher's and applied in its turns from the message loop,
// against the least the system costs to tell what a created event needs.
// Prints its figures.
#include <windows.h>
#include <cstdio>
#include <vector>
#include "ManyWindowsDesktop.h"
#include "TestSupport.h"
#include "TreeHost.h"

namespace {
const int kWindows = 10000;
const int kEvents = 1000;
const double kEventTargetMs = 200;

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

double MillisecondsSince(LARGE_INTEGER from) { return Seconds(from, Now()) * 1000; }

BOOL CALLBACK Collect(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// The least any list of the desktop's windows costs: one enumeration, and
// the four facts the tree needs of every window. No text, no tree control.
double FloorMs() {
    LARGE_INTEGER start = Now();
    std::vector<HWND> top;
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&top));
    std::vector<HWND> all;
    for (HWND window : top) {
        all.push_back(window);
        EnumChildWindows(window, Collect, reinterpret_cast<LPARAM>(&all));
    }
    double enumeration = MillisecondsSince(start);
    wchar_t name[1024];
    start = Now();
    for (HWND window : all) GetClassNameW(window, name, 1024);
    double classes = MillisecondsSince(start);
    start = Now();
    for (HWND window : all) {
        GetWindowLongW(window, GWL_STYLE);
        GetAncestor(window, GA_PARENT);
    }
    double styleAndParent = MillisecondsSince(start);
    start = Now();
    DWORD process = 0;
    for (HWND window : all) GetWindowThreadProcessId(window, &process);
    double processes = MillisecondsSince(start);
    double total = enumeration + classes + styleAndParent + processes;
    double perWindow = 1000.0 / all.size();
    printf("floor for %d windows: %.0f ms (per window: enumeration %.0f us, class name %.0f us, style and parent "
           "%.0f us, process id %.0f us)\n",
           int(all.size()), total, enumeration * perWindow, classes * perWindow, styleAndParent * perWindow,
           processes * perWindow);
    return total;
}

// From the start of the rebuild until the tree is whole and its rows on screen are drawn.
double FirstFullTreeMs(TreeHost& host, int& texts) {
    HWND control = host.Tree().Control();
    ShowWindow(GetParent(control), SW_SHOWNOACTIVATE);
    LARGE_INTEGER start = Now();
    host.Tree().StartRebuild();
    MSG msg;
    while (host.Tree().Rebuilding() && GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    UpdateWindow(control);
    double elapsed = MillisecondsSince(start);
    texts = int(TreeView_GetVisibleCount(control));
    return elapsed;
}

// The least a created event asks of the system, measured just before the
// events: each window's process, parent and children (its class name comes
// with the event).
double CreatedFloorMs(const std::vector<HWND>& windows) {
    LARGE_INTEGER start = Now();
    DWORD process = 0;
    std::vector<HWND> children;
    for (HWND window : windows) {
        GetWindowThreadProcessId(window, &process);
        GetAncestor(window, GA_PARENT);
        EnumChildWindows(window, Collect, reinterpret_cast<LPARAM>(&children));
    }
    return MillisecondsSince(start);
}

// From the first event queued until the last is applied, the message loop
// running meanwhile. Created events carry their window's class name, as the
// watcher's do.
double ApplyMs(TreeHost& host, const std::vector<HWND>& windows, WindowEvent::Kind kind) {
    std::vector<WindowEvent> events;
    for (HWND window : windows) {
        wchar_t name[256] = L"";
        if (kind == WindowEvent::kCreated) {
            GetClassNameW(window, name, 256);
            events.push_back(WindowEvent::Created(window, WString(name)));
        } else {
            events.push_back(WindowEvent::Destroyed(window, WString()));
        }
    }
    LARGE_INTEGER start = Now();
    host.Pass(events);
    MSG msg;
    while (host.Busy() && GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return MillisecondsSince(start);
}

void MeasureEvents(const char* tab, TreeHost& host, testsupport::HelperProcess& helper) {
    HWND extra = testsupport::WindowFromHex(helper.Ask("extra " + std::to_string(kEvents), 60000));
    std::vector<HWND> created;
    EnumChildWindows(extra, Collect, reinterpret_cast<LPARAM>(&created));
    host.Tree().AddWindow(extra, true, false);
    for (HWND window : created) host.Tree().RemoveWindow(window);  // as if not seen yet

    double floor = CreatedFloorMs(created);
    double creating = ApplyMs(host, created, WindowEvent::kCreated);
    helper.Ask("drop " + testsupport::HexOf(extra), 60000);
    double destroying = ApplyMs(host, created, WindowEvent::kDestroyed);
    host.Tree().RemoveWindow(extra);
    printf("%s tab: %d created events in %.0f ms (%.0f us each), %d destroyed events in %.1f ms (%.1f us each); "
           "target under %.0f ms each: %s\n",
           tab, int(created.size()), creating, creating * 1000 / created.size(), int(created.size()), destroying,
           destroying * 1000 / created.size(), kEventTargetMs,
           creating < kEventTargetMs && destroying < kEventTargetMs ? "met" : "missed");
    printf("%s tab: floor for %d created events %.0f ms (process id, parent and children of each window), "
           "ratio %.2f\n",
           tab, int(created.size()), floor, creating / floor);
}

struct TabFigures {
    double treeMs;
    double floorMs;
};

TabFigures Measure(const char* tab, bool byProcess, testsupport::HelperProcess& helper) {
    double floor = FloorMs();
    TreeHost host(byProcess);
    int texts = 0;
    double tree = FirstFullTreeMs(host, texts);
    int items = int(TreeView_GetCount(host.Tree().Control()));
    printf("%s tab: first full tree of %d items in %.0f ms with %d rows on screen drawn; floor %.0f ms, ratio %.2f\n", tab,
           items, tree, texts, floor, tree / floor);
    MeasureEvents(tab, host, helper);
    return {tree, floor};
}
}  // namespace

int wmain() {
    testsupport::HelperProcess helper;
    LARGE_INTEGER start = Now();
    if (!StartManyWindows(helper, kWindows)) return 1;
    printf("helper made %d windows in %.1f s\n", kWindows, Seconds(start, Now()));
    TabFigures byWindow = Measure("Window", false, helper);
    Measure("Process", true, helper);
    helper.Ask("quit");
    printf("windowtree Window tab: %.0f ms, floor %.0f ms, ratio %.2f\n", byWindow.treeMs, byWindow.floorMs,
           byWindow.treeMs / byWindow.floorMs);
    return 0;
}

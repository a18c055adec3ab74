// The window list through the live path: another process creates 1,000
// windows and destroys them again while the real Vistrel.exe runs with its
// hooks, and the list is read from outside until it is back to the desktop's
// truth. The floor is the same burst with no Vistrel running (no hooks), in
// the same run. Prints its figures; the last line is the closing figure.
#include <windows.h>
#include <commctrl.h>
#include <cstdio>
#include <string>
#include "TestSupport.h"
#include "VistrelProcess.h"
#include "WindowBurst.h"

namespace {
const int kWindows = 1000;
const DWORD kSettleLimitMs = 120000;

DWORD Since(DWORD start) { return GetTickCount() - start; }
}  // namespace

int wmain() {
    testsupport::HelperProcess helper;
    if (!helper.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe"))) {
        printf("WindowHelper.exe could not be started\n");
        return 1;
    }
    std::string ready;
    helper.ReadLine(ready, 10000);
    DWORD start = GetTickCount();
    helper.Ask("burst ListBurstFloor " + std::to_string(kWindows), 120000);
    DWORD floorMs = Since(start);

    VistrelProcess::ForgetEverything();
    VistrelProcess vistrel;
    HWND frame = vistrel.StartAndWaitForFrame();
    HWND panel = frame ? FindWindowExW(vistrel.Bar(L"Window List"), nullptr, L"Vistrel-windowlist", nullptr) : nullptr;
    HWND tree = panel ? FindWindowExW(panel, nullptr, WC_TREEVIEWW, nullptr) : nullptr;
    if (!tree) {
        printf("Vistrel's window list could not be found\n");
        return 1;
    }
    WindowBurstOutcome burst = RunWindowBurst(tree, helper, kWindows, kSettleLimitMs);
    PostMessageW(frame, WM_CLOSE, 0, 0);
    if (!vistrel.WaitForExit(20000)) vistrel.Kill();
    helper.Ask("quit");
    if (!burst.problem.empty()) {
        printf("%s\n", burst.problem.c_str());
        return 1;
    }
    printf("floor: the helper's burst of %d windows with no Vistrel running took %lu ms\n", kWindows,
           static_cast<unsigned long>(floorMs));
    printf("with Vistrel and its hooks the burst took %lu ms; the list listed at most %d of its windows at one read "
           "(%d reads of the list, the slowest %lu ms)\n",
           static_cast<unsigned long>(burst.burstMs), burst.mostBurstRows, burst.reads,
           static_cast<unsigned long>(burst.slowestReadMs));
    if (burst.settledMs < 0)
        printf("window burst %d: not settled %lu ms after the burst, most %d rows of gone windows\n", kWindows,
               static_cast<unsigned long>(kSettleLimitMs), burst.mostGoneRows);
    else
        printf("window burst %d: settled %ld ms after the burst, most %d rows of gone windows\n", kWindows,
               burst.settledMs, burst.mostGoneRows);
    return 0;
}

// WindowBurst: another process makes a burst of windows and destroys them
// again while the real Vistrel.exe lists the desktop; the window list is read
// from outside meanwhile, as a spy tool reads another program's tree control.
// Shared by the window list's run test and its benchmark.
#pragma once
#include <windows.h>
#include <string>
#include "TestSupport.h"

struct WindowBurstOutcome {
    // Empty when the burst ran and the list was read; else what went wrong.
    std::string problem;
    int windows = 0;
    // The helper's burst, from its command to its answer (its last window destroyed).
    DWORD burstMs = 0;
    // From the burst's end until the list held again exactly the rows it had
    // before the burst; -1 when that did not happen within the limit.
    long settledMs = -1;
    // The most rows of windows that were gone when their row was read (or
    // counted: rows beyond the list's own and the burst's live windows), and
    // the most rows the burst added at one look.
    int mostGoneRows = 0;
    int mostBurstRows = 0;
    // How many times every row was read during the burst, and the longest read took.
    int reads = 0;
    DWORD slowestReadMs = 0;
};

// `tree` is Vistrel's window list tree; `helper` a running WindowHelper.exe.
// Waits until Vistrel lists the helper's new windows and the list is steady, then has the helper create `windows`
// hidden top-level windows and destroy them, and reads the list's rows until
// it is back to what it was (at most `settleLimitMs` after the burst).
WindowBurstOutcome RunWindowBurst(HWND tree, testsupport::HelperProcess& helper, int windows, DWORD settleLimitMs);

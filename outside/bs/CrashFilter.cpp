// The unhandled-exception filter: calls the registered callback exactly once.
#include "CrashHandlerApi.h"

namespace {
CrashCallback volatile g_callback;
LPTOP_LEVEL_EXCEPTION_FILTER g_previousFilter;
bool g_installed;
// Thread id of the thread that is running the callback (0 while none is).
volatile LONG g_reportingThread;
volatile LONG g_reportDone;

// A second thread that fails while the first is still reporting waits for
// that report instead of ending the process under it.
void WaitForOtherReport() {
    for (int waited = 0; !g_reportDone && waited < 10000; waited += 50) Sleep(50);
}

LONG WINAPI CrashFilter(EXCEPTION_POINTERS* info) {
    CrashCallback callback = g_callback;
    if (!callback) return g_previousFilter ? g_previousFilter(info) : EXCEPTION_CONTINUE_SEARCH;
    LONG self = static_cast<LONG>(GetCurrentThreadId());
    LONG owner = InterlockedCompareExchange(&g_reportingThread, self, 0);
    if (owner != 0) {
        // The callback itself failed (same thread), or another thread already
        // reported: never call it a second time.
        if (owner != self) WaitForOtherReport();
        return EXCEPTION_EXECUTE_HANDLER;
    }
    LONG result = callback(info);
    g_reportDone = 1;
    return result;
}
}  // namespace

BS_API BOOL __cdecl SetCrashHandlerFilter(CrashCallback callback) {
    g_callback = callback;
    if (callback && !g_installed) {
        g_previousFilter = SetUnhandledExceptionFilter(CrashFilter);
        g_installed = true;
    } else if (!callback && g_installed) {
        SetUnhandledExceptionFilter(g_previousFilter);
        g_installed = false;
    }
    return TRUE;
}

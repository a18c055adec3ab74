// Placeholder until the feature that implements it lands: the caller's
// command reports it in the log instead of doing nothing silently.
#include "WindowActions.h"
#include "DiagLog.h"

void SelectInWindowList(HWND window) {
    DiagLog(L"SelectInWindowList(%8.8lX) is not available in this build", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)));
}

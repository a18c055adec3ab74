/*
 * Writes the crash component's fault reason, register text and each stack line it hands back to
 * the log, then tells the user with a message box; returns EXCEPTION_EXECUTE_HANDLER.
 */
#include "CrashReport.h"
#include "DiagLog.h"
#include "OutsideComponents.h"

namespace {
constexpr DWORD kEveryStackDetail = 15;

// The crash component may give no text; null is skipped.
void LogText(const char* text) {
    if (text) DiagLogText(text);
}
}  // namespace

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info) {
    LogText(outside::FaultReason(info));
    LogText(outside::RegisterText(info));
    // Both calls use the same detail flags, and the walk ends at the first null line.
    for (const char* line = outside::FirstStackLine(kEveryStackDetail, info); line;
         line = outside::NextStackLine(kEveryStackDetail, info)) {
        DiagLogText(line);
    }
    MessageBoxW(nullptr,
                L"Vistrel has crashed and needs to be terminated.\n\n"
                L"It has generated a log file called Vistrel.log in the Vistrel directory.\n\n"
                L"It would be very helpful if you could mail this file to support@corvane.example.",
                L"Vistrel", MB_OK | MB_ICONWARNING);
    return EXCEPTION_EXECUTE_HANDLER;
}

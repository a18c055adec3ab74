// FaultHelper: registers a crash callback, then fails on purpose in the way its
// argument names. The callback prints what the crash handler reports, one
// line per text, so a test can read it from the pipe.
//   FaultHelper null-write | divide | fault-in-callback | thread | unregistered
#include "CrashHandlerApi.h"
#include <cstdio>
#include <cwchar>

namespace {
volatile int* volatile g_nowhere = nullptr;
volatile int g_zero = 0;
bool g_faultInCallback = false;

void Say(const char* tag, const char* text) {
    printf("%s %s\n", tag, text ? text : "(null)");
    fflush(stdout);
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* info) {
    Say("callback", "called");
    Say("reason", GetFaultReason(info));
    Say("registers", GetRegisterString(info));
    for (const char* line = GetFirstStackTraceString(kTraceEverything, info); line;
         line = GetNextStackTraceString(kTraceEverything, info))
        Say("stack", line);
    if (g_faultInCallback) *g_nowhere = 2;
    Say("callback", "done");
    return EXCEPTION_EXECUTE_HANDLER;
}

__attribute__((noinline)) int InnerWrite(int value) {
    *g_nowhere = value;
    return value + 1;
}
__attribute__((noinline)) int MiddleCall(int value) { return InnerWrite(value * 3) + 7; }
__attribute__((noinline)) int OuterCall(int value) { return MiddleCall(value + 5) * 2; }

__attribute__((noinline)) int Divide(int value) { return value / g_zero; }

DWORD WINAPI FaultingThread(void*) { return OuterCall(1); }
}  // namespace

int wmain(int argc, wchar_t** argv) {
    const wchar_t* mode = argc > 1 ? argv[1] : L"null-write";
    SetCrashHandlerFilter(OnCrash);
    int result = 0;
    if (!wcscmp(mode, L"divide")) {
        result = Divide(10);
    } else if (!wcscmp(mode, L"fault-in-callback")) {
        g_faultInCallback = true;
        result = OuterCall(1);
    } else if (!wcscmp(mode, L"thread")) {
        HANDLE thread = CreateThread(nullptr, 0, FaultingThread, nullptr, 0, nullptr);
        WaitForSingleObject(thread, 20000);
    } else if (!wcscmp(mode, L"unregistered")) {
        SetCrashHandlerFilter(nullptr);
        result = OuterCall(1);
    } else {
        result = OuterCall(1);
    }
    printf("survived %ls\n", mode);
    fflush(stdout);
    return result;
}

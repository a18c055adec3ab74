// A library that writes a line from its entry point, under the loader lock,
// through the import library (bound by ordinal).
#include "LogApi.h"

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) LogWriteFormat(L"probe attached in process %lu", GetCurrentProcessId());
    if (reason == DLL_PROCESS_DETACH) LogWriteText("probe detached");
    return TRUE;
}

// The library's entry point. It runs under the loader lock in every process
// the system maps the library into, so it only does quick local work and
// waits for no other thread.
#include "DiagLog.h"
#include "CMessageDecoder.h"
#include "HookApi.h"
#include "SharedState.h"
#include "StringUtil.h"
#include "StyleTable.h"
#include "XmlEntities.h"

namespace {
// Lines go to the log component beside this library, never to whatever
// log.dll the hooked program's search path would find.
void BindLogBesideLibrary(HMODULE library) {
    if (!DiagLogBound()) DiagLogBindFromFolder(ModuleDirectory(library).c_str());
}

void LogProcess(const wchar_t* format) {
    wchar_t path[520];
    DWORD length = GetModuleFileNameW(nullptr, path, 520);
    path[length < 520 ? length : 519] = 0;
    DiagLog(format, path);
}

void Attach(HMODULE library) {
    InterlockedIncrement(&g_activeCount);
    BindLogBesideLibrary(library);
    if (!XmlEntityTableBuilt()) BuildXmlEntityTable();
    LogProcess(L"Attached to process %s");
    DisableThreadLibraryCalls(library);
    g_module = library;
    LoadStyleTable(library);  // beside the library, not beside the hooked program
    // Only now can the decoder's file reading log what it finds.
    Decoder().LoadCustomMessages();
    g_shared.addWatchMessage = static_cast<LONG>(RegisterWindowMessageW(ADD_WATCH_MESSAGE_NAME));
    g_shared.removeWatchMessage = static_cast<LONG>(RegisterWindowMessageW(REMOVE_WATCH_MESSAGE_NAME));
    ShareWatcherWindow(WatcherWindow());
}

void Detach() {
    InterlockedDecrement(&g_activeCount);
    LogProcess(L"Detaching from process %s");
    LogProcess(L"Detached from process %s");
    FreeXmlEntityTable();
}
}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        Attach(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        Detach();
    }
    return TRUE;
}

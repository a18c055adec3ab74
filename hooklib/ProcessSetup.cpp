#include "ProcessSetup.h"
#include "CMessageDecoder.h"
#include "DiagLog.h"
#include "HookApi.h"
#include "SharedState.h"
#include "StringUtil.h"
#include "StyleTable.h"
#include "XmlEntities.h"

namespace {
LoadOnce g_prepared;

typedef void (*LogFn)(const wchar_t*, ...);

void LogWithPath(LogFn log, const wchar_t* format) {
    wchar_t path[520];
    DWORD length = GetModuleFileNameW(nullptr, path, 520);
    path[length < 520 ? length : 519] = 0;
    log(format, path);
}

void Prepare() {
    // Lines go to the log component beside this library, never to whatever
    // log.dll the hooked program's search path would find.
    if (!DiagLogBound()) DiagLogBindFromFolder(ModuleDirectory(g_module).c_str());
    if (!XmlEntityTableBuilt()) BuildXmlEntityTable();
    LogWithPath(DiagLog, L"Attached to process %s");
    LoadStyleTable(g_module);  // beside the library, not beside the hooked program
    Decoder().LoadCustomMessages();
    g_shared.addWatchMessage = static_cast<LONG>(RegisterWindowMessageW(ADD_WATCH_MESSAGE_NAME));
    g_shared.removeWatchMessage = static_cast<LONG>(RegisterWindowMessageW(REMOVE_WATCH_MESSAGE_NAME));
    ShareWatcherWindow(WatcherWindow());
}
}  // namespace

bool PrepareProcess(LoadOnce::Wait wait) {
    return g_prepared.Run(
        [] {
            // This runs inside someone else's program: a failure costs what
            // was not built, never the program.
            try {
                Prepare();
            } catch (...) {
                DiagLog(L"Preparing the hook library in this process failed");
            }
        },
        wait);
}

void ReleaseProcessState() {
    FreeXmlEntityTable();
    FreeStyleTable();
    // The log component came with this library: it goes with it too, so the
    // program keeps no reference, open file or lock on the install folder.
    DiagLogRelease();
}

void LogProcessLine(const wchar_t* format) { LogWithPath(DiagLog, format); }

void LogProcessLineNoWait(const wchar_t* format) { LogWithPath(DiagLogNoWait, format); }

// The library's entry point. It runs under the loader lock in every process
// the system maps the library into, so it does only quick local work and
// waits for nothing: attach counts the process in and keeps the module handle;
// everything that loads, reads files or may wait is left to the first call
// into the library (ProcessSetup). Detach writes its lines without waiting
// and frees what the process built, so that a program that lives through
// many watcher sessions keeps no memory of them.
#include "HookApi.h"
#include "ProcessSetup.h"
#include "SharedState.h"

// The C++ runtime linked into this library keeps a reserve for throwing
// exceptions when memory runs out; it is taken when the library is loaded and
// is not given back when the library is unloaded, unless asked.
namespace __gnu_cxx {
void __freeres();
}

namespace {
void Attach(HMODULE library) {
    InterlockedIncrement(&g_activeCount);
    DisableThreadLibraryCalls(library);
    g_module = library;
}

// `unloading`: the library leaves a process that goes on; otherwise the
// process is ending and the system takes back its memory itself (its other
// threads are gone already, possibly in the middle of using the heap).
void Detach(bool unloading) {
    InterlockedDecrement(&g_activeCount);
    LogProcessLineNoWait(L"Detaching from process %s");
    LogProcessLineNoWait(L"Detached from process %s");
    if (!unloading) return;
    ReleaseProcessState();
    __gnu_cxx::__freeres();
}
}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        Attach(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        Detach(reserved == nullptr);
    }
    return TRUE;
}

#include "WatchedClasses.h"
#include "SharedState.h"

namespace {
WatchedClasses g_classWatches;
}  // namespace

WatchedClasses& ClassWatches() { return g_classWatches; }

WatchedClasses::~WatchedClasses() { Close(); }

void WatchedClasses::Close() {
    if (table_) UnmapViewOfFile(table_);
    if (mapping_) CloseHandle(mapping_);
    table_ = nullptr;
    mapping_ = nullptr;
}

// Under the exclusive lock; a watcher without a table is remembered too.
void WatchedClasses::Follow(LONG watcherProcess, LONG watcherWindow) {
    if (watcherProcess == watcherProcess_ && watcherWindow == watcherWindow_) return;
    Close();
    watcherProcess_ = watcherProcess;
    watcherWindow_ = watcherWindow;
    if (!watcherProcess || !watcherWindow) return;
    wchar_t name[96];
    classwatch::TableName(static_cast<DWORD>(watcherProcess), static_cast<uint32_t>(watcherWindow), name, 96);
    mapping_ = OpenFileMappingW(FILE_MAP_READ, FALSE, name);
    if (mapping_) table_ = static_cast<const classwatch::Table*>(
                      MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, sizeof(classwatch::Table)));
    MEMORY_BASIC_INFORMATION region;
    if (!table_ || !VirtualQuery(table_, &region, sizeof region) || region.RegionSize < sizeof(classwatch::Table))
        Close();
}

bool WatchedClasses::ShouldAsk(HWND window) {
    LONG watcherProcess = g_shared.watcherProcessId, watcherWindow = g_shared.watcherWindow;
    AcquireSRWLockShared(&lock_);
    if (watcherProcess != watcherProcess_ || watcherWindow != watcherWindow_) {
        ReleaseSRWLockShared(&lock_);
        AcquireSRWLockExclusive(&lock_);
        Follow(watcherProcess, watcherWindow);
        ReleaseSRWLockExclusive(&lock_);
        AcquireSRWLockShared(&lock_);
    }
    bool ask = true;
    wchar_t className[classwatch::kNameUnits];
    if (table_ && GetClassNameW(window, className, classwatch::kNameUnits) > 0)
        ask = classwatch::Lookup(*table_, className) != classwatch::Answer::NotListed;
    ReleaseSRWLockShared(&lock_);
    return ask;
}

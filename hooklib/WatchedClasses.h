// WatchedClasses: this process's view of the current watcher's class watch
// table. A window being created is worth the creation question only when its
// class is listed, or when the watcher has no table (an older watcher) or the
// table could not be read steadily.
#pragma once
#include <windows.h>
#include "ClassWatchTable.h"

class WatchedClasses {
public:
    WatchedClasses() = default;
    ~WatchedClasses();
    WatchedClasses(const WatchedClasses&) = delete;
    WatchedClasses& operator=(const WatchedClasses&) = delete;

    bool ShouldAsk(HWND window);

private:
    void Follow(LONG watcherProcess, LONG watcherWindow);
    void Close();

    SRWLOCK lock_ = SRWLOCK_INIT;
    LONG watcherProcess_ = 0;
    LONG watcherWindow_ = 0;
    HANDLE mapping_ = nullptr;
    const classwatch::Table* table_ = nullptr;
};

WatchedClasses& ClassWatches();

// WatchedClasses: this process's view of the current watcher's class watch
// table. A window being created is worth the creation question only when its
// class is listed, or when the watcher has no table (it could not make one)
// or the table could not be read steadily.
#pragma once
#include <windows.h>
#include "ClassWatchTable.h"
#include "FollowedWatcher.h"
#include "NamedView.h"

class WatchedClasses {
public:
    WatchedClasses() = default;
    WatchedClasses(const WatchedClasses&) = delete;
    WatchedClasses& operator=(const WatchedClasses&) = delete;

    bool ShouldAsk(HWND window);

private:
    void Reopen(HWND watcher, DWORD watcherProcess, uint64_t key);

    FollowedWatcher watcher_;
    NamedView view_;
};

WatchedClasses& ClassWatches();

// The watcher that a process-side object (the road, the class watch table) was
// opened for. Every copy of the library follows the watcher named in the shared
// section: a watcher that stops and starts again while this process keeps the
// library gets a new road and table, looked up by its key (WatcherKey.h).
#pragma once
#include <windows.h>
#include <cstdint>
#include "SharedState.h"

class FollowedWatcher {
public:
    // Takes the lock shared for the caller's use of the opened objects. When
    // the watcher changed since, `reopen(watcher, watcherProcess, key)` runs
    // first under the exclusive lock; key 0 means the watcher published none
    // (it made no shared objects, or is no watcher of ours).
    template <typename Reopen>
    void EnterShared(Reopen reopen) {
        LONG process = g_shared.watcherProcessId, window = g_shared.watcherWindow;
        AcquireSRWLockShared(&lock_);
        if (process == process_ && window == window_) return;
        ReleaseSRWLockShared(&lock_);
        AcquireSRWLockExclusive(&lock_);
        if (process != process_ || window != window_) {
            process_ = process;
            window_ = window;
            HWND watcher = reinterpret_cast<HWND>(static_cast<LONG_PTR>(window));
            reopen(watcher, static_cast<DWORD>(process), process && window ? KeyOf(watcher) : 0);
        }
        ReleaseSRWLockExclusive(&lock_);
        AcquireSRWLockShared(&lock_);
    }
    void LeaveShared() { ReleaseSRWLockShared(&lock_); }

private:
    static uint64_t KeyOf(HWND watcher);

    SRWLOCK lock_ = SRWLOCK_INIT;
    LONG process_ = 0;
    LONG window_ = 0;
};

#include "LoadOnce.h"

bool LoadOnce::Begin(Wait wait) {
    for (;;) {
        LONG seen = InterlockedCompareExchange(&state_, kLoading, kNotLoaded);
        if (seen == kNotLoaded) {
            loadingThread_ = GetCurrentThreadId();
            return true;
        }
        if (seen == kLoaded) return false;
        // A load that calls back into its own loader finds it loading: waiting
        // here would be waiting for itself.
        if (wait == Wait::No || loadingThread_ == GetCurrentThreadId()) return false;
        Sleep(1);  // the other thread is loading
    }
}

void LoadOnce::End() {
    loadingThread_ = 0;
    InterlockedExchange(&state_, kLoaded);
}

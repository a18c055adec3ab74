// A load that runs once per process, on whichever thread asks first. However
// the load ends (a result, nothing, or an exception of any kind) it leaves the
// state "loaded", so no thread that waits for it can wait for ever.
#pragma once
#include <windows.h>

class LoadOnce {
public:
    enum class Wait { ForOtherThread, No };

    // Runs load() unless it has run in this process. A thread that finds the
    // load running on another thread waits for its end (or, with Wait::No,
    // returns at once); the loading thread itself never waits for its own load.
    // True when the load has ended by the time this returns. An exception out
    // of load() ends the load and goes on to the caller.
    template <typename Load>
    bool Run(Load load, Wait wait = Wait::ForOtherThread) {
        if (Done()) return true;
        if (!Begin(wait)) return Done();
        Ender ender(*this);
        load();
        return true;
    }

    bool Done() const { return state_ == kLoaded; }
    // Back to "not loaded" after a load has ended, so that the next Run loads
    // again; false while a load runs or when nothing was loaded.
    bool Reset() { return InterlockedCompareExchange(&state_, kNotLoaded, kLoaded) == kLoaded; }

private:
    enum : LONG { kNotLoaded, kLoading, kLoaded };

    struct Ender {
        explicit Ender(LoadOnce& once) : once_(once) {}
        ~Ender() { once_.End(); }
        LoadOnce& once_;
    };

    // True when this thread is to run the load.
    bool Begin(Wait wait);
    void End();

    volatile LONG state_ = kNotLoaded;
    volatile DWORD loadingThread_ = 0;
};

// BusyThreads: the threads that lately let a question for a window's text run
// out of time. A thread busy in a loop (making a thousand windows, say) stays
// busy for a while, and asking it again for every new row would cost the
// user's thread the whole time-out per row.
#pragma once
#include <windows.h>
#include <unordered_map>

class BusyThreads {
public:
    bool IsBusy(DWORD thread) const {
        auto found = since_.find(thread);
        return found != since_.end() && GetTickCount() - found->second < kRestMs;
    }
    void NoteTimedOut(DWORD thread) { since_[thread] = GetTickCount(); }
    void NoteAnswered(DWORD thread) { since_.erase(thread); }

private:
    // How long a thread that did not answer is left alone.
    static constexpr DWORD kRestMs = 2000;
    std::unordered_map<DWORD, DWORD> since_;
};

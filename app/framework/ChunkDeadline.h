#pragma once
#include <windows.h>

// The moment a stretch of work on the user's thread should end by. Read from
// the performance counter: GetTickCount moves in steps of 10-16 ms, too coarse
// for a budget of a few tens of milliseconds. A budget of INFINITE never ends.
class ChunkDeadline {
public:
    explicit ChunkDeadline(double milliseconds) {
        if (milliseconds == INFINITE) return;
        LARGE_INTEGER frequency, now;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&now);
        end_ = now.QuadPart + static_cast<LONGLONG>(milliseconds * frequency.QuadPart / 1000.0);
    }
    bool Passed() const {
        if (end_ == kNever) return false;
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return now.QuadPart >= end_;
    }

private:
    static constexpr LONGLONG kNever = -1;
    LONGLONG end_ = kNever;
};

#pragma once
#include <windows.h>

// The moment a stretch of work on the user's thread should end by. Read from
// the performance counter: GetTickCount moves in steps of 10-16 ms, too coarse
// for a budget of a few tens of milliseconds.
class ChunkDeadline {
public:
    explicit ChunkDeadline(double milliseconds) {
        LARGE_INTEGER frequency, now;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&now);
        end_ = now.QuadPart + static_cast<LONGLONG>(milliseconds * frequency.QuadPart / 1000.0);
    }
    bool Passed() const {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return now.QuadPart >= end_;
    }

private:
    LONGLONG end_ = 0;
};

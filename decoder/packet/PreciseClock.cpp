#include "PreciseClock.h"
#include <new>

namespace {
// Further apart than this, the counter no longer tells the wall clock's time.
constexpr uint64_t kMostDrift = 100 * 10000;  // 100 ms in 100 ns units

uint64_t SystemFileTime() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return static_cast<uint64_t>(now.dwHighDateTime) << 32 | now.dwLowDateTime;
}

struct ClockBase {
    LONGLONG counter;
    uint64_t fileTime;
};

// Written whole by whichever thread relates the clocks, read by any: a torn
// read cannot happen with one pointer to a base that is never changed again.
ClockBase* volatile g_base;
LONGLONG g_frequency;

ClockBase* Relate() {
    LARGE_INTEGER frequency, counter;
    if (!QueryPerformanceFrequency(&frequency) || frequency.QuadPart <= 0) return nullptr;
    QueryPerformanceCounter(&counter);
    g_frequency = frequency.QuadPart;
    // One base per process in the usual case; a base replaced after a
    // drift stays allocated, which costs a few bytes once in a long while.
    ClockBase* base = new (std::nothrow) ClockBase{counter.QuadPart, SystemFileTime()};
    if (base) g_base = base;
    return base;
}

uint64_t CounterFileTime(const ClockBase& base, LONGLONG counter) {
    uint64_t elapsed = counter > base.counter ? static_cast<uint64_t>(counter - base.counter) : 0;
    uint64_t frequency = static_cast<uint64_t>(g_frequency);
    // Whole seconds and the rest apart, so that days of counts cannot overflow.
    return base.fileTime + elapsed / frequency * 10000000 + elapsed % frequency * 10000000 / frequency;
}
}  // namespace

void SplitFileTime(uint64_t fileTime, SYSTEMTIME& time, WORD& microsecond) {
    FILETIME split = {static_cast<DWORD>(fileTime), static_cast<DWORD>(fileTime >> 32)};
    if (!FileTimeToSystemTime(&split, &time)) time = SYSTEMTIME{};
    microsecond = static_cast<WORD>(fileTime / 10 % 1000);
}

void PreciseUtcNow(SYSTEMTIME& time, WORD& microsecond) {
    uint64_t coarse = SystemFileTime();
    ClockBase* base = g_base;
    if (!base) base = Relate();
    if (!base) {
        SplitFileTime(coarse, time, microsecond);
        return;
    }
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    uint64_t precise = CounterFileTime(*base, counter.QuadPart);
    if ((precise > coarse ? precise - coarse : coarse - precise) > kMostDrift) {
        base = Relate();
        precise = base ? base->fileTime : coarse;
    }
    SplitFileTime(precise, time, microsecond);
}

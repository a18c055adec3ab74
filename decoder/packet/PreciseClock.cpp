#include "PreciseClock.h"

namespace {
// Further apart than this, the counter no longer tells the wall clock's time.
constexpr uint64_t kMostDrift = 100 * 10000;  // 100 ms in 100 ns units

uint64_t SystemFileTime() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return FileTimeUnits(now);
}

struct ClockBase {
    LONGLONG frequency = 0;  // 0 until the clocks are related
    LONGLONG counter = 0;
    uint64_t fileTime = 0;
};

// Any thread of the hooked program may relate the clocks or read them; the
// lock is static, so loading and unloading this library allocates nothing.
SRWLOCK g_lock = SRWLOCK_INIT;
ClockBase g_base;

ClockBase Relate() {
    LARGE_INTEGER frequency, counter;
    ClockBase base;
    if (!QueryPerformanceFrequency(&frequency) || frequency.QuadPart <= 0) return base;
    QueryPerformanceCounter(&counter);
    base = {frequency.QuadPart, counter.QuadPart, SystemFileTime()};
    AcquireSRWLockExclusive(&g_lock);
    g_base = base;
    ReleaseSRWLockExclusive(&g_lock);
    return base;
}

ClockBase CurrentBase() {
    AcquireSRWLockShared(&g_lock);
    ClockBase base = g_base;
    ReleaseSRWLockShared(&g_lock);
    return base.frequency ? base : Relate();
}

uint64_t CounterFileTime(const ClockBase& base, LONGLONG counter) {
    uint64_t elapsed = counter > base.counter ? static_cast<uint64_t>(counter - base.counter) : 0;
    uint64_t frequency = static_cast<uint64_t>(base.frequency);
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
    ClockBase base = CurrentBase();
    if (!base.frequency) {
        SplitFileTime(coarse, time, microsecond);
        return;
    }
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    uint64_t precise = CounterFileTime(base, counter.QuadPart);
    if ((precise > coarse ? precise - coarse : coarse - precise) > kMostDrift) {
        base = Relate();
        precise = base.frequency ? base.fileTime : coarse;
    }
    SplitFileTime(precise, time, microsecond);
}

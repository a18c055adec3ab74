#include "PreciseClock.h"
#include <atomic>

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

// Every captured message reads the relation; it changes only when the clocks
// drift apart. Readers take no lock: they copy the fields between two reads
// of the sequence and copy again when a writer was at work meanwhile (an odd
// sequence, or one that moved). Writers, rare, take turns under a slim lock.
// Everything is static, so loading and unloading this library allocates
// nothing.
std::atomic<uint32_t> g_sequence{0};
std::atomic<LONGLONG> g_frequency{0};
std::atomic<LONGLONG> g_counter{0};
std::atomic<uint64_t> g_fileTime{0};
SRWLOCK g_writers = SRWLOCK_INIT;

void Publish(const ClockBase& base) {
    AcquireSRWLockExclusive(&g_writers);
    uint32_t sequence = g_sequence.load(std::memory_order_relaxed);
    g_sequence.store(sequence + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    g_frequency.store(base.frequency, std::memory_order_relaxed);
    g_counter.store(base.counter, std::memory_order_relaxed);
    g_fileTime.store(base.fileTime, std::memory_order_relaxed);
    g_sequence.store(sequence + 2, std::memory_order_release);
    ReleaseSRWLockExclusive(&g_writers);
}

ClockBase Relate() {
    LARGE_INTEGER frequency, counter;
    ClockBase base;
    if (!QueryPerformanceFrequency(&frequency) || frequency.QuadPart <= 0) return base;
    QueryPerformanceCounter(&counter);
    base = {frequency.QuadPart, counter.QuadPart, SystemFileTime()};
    Publish(base);
    return base;
}

// A reader that keeps meeting writers (it cannot, short of a storm of
// relations) takes the relation it makes itself.
ClockBase CurrentBase() {
    for (int attempt = 0; attempt < 16; ++attempt) {
        uint32_t before = g_sequence.load(std::memory_order_acquire);
        if (before & 1) continue;
        ClockBase base;
        base.frequency = g_frequency.load(std::memory_order_relaxed);
        base.counter = g_counter.load(std::memory_order_relaxed);
        base.fileTime = g_fileTime.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (g_sequence.load(std::memory_order_relaxed) != before) continue;
        return base.frequency ? base : Relate();
    }
    return Relate();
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

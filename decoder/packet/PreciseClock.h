// PreciseClock: the wall-clock time of a captured message to the microsecond.
//
// The system time alone moves in steps of up to 16 ms, so two messages a few
// microseconds apart would carry the same time. The performance counter is
// related to the wall clock once, and each time is read from the counter; the
// relation is made again when the two drift apart by more than the system
// time's own steps could explain (the wall clock was set, or the machine slept).
#pragma once
#include <windows.h>
#include <cstdint>

// The UTC time now, and the microseconds within its millisecond (0..999).
void PreciseUtcNow(SYSTEMTIME& time, WORD& microsecond);

// The same from a count of 100 ns units since 1601 (a FILETIME's value).
void SplitFileTime(uint64_t fileTime, SYSTEMTIME& time, WORD& microsecond);

// A FILETIME as one count of 100 ns units.
inline uint64_t FileTimeUnits(const FILETIME& time) {
    return static_cast<uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

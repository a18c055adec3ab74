// ReadablePages: a small memo of pages this process was seen to have committed
// and readable, so that a safe read of a structure asks the system about its
// page once instead of once per message (the query is a kernel call and costs
// microseconds; a message costs a few hundred nanoseconds without it).
//
// A remembered page may be freed or protected afterwards: the memo only
// spares the query, the copy behind it still survives any fault, and a copy
// that faulted makes the memo forget the pages it touched.
#pragma once
#include <windows.h>

namespace ReadablePages {
constexpr ULONG_PTR kPageSize = 4096;

inline ULONG_PTR PageOf(ULONG_PTR address) { return address & ~(kPageSize - 1); }

// True when [address, address + size) lies on remembered pages or on the
// committed part of the calling thread's own stack.
bool Known(ULONG_PTR address, size_t size);
// The pages of [first, end) are committed and readable now.
void Remember(ULONG_PTR first, ULONG_PTR end);
// A copy from [first, end) faulted.
void Forget(ULONG_PTR first, ULONG_PTR end);
}  // namespace ReadablePages

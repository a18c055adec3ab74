#include "ReadablePages.h"

namespace {
// Direct-mapped by page number; a slot holds its page's address with the low
// bit set, or 0. Slots are pointer-sized, so each is read and written whole by
// any thread without a lock; a lost race only costs one more query.
constexpr size_t kSlots = 512;
volatile ULONG_PTR g_slots[kSlots];

volatile ULONG_PTR& SlotOf(ULONG_PTR page) { return g_slots[(page / ReadablePages::kPageSize) % kSlots]; }

// Between the stack limit and the stack base every page is committed and
// readable: the guard page sits below the limit. (The compiler misreads the
// segment read behind NtCurrentTeb as an access to an empty array.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
bool OnOwnStack(ULONG_PTR address, ULONG_PTR end) {
    const NT_TIB* tib = reinterpret_cast<const NT_TIB*>(NtCurrentTeb());
    return address >= reinterpret_cast<ULONG_PTR>(tib->StackLimit) && end <= reinterpret_cast<ULONG_PTR>(tib->StackBase);
}
#pragma GCC diagnostic pop
}  // namespace

namespace ReadablePages {
bool Known(ULONG_PTR address, size_t size) {
    ULONG_PTR end = address + size;
    if (end < address) return false;
    if (OnOwnStack(address, end)) return true;
    for (ULONG_PTR page = PageOf(address); page < end; page += kPageSize) {
        if (SlotOf(page) != (page | 1)) return false;
    }
    return true;
}

void Remember(ULONG_PTR first, ULONG_PTR end) {
    for (ULONG_PTR page = PageOf(first); page < end && page >= PageOf(first); page += kPageSize) SlotOf(page) = page | 1;
}

void Forget(ULONG_PTR first, ULONG_PTR end) {
    for (ULONG_PTR page = PageOf(first); page < end && page >= PageOf(first); page += kPageSize) {
        volatile ULONG_PTR& slot = SlotOf(page);
        if (slot == (page | 1)) slot = 0;
    }
}
}  // namespace ReadablePages

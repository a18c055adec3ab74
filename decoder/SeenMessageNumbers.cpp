/*
 * Numbers below 0x10000 are one bit each in low_; higher numbers claim the first free high_ slot
 * by compare-exchange against 0, so each number is reported once across threads.
 */
#include "SeenMessageNumbers.h"

bool SeenMessageNumbers::FirstTime(UINT number) {
    if (number < kLowNumbers) {
        LONG bit = static_cast<LONG>(1u << (number % 32));
        volatile LONG& word = low_[number / 32];
        if (word & bit) return false;
        // The plain read spares the interlocked write once the bit is set; only the thread whose
        // Or found the bit clear reports the first time.
        return (InterlockedOr(&word, bit) & bit) == 0;
    }
    for (volatile LONG& slot : high_) {
        LONG seen = InterlockedCompareExchange(&slot, static_cast<LONG>(number), 0);
        if (seen == 0) return true;  // the slot was free and is now this number's
        if (seen == static_cast<LONG>(number)) return false;
    }
    return false;
}

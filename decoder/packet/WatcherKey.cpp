/*
 * Makes, publishes and reads the 64-bit watcher key through the window's extra bytes. The key is
 * split into 32-bit halves at offsets 0 and 4 and joined again when read.
 */
#include "WatcherKey.h"
#include <bcrypt.h>

namespace road {

uint64_t NewWatcherKey() {
    uint64_t key = 0;
    if (BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&key), sizeof key, BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0) {
        // No system generator: what this moment and process make, which no
        // other process can count on.
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        key = (static_cast<uint64_t>(now.QuadPart) * 0x9E3779B97F4A7C15ull) ^
              (static_cast<uint64_t>(GetCurrentProcessId()) << 32) ^ reinterpret_cast<uintptr_t>(&now);
    }
    // A zero key from either source becomes 1, because 0 is what WatcherKeyOf returns for a window
    // with no key.
    return key ? key : 1;
}

void PublishWatcherKey(HWND watcher, uint64_t key) {
    SetWindowLongW(watcher, 0, static_cast<LONG>(static_cast<uint32_t>(key)));
    SetWindowLongW(watcher, 4, static_cast<LONG>(static_cast<uint32_t>(key >> 32)));
}

uint64_t WatcherKeyOf(HWND watcher) {
    if (!watcher) return 0;
    uint32_t low = static_cast<uint32_t>(GetWindowLongW(watcher, 0));
    uint32_t high = static_cast<uint32_t>(GetWindowLongW(watcher, 4));
    return static_cast<uint64_t>(high) << 32 | low;
}

}  // namespace road

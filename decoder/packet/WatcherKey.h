// The watcher's key: a random number that names the watcher's shared objects
// (the packet road, its event, the class watch table). The watcher makes its
// objects first and then publishes the key in its window's first eight extra
// bytes, which any process can read and only the watcher's process can write.
// A hooked process looks the key up once per watcher: with no key published
// it uses no shared object at all and sends to the window as before, so no
// other process can put an object of its own in the watcher's place.
#pragma once
#include <windows.h>
#include <cstdint>

namespace road {

// cbWndExtra of the watcher window's class.
constexpr int kWatcherWindowExtraBytes = 8;

// A new key, never 0.
uint64_t NewWatcherKey();
// Called in the watcher's own process, after its objects are made; 0 takes the key back.
void PublishWatcherKey(HWND watcher, uint64_t key);
// 0 when the window has published no key (or is not a watcher window).
uint64_t WatcherKeyOf(HWND watcher);

}  // namespace road

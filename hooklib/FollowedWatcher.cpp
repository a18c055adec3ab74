#include "FollowedWatcher.h"
#include "WatcherKey.h"

uint64_t FollowedWatcher::KeyOf(HWND watcher) { return road::WatcherKeyOf(watcher); }

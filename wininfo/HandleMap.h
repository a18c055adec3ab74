// HandleMap: a table keyed by a window handle, message number or family number.
// 97 buckets unless the owner asks for more (a table of every window on the
// desktop does); bucket ((key AND 0xFFFF) >> 4) mod the bucket count; new
// entries at the head of their chain (ChainedMap). Not locked: callers that
// share one across threads guard it.
#pragma once
#include <cstdint>
#include "ChainedMap.h"

inline unsigned HandleMapBucket(uintptr_t key, unsigned buckets = 97) {
    return static_cast<unsigned>(((key & 0xFFFF) >> 4) % buckets);
}

struct HandleKeys {
    using Key = uintptr_t;
    using LookupKey = uintptr_t;
    using Probe = uintptr_t;
    static Probe MakeProbe(uintptr_t key) { return key; }
    static unsigned Bucket(uintptr_t key, unsigned buckets) { return HandleMapBucket(key, buckets); }
    static bool Matches(uintptr_t kept, uintptr_t key) { return kept == key; }
};

template <typename V>
class HandleMap : public ChainedMap<HandleKeys, V> {
public:
    using ChainedMap<HandleKeys, V>::ChainedMap;
};

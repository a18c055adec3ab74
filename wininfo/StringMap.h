// StringMap: a hash map keyed by WString without regard to case.
// h = upper-case(c) XOR (h * 2) over the code units, bucket h mod the bucket
// count; new entries go to the head of their chain; iteration walks buckets in
// index order and each chain from its head (ChainedMap).
#pragma once
#include <cwchar>
#include "ChainedMap.h"
#include "WString.h"

unsigned StringMapHash(const wchar_t* key, int length);
bool StringKeysEqual(const WString& a, const wchar_t* b, int length);

struct StringKeys {
    using Key = WString;
    using LookupKey = const wchar_t*;
    struct Probe {
        const wchar_t* text;
        int length;
    };
    static Probe MakeProbe(const wchar_t* key) { return {key, static_cast<int>(wcslen(key))}; }
    static unsigned Bucket(const Probe& key, unsigned buckets) { return StringMapHash(key.text, key.length) % buckets; }
    static bool Matches(const WString& kept, const Probe& key) { return StringKeysEqual(kept, key.text, key.length); }
};

template <typename V>
class StringMap : public ChainedMap<StringKeys, V> {
public:
    using ChainedMap<StringKeys, V>::ChainedMap;
};

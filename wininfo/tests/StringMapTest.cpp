/*
 * Tests StringMap and HandleMap: lookups that ignore case, hashing into 97 buckets, chains that
 * put new entries first, iteration in bucket order, and HandleMap's bucket rule.
 */
#include "HandleMap.h"
#include "StringMap.h"
#include <gtest/gtest.h>

TEST(StringMap, FindsKeysWithoutRegardToCase) {
    StringMap<int> map;
    map.Set(L"Button", 1);
    int value = 0;
    EXPECT_TRUE(map.Lookup(L"BUTTON", value));
    EXPECT_EQ(1, value);
    EXPECT_TRUE(map.Lookup(L"button", value));
    EXPECT_FALSE(map.Lookup(L"Buttons", value));

    // Set with a key that differs only in case replaces the value, so the count stays 1.
    map.Set(L"BUTTON", 2);  // the same key: the value is replaced
    EXPECT_EQ(1u, map.GetCount());
    EXPECT_EQ(2, *map.Find(L"Button"));
    EXPECT_TRUE(map.Remove(L"bUtToN"));
    EXPECT_EQ(nullptr, map.Find(L"Button"));
}

TEST(StringMap, HashesUpperCaseUnitsIntoNinetySevenBuckets) {
    // h = upper(c) XOR (h * 2): "ab" -> ('A' * 2) ^ 'B' = 130 ^ 66 = 192; 192 mod 97 = 95.
    EXPECT_EQ(192u, StringMapHash(L"ab", 2));
    StringMap<int> map;
    EXPECT_EQ(97u, map.BucketCount());
    EXPECT_EQ(95u, map.BucketOf(L"ab"));
    EXPECT_EQ(map.BucketOf(L"AB"), map.BucketOf(L"ab"));
}

TEST(StringMap, NewEntriesGoToTheHeadOfTheirChain) {
    StringMap<int> map;
    // 'a'..: one-unit keys hash to their upper-case code; 'A' (65) and 65 + 97 = 162 share bucket 65.
    const wchar_t first[] = {L'A', 0};
    const wchar_t second[] = {wchar_t(162), 0};
    map.Set(first, 1);
    map.Set(second, 2);
    ASSERT_EQ(map.BucketOf(first), map.BucketOf(second));
    std::vector<WString> chain = map.ChainOf(map.BucketOf(first));
    ASSERT_EQ(2u, chain.size());
    EXPECT_STREQ(second, chain[0].c_str());
    EXPECT_STREQ(first, chain[1].c_str());
}

TEST(StringMap, IteratesBucketsInIndexOrder) {
    StringMap<int> map;
    // Iteration follows bucket index, not insertion order, so C, A, B come back as 1, 2, 3.
    map.Set(L"C", 3);  // bucket 67
    map.Set(L"A", 1);  // bucket 65
    map.Set(L"B", 2);  // bucket 66
    std::vector<int> seen;
    map.ForEach([&](const WString&, int& v) { seen.push_back(v); });
    EXPECT_EQ((std::vector<int>{1, 2, 3}), seen);
}

TEST(HandleMap, BucketsByTheLowWordShiftedRightByFour) {
    struct Case { uintptr_t key; unsigned bucket; };
    // Only the low word counts: 0x610 shifted right by four is 97, which lands in bucket 0.
    // 0x12340 gives 0x234 = 564 and 564 mod 97 = 79. 0xFFFF0010 has low word 0x10, which gives
    // bucket 1.
    const Case cases[] = {{0x0, 0}, {0x10, 1}, {0x1F, 1}, {0x610, 0}, {0x12340, (0x2340 >> 4) % 97},
                          {0xFFFF0010, 1}};
    for (const Case& c : cases) EXPECT_EQ(c.bucket, HandleMapBucket(c.key)) << std::hex << c.key;
}

TEST(HandleMap, TwoHandlesInOneBucketChainNewestFirst) {
    HandleMap<int> map;
    map.Set(0x10010, 1);
    // The newer handle heads the chain, and removing it leaves the older one still reachable.
    map.Set(0x20010, 2);  // same low word: same bucket
    EXPECT_EQ((std::vector<uintptr_t>{0x20010, 0x10010}), map.ChainOf(HandleMapBucket(0x10010)));
    EXPECT_EQ(1, *map.Find(0x10010));
    EXPECT_TRUE(map.Remove(0x20010));
    EXPECT_EQ(nullptr, map.Find(0x20010));
    EXPECT_EQ(1u, map.GetCount());
}

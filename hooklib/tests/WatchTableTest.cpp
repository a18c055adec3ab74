#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <vector>
#include "WatchTable.h"

namespace {
HWND Handle(uint32_t value) { return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(value)); }
}  // namespace

TEST(WatchTable, HandlesThatDifferAboveBit15ShareABucketAndStayApart) {
    WatchTable table;
    HWND low = Handle(0x00010230), high = Handle(0x7FFF0230), other = Handle(0x00010240);
    ASSERT_EQ(WatchTable::BucketOf(0x00010230), WatchTable::BucketOf(0x7FFF0230));
    EXPECT_FALSE(table.Contains(low));

    table.Add(low, 7);
    EXPECT_TRUE(table.Contains(low));
    EXPECT_FALSE(table.Contains(high));
    table.Add(high, 8);
    EXPECT_EQ(7u, table.TagOf(low));
    table.Add(low, 9);  // again: no second entry, the new watch's tag
    EXPECT_EQ(2, table.Count());
    EXPECT_EQ(9u, table.TagOf(low));
    EXPECT_EQ(8u, table.TagOf(high));
    EXPECT_EQ(0u, table.TagOf(other));
    EXPECT_EQ((std::vector<uint32_t>{0x7FFF0230, 0x00010230}), table.ChainOf(WatchTable::BucketOf(0x0230)));
    EXPECT_FALSE(table.Contains(other));

    EXPECT_TRUE(table.Remove(high));
    EXPECT_FALSE(table.Remove(high));
    EXPECT_FALSE(table.Contains(high));
    EXPECT_TRUE(table.Contains(low));
    EXPECT_EQ(1, table.Count());
}

TEST(WatchTable, BucketRule) {
    struct {
        uint32_t key;
        unsigned bucket;
    } cases[] = {{0x0000, 0}, {0x0010, 1}, {0x0610, 97 % 97}, {0xFFFF, (0xFFFu) % 97}, {0x12345678, (0x567u) % 97}};
    for (const auto& c : cases) EXPECT_EQ(c.bucket, WatchTable::BucketOf(c.key)) << std::hex << c.key;
}

TEST(WatchTable, LookUpsMeetAdditionsAndRemovalsOfOtherThreads) {
    WatchTable table;
    HWND steady = Handle(0x00020010);
    table.Add(steady, 1);
    std::atomic<bool> lost{false};
    std::vector<std::thread> threads;
    for (uint32_t writer = 0; writer < 3; ++writer) {
        threads.emplace_back([&table, writer] {
            for (uint32_t i = 0; i < 20000; ++i) {
                HWND churn = Handle(0x00100000 * (writer + 1) + 0x10 * (i % 512));  // shares buckets with steady
                table.Add(churn, i);
                table.Remove(churn);
            }
        });
    }
    for (int reader = 0; reader < 2; ++reader) {
        threads.emplace_back([&] {
            for (int i = 0; i < 50000; ++i) {
                if (!table.Contains(steady)) lost = true;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_FALSE(lost);
    EXPECT_EQ(1, table.Count());
    EXPECT_TRUE(table.Contains(steady));
}

/*
 * Checks GrowableArray's growth rule and its insert and remove operations. The step starts at 1,
 * is multiplied by 4 at each growth and is capped at 262144. A size asked for directly is
 * allocated exactly.
 */
#include "GrowableArray.h"
#include <gtest/gtest.h>

TEST(GrowableArray, GrowsByOneThenByFourTimesTheStep) {
    GrowableArray<int> array;
    std::vector<size_t> capacities;
    for (int i = 0; i < 400000; ++i) {
        size_t before = array.GetCapacity();
        array.Add(i);
        if (array.GetCapacity() != before) capacities.push_back(array.GetCapacity());
    }
    // Steps 1, 4, 16, ... 65536, 262144 (the cap), 262144.
    EXPECT_EQ((std::vector<size_t>{1, 5, 21, 85, 341, 1365, 5461, 21845, 87381, 349525, 611669}), capacities);
    EXPECT_EQ(399999, array[399999]);
}

// SetSize allocates exactly 1000. The next Add grows by the step, which is 4 after that first
// growth.
TEST(GrowableArray, ALargeRequestGrowsToExactlyTheNeededSize) {
    GrowableArray<int> array;
    array.SetSize(1000);
    EXPECT_EQ(1000u, array.GetCapacity());
    array.Add(1);  // the step is now 4
    EXPECT_EQ(1004u, array.GetCapacity());
}

TEST(GrowableArray, InsertsAndRemoves) {
    GrowableArray<int> array;
    for (int i : {1, 2, 4}) array.Add(i);
    // {1, 2, 4} becomes {1, 2, 3, 4} once 3 is inserted at index 2, and {2, 3, 4} after index 0 is
    // removed.
    array.InsertAt(2, 3);
    array.RemoveAt(0);
    EXPECT_EQ((std::vector<int>{2, 3, 4}), std::vector<int>(array.begin(), array.end()));
}

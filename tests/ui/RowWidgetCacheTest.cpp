#include "ui/RowWidgetCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each row is found once whatever order the ticks ask in; a row without widgets is remembered
// as such, and clearing finds every row again.
TEST(RowWidgetCache, FindsEachRowOnceInAnyOrderUntilCleared) {
    RowWidgetCache<int> cache;
    std::vector<int> searched;
    const auto find = [&searched](int32_t id) -> std::optional<int> {
        searched.push_back(id);
        if (id == 3) return std::nullopt;
        return id * 10;
    };
    for (const std::vector<int32_t>& order :
         {std::vector<int32_t>{1, 2, 3, 4}, {1, 2, 3, 4}, {4, 3, 2, 1}, {2, 4, 1, 3, 2}}) {
        for (const int32_t id : order) {
            int* widgets = cache.get(id, find);
            if (id == 3) {
                EXPECT_EQ(widgets, nullptr);
            } else {
                ASSERT_NE(widgets, nullptr) << id;
                EXPECT_EQ(*widgets, id * 10);
            }
        }
    }
    EXPECT_EQ(searched, (std::vector<int>{1, 2, 3, 4}));
    cache.clear();
    EXPECT_EQ(*cache.get(2, find), 20);
    EXPECT_EQ(searched, (std::vector<int>{1, 2, 3, 4, 2}));
}

}  // namespace

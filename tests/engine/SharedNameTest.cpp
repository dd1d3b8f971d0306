#include <gtest/gtest.h>

#include <string>

#include "engine/SharedName.h"

namespace engine::test {
namespace {

// Equal names share one copy, whatever was asked for in between; different names never do.
TEST(SharedNameTest, EqualNamesShareOneCopy) {
    const std::string& first = SharedName::of("image/unit/unit_101.png");
    // Names of one length and the same ends, so that some meet in the table of recent names.
    for (int i = 100; i < 400; ++i) SharedName::of("image/unit/unit_" + std::to_string(i) + ".png");
    const std::string& again = SharedName::of(std::string("image/unit/unit_") + "101.png");
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(again, "image/unit/unit_101.png");
    const std::string& other = SharedName::of("image/unit/unit_102.png");
    EXPECT_NE(&first, &other);
    EXPECT_EQ(other, "image/unit/unit_102.png");
    EXPECT_EQ(SharedName::of(""), SharedName::empty());
}

}  // namespace
}  // namespace engine::test

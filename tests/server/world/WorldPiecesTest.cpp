/*
 * Checks two helpers over many values and at the ends of their ranges: the codes made from user
 * ids, and random draws. Both tests use ASSERT inside their long loops, so the first bad value
 * ends the test instead of filling the log.
 */
#include "server/world/PlayerRecord.h"
#include "server/world/RandomSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace gameserver {
namespace {

TEST(UserCodeTest, TenDigitsUniquePerId) {
    std::set<std::string> codes;
    for (int64_t id = 1; id <= 20000; ++id) {
        const std::string code = PlayerRecord::userCode(id);
        ASSERT_EQ(code.size(), 10u) << id;
        ASSERT_NE(code.front(), '0') << id;
        ASSERT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << code;
        ASSERT_TRUE(codes.insert(code).second) << "id " << id << " repeats " << code;
    }
    // Ids outside the loop's range must still give ten characters; nothing is asked here about
    // their being unique.
    for (const int64_t id : {int64_t{0}, int64_t{-1}, int64_t{8'999'999'999}, INT64_MAX})
        EXPECT_EQ(PlayerRecord::userCode(id).size(), 10u) << id;
}

TEST(RandomSourceTest, DrawsStayInTheirRangeAtTheEdges) {
    RandomSource random(7);
    for (int i = 0; i < 1000; ++i) {
        const int64_t value = random.between(-3, 3);
        ASSERT_TRUE(value >= -3 && value <= 3) << value;
        ASSERT_LT(random.index(5), 5u);
    }
    EXPECT_EQ(random.between(4, 4), 4);
    EXPECT_EQ(random.between(9, 2), 9) << "an empty range gives its low end";
    random.between(INT64_MIN, INT64_MAX);  // the whole range, without overflow
    EXPECT_EQ(random.index(0), 0u);
    // At 0 and 100 the outcome is certain, so a single draw settles it.
    EXPECT_FALSE(random.chance(0));
    EXPECT_TRUE(random.chance(100));
}

}  // namespace
}  // namespace gameserver

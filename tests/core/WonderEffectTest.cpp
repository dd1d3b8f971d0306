/*
 * Checks the figures WonderEffect derives from an id, a level and an effect, and how its text
 * method puts them into a description. Both tests are tables of inputs and results and share no
 * state.
 */
#include "core/WonderEffect.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

TEST(WonderEffectTest, FiguresByIdLevelAndEffect) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    struct Case {
        int id;
        int level;
        int effect;
        std::vector<int64_t> figures;
    };
    // The rows for 222 and 232 raise the effect to the power of the level, with levels below 1
    // read as 1: 2 at level 3 gives 8, at level 0 gives 2. Those for 10 give effect times level
    // and its double.
    const Case cases[] = {
        {2, 1, 0, {10}},
        {2, 12, 0, {2000}},
        {2, 13, 0, {0}},
        {1, 0, 0, {0}},
        {9, 5, 99, {50}},
        {222, 3, 2, {8}},
        {222, 0, 2, {2}},
        {232, -1, 7, {7}},
        {10, 4, 5, {20, 40}},
        {10, 0, 5, {5, 10}},
        {232, 12, 10, {1'000'000'000'000}},
        // The power holds at the limit on the side its sign takes.
        {222, 64, 2, {kMax}},
        {222, 63, -2, {kMin}},
        {222, 64, -2, {kMax}},
        {222, 2147483647, 1, {1}},
        {222, 2147483647, 0, {0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WonderEffect::values(c.id, c.level, c.effect), c.figures)
            << c.id << " level " << c.level << " effect " << c.effect;
    }
}

TEST(WonderEffectTest, OnlyIntegerPlaceholdersTakeFigures) {
    struct Case {
        const char* description;
        const char* text;
    };
    const Case cases[] = {
        {"Attack +%d%%", "Attack +20%"},
        {"%d then %d", "20 then 40"},
        {"%s %n %x %lld %d", "%s %n %x %lld 20"},
        {"%d %d %d", "20 40 %d"},
        {"100%", "100%"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // These arguments yield 20 and 40, used up from left to right; a %d beyond them stays as
        // written.
        EXPECT_EQ(WonderEffect::text(c.description, 10, 4, 5), c.text) << c.description;
    }
}

}  // namespace

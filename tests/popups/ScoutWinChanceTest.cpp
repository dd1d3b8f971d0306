#include "popups/ScoutWinChance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct Side {
    int64_t total;
    int32_t wonder;
};

struct ChanceCase {
    const char* name;
    Side player;
    Side target;
    double chance;
    const char* verdict;
};

// Each side's strength is a uniform draw from its range; the chance is P(player > target).
const ChanceCase kCases[] = {
    // The ranges touch (1000 = 1000): ties go to the player.
    {"touching ranges", {1000, 0}, {1000, 0}, 1.0, "sure_win"},
    // Both 1100 to 1200: the two lower bounds are equal, half the draws win.
    {"equal ranges", {1000, 10}, {1000, 10}, 0.5, "not_sure_win"},
    // 1100-1200 against 1155-1260: the target lies higher; only the corner 1155-1200 is won:
    // 45^2 / (2 x 100 x 105).
    {"target higher", {1000, 10}, {1050, 10}, 2025.0 / 21000.0, "not_sure_defeat"},
    // 1100-1200 against 1000-1200: the player lies higher; only the corner 1100-1200 is lost:
    // 1 - 100^2 / (2 x 100 x 200).
    {"player higher", {1000, 10}, {800, 25}, 0.75, "not_sure_win"},
    // 1500-2000 against 1600 exactly: the target inside the player's range.
    {"target inside", {1000, 50}, {1600, 0}, 0.8, "not_sure_win"},
    // 1000 exactly against 990-1080: the player inside the target's range.
    {"player inside", {1000, 0}, {900, 10}, 10.0 / 90.0, "not_sure_defeat"},
    // 1000 against 1080-1260: no overlap.
    {"player below", {1000, 0}, {900, 20}, 0.0, "sure_defeat"},
    {"player above", {2000, 0}, {900, 20}, 1.0, "sure_win"},
    // Zero strength on both sides: the ranges touch at 0.
    {"nothing against nothing", {0, 0}, {0, 0}, 1.0, "sure_win"},
};

TEST(ScoutWinChanceTest, ChanceOfEveryWayTheRangesLie) {
    for (const ChanceCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const double chance =
            ScoutWinChance::chance(ScoutWinChance::rangeOf(c.player.total, c.player.wonder),
                                   ScoutWinChance::rangeOf(c.target.total, c.target.wonder));
        EXPECT_NEAR(chance, c.chance, 1e-12);
        EXPECT_STREQ(ScoutWinChance::verdictKey(chance), c.verdict);
    }
}

TEST(ScoutWinChanceTest, RangesAreCutTowardZero) {
    const ScoutWinChance::Range range = ScoutWinChance::rangeOf(1050, 10);
    EXPECT_EQ(range.min, 1155);
    EXPECT_EQ(range.max, 1260);
    const ScoutWinChance::Range odd = ScoutWinChance::rangeOf(999, 15);
    EXPECT_EQ(odd.min, 1148);  // 1148.85
    EXPECT_EQ(odd.max, 1298);  // 1298.7
}

TEST(ScoutWinChanceTest, ExactChanceMatchesCountingWholeDraws) {
    // Overlapping ranges of whole strengths: counting every pair of draws approaches the exact
    // chance, whichever side lies higher.
    const ScoutWinChance::Range pairs[][2] = {
        {{1100, 1200}, {1155, 1260}},
        {{1100, 1200}, {1000, 1200}},
        {{1500, 2000}, {1600, 1700}},
        {{1000, 1100}, {990, 1300}},
    };
    for (const auto& pair : pairs) {
        const ScoutWinChance::Range player = pair[0];
        const ScoutWinChance::Range target = pair[1];
        double wins = 0.0;
        double draws = 0.0;
        constexpr int kSteps = 400;
        for (int i = 0; i < kSteps; ++i) {
            const double u = player.min + (player.max - player.min) * (i + 0.5) / kSteps;
            for (int j = 0; j < kSteps; ++j) {
                const double e = target.min + (target.max - target.min) * (j + 0.5) / kSteps;
                wins += u > e ? 1.0 : 0.0;
                draws += 1.0;
            }
        }
        EXPECT_NEAR(ScoutWinChance::chance(player, target), wins / draws, 0.005)
            << player.min << "-" << player.max << " against " << target.min << "-" << target.max;
    }
}

TEST(ScoutWinChanceTest, WinSideStartsAtOneHalf) {
    EXPECT_TRUE(ScoutWinChance::isWinSide(0.5));
    EXPECT_FALSE(ScoutWinChance::isWinSide(0.4999));
    EXPECT_STREQ(ScoutWinChance::verdictKey(0.5), "not_sure_win");
    EXPECT_STREQ(ScoutWinChance::verdictKey(0.0001), "not_sure_defeat");
}

}  // namespace

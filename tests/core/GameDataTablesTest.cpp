/*
 * Checks the fixed lookups of GameData, Palette and FamousSayings against literal values, mostly
 * at the edges of their ranges and just past them, where a default has to come back. The lookups
 * that draw from the shared engine::Random are tested by replay: seed it, make the expected draws
 * by hand, seed it again with the same number and let the lookup draw. Such a test therefore also
 * fixes the order of the draws. Changing a table entry, a default or a draw means changing the
 * expectations here too.
 */
#include "core/FamousSayings.h"
#include "core/GameData.h"
#include "core/Palette.h"
#include "core/VtCommonUtils.h"

#include "engine/Application.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using engine::Color3B;
using engine::Vec2;

// Neighbouring points on both sides pin a threshold exactly: 49 is still rank 0 and 50 is rank 1,
// 69999 is rank 18 and 70000 is rank 19. Negative points stay at rank 0; 100000 and INT32_MAX both
// give the top rank, 20.
TEST(Rank, BordersOfTheThresholds) {
    const struct {
        int32_t points;
        int32_t rank;
    } cases[] = {
        {INT32_MIN, 0}, {-1, 0},     {0, 0},       {49, 0},         {50, 1},
        {99, 1},        {100, 2},    {999, 7},     {1000, 8},       {69999, 18},
        {70000, 19},    {99999, 19}, {100000, 20}, {INT32_MAX, 20},
    };
    for (const auto& c : cases) EXPECT_EQ(GameData::getRank(c.points), c.rank) << c.points;
}

// Rank 20 has no next rank and repeats the goal of rank 19, 100000; negative ranks get that number
// too.
TEST(Rank, GoalIsWhereTheNextRankBegins) {
    const struct {
        int32_t rank;
        int32_t goal;
    } cases[] = {
        {0, 50},     {1, 100},     {4, 300},     {9, 2000},    {14, 15000},         {17, 50000},
        {18, 70000}, {19, 100000}, {20, 100000}, {-1, 100000}, {INT32_MIN, 100000},
    };
    for (const auto& c : cases) EXPECT_EQ(GameData::getRankGoal(c.rank), c.goal) << c.rank;
    // Every goal below the top is the threshold at which getRank moves up.
    for (int32_t rank = 0; rank <= 19; ++rank) {
        // For rank 4 the goal is 300, so 300 points must give rank 5 and 299 still rank 4. The
        // loop ends at 19 because the goal of rank 20 leads to rank 20 again, not to 21.
        const int32_t goal = GameData::getRankGoal(rank);
        EXPECT_EQ(GameData::getRank(goal), rank + 1) << rank;
        EXPECT_EQ(GameData::getRank(goal - 1), rank) << rank;
    }
}

// Rounding up shows around the hour: 3599 and 3600 seconds both cost 20, one second more costs 21.
// A single second already costs 1, while zero and negative times cost nothing.
TEST(FinishCash, PriceOfTheRemainingTimeRoundedUp) {
    const struct {
        int32_t seconds;
        int32_t cash;
    } cases[] = {
        {0, 0},     {1, 1},     {600, 5},     {1800, 12},     {3599, 20}, {3600, 20},
        {3601, 21}, {7200, 35}, {86400, 255}, {604800, 1206}, {-1, 0},    {INT32_MIN, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(GameData::getFinishCash(c.seconds), c.cash) << c.seconds;
}

// For maps the default equals the name of map 0, so an index out of range cannot be told from map
// 0 by its name.
TEST(Names, SidesAndMapsWithTheirDefaults) {
    EXPECT_EQ(GameData::getTeamName(1), "North");
    EXPECT_EQ(GameData::getTeamName(2), "South");
    EXPECT_EQ(GameData::getTeamName(3), "West");
    EXPECT_EQ(GameData::getTeamName(0), "East");
    EXPECT_EQ(GameData::getTeamName(4), "East");
    EXPECT_EQ(GameData::getTeamName(-1), "East");

    EXPECT_EQ(GameData::getMapName(0), "Middle East");
    EXPECT_EQ(GameData::getMapName(1), "East Asia");
    EXPECT_EQ(GameData::getMapName(2), "Europe");
    EXPECT_EQ(GameData::getMapName(3), "Africa");
    EXPECT_EQ(GameData::getMapName(4), "North America");
    EXPECT_EQ(GameData::getMapName(5), "Middle East");
    EXPECT_EQ(GameData::getMapName(-1), "Middle East");
}

TEST(Names, NationNamesAreLocalisedByTheirTwoDigitKey) {
    // No table holds these keys here, so each stands for itself.
    EXPECT_EQ(GameData::getNationName(3), "nation_03");
    EXPECT_EQ(GameData::getNationName(12), "nation_12");
}

// Maps run from 0 to 4 and locations from 0 to 5; these are two samples per map, not the whole
// table.
TEST(MapLocation, FixedPointsOfEveryMap) {
    const struct {
        int32_t map;
        int32_t location;
        Vec2 point;
    } cases[] = {
        {0, 0, {334, 349}}, {0, 5, {310, 185}}, {1, 0, {75, 484}},  {1, 4, {459, 571}},
        {2, 1, {146, 219}}, {2, 5, {529, 278}}, {3, 0, {388, 552}}, {3, 5, {377, 83}},
        {4, 0, {82, 249}},  {4, 5, {455, 80}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameData::getMapLocation(c.map, c.location), c.point)
            << c.map << "/" << c.location;
    }
}

// Each row steps over one bound of one index while the other index stays valid: map 5 and -1,
// location 6 and -1.
TEST(MapLocation, OutsideTheTableARandomPointDrawnXFirst) {
    const struct {
        int32_t map;
        int32_t location;
    } outside[] = {{5, 0}, {0, 6}, {-1, 0}, {0, -1}};
    engine::Random& random = engine::Random::instance();
    for (const auto& c : outside) {
        random.seed(1234);
        // Two statements keep the order x, then y. With both draws inside the Vec2 call below, C++
        // would leave their order open and the expected point could come out swapped.
        const uint32_t x = random.next() % 300;
        const uint32_t y = random.next() % 300;
        random.seed(1234);
        EXPECT_EQ(GameData::getMapLocation(c.map, c.location),
                  Vec2(static_cast<float>(x), static_cast<float>(y)))
            << c.map << "/" << c.location;
    }
    // A remainder of 300 lies between 0 and 299, so both ends are allowed. The fixed seed gives
    // the same 200 points on each run.
    random.seed(99);
    for (int i = 0; i < 200; ++i) {
        const Vec2 point = GameData::getMapLocation(9, 9);
        EXPECT_GE(point.x, 0.0f);
        EXPECT_LE(point.x, 299.0f);
        EXPECT_GE(point.y, 0.0f);
        EXPECT_LE(point.y, 299.0f);
    }
}

// Grades 0 and 17 are the first misses on either side and give white, which is also the colour of
// grade 1. The comparisons between grades tie the shared colours together: 9 and 12 to 4, 14 to 3,
// 15 to 7.
TEST(Colors, GradeColorsAtTheEdgesAndSharedEntries) {
    EXPECT_EQ(GameData::getGradeColor(1), Color3B::WHITE);
    EXPECT_EQ(GameData::getGradeColor(0), Color3B::WHITE);
    EXPECT_EQ(GameData::getGradeColor(17), Color3B::WHITE);
    EXPECT_EQ(GameData::getGradeColor(INT32_MIN), Color3B::WHITE);
    EXPECT_EQ(GameData::getGradeColor(2), Color3B(158, 249, 0));
    EXPECT_EQ(GameData::getGradeColor(10), Color3B(255, 44, 40));
    EXPECT_EQ(GameData::getGradeColor(16), Color3B(255, 169, 5));
    EXPECT_EQ(GameData::getGradeColor(4), Color3B(255, 233, 86));
    EXPECT_EQ(GameData::getGradeColor(9), GameData::getGradeColor(4));
    EXPECT_EQ(GameData::getGradeColor(12), GameData::getGradeColor(4));
    EXPECT_EQ(GameData::getGradeColor(14), GameData::getGradeColor(3));
    EXPECT_EQ(GameData::getGradeColor(15), GameData::getGradeColor(7));
}

// Types 1 and 6 must match palette entries 1 and 6, whose literals the next test repeats.
TEST(Colors, UnitTypeColorsComeFromThePalette) {
    EXPECT_EQ(GameData::getUnitTypeColor(0), Color3B::WHITE);
    EXPECT_EQ(GameData::getUnitTypeColor(7), Color3B::WHITE);
    EXPECT_EQ(GameData::getUnitTypeColor(INT32_MIN), Color3B::WHITE);
    EXPECT_EQ(GameData::getUnitTypeColor(1), Color3B(255, 59, 18));
    EXPECT_EQ(GameData::getUnitTypeColor(3), Color3B(86, 233, 255));
    EXPECT_EQ(GameData::getUnitTypeColor(4), Color3B(134, 255, 53));
    EXPECT_EQ(GameData::getUnitTypeColor(6), Color3B(255, 233, 86));
}

// The two lookups have separate index ranges: 7 is a miss for color() but a filled entry for
// particleColor().
TEST(Colors, PaletteEntriesAtTheEdgesOfTheirRanges) {
    EXPECT_EQ(Palette::color(1), Color3B(255, 59, 18));
    EXPECT_EQ(Palette::color(6), Color3B(255, 233, 86));
    EXPECT_EQ(Palette::color(19), Color3B(210, 255, 0));
    EXPECT_EQ(Palette::color(33), Color3B(5, 255, 252));
    EXPECT_EQ(Palette::color(0), Color3B::WHITE);
    EXPECT_EQ(Palette::color(7), Color3B::WHITE);
    EXPECT_EQ(Palette::color(34), Color3B::WHITE);
    // The outer parentheses keep the braced commas together; without them the macro would split
    // the value into several arguments.
    EXPECT_EQ(Palette::particleColor(7), (Palette::ParticleColor{1, 0, 0, 1}));
    EXPECT_EQ(Palette::particleColor(18), (Palette::ParticleColor{1, 1, 1, 0}));
    EXPECT_EQ(Palette::particleColor(6), Palette::ParticleColor{});
    EXPECT_EQ(Palette::particleColor(19), Palette::ParticleColor{});
}

TEST(FamousSaying, EveryEntryIsAQuotationAndItsAuthor) {
    VtCommonUtils utils;
    for (std::size_t i = 0; i < FamousSayings::kCount; ++i) {
        for (const char* entry : {FamousSayings::english(i), FamousSayings::korean(i)}) {
            const auto pieces = utils.split(entry, "--");
            // The separator has to occur exactly once, as a saying with a second "--" in it would
            // give three pieces. This is an ASSERT because the next lines index both pieces.
            ASSERT_EQ(pieces.size(), 2u) << entry;
            EXPECT_FALSE(pieces[0].empty()) << entry;
            EXPECT_FALSE(pieces[1].empty()) << entry;
        }
    }
}

// The language lives in the Application singleton and would leak into later tests, so it is put
// back even after a failed assertion.
class FamousSayingByLanguage : public ::testing::Test {
protected:
    void TearDown() override {
        engine::Application::instance().setLanguage(engine::Language::English);
    }
};

TEST_F(FamousSayingByLanguage, KoreanTableOnAKoreanDeviceEnglishOtherwise) {
    const struct {
        engine::Language language;
        bool korean;
    } cases[] = {
        {engine::Language::Korean, true},
        {engine::Language::English, false},
        {engine::Language::Japanese, false},
        {engine::Language::Chinese, false},
    };
    engine::Random& random = engine::Random::instance();
    for (const auto& c : cases) {
        engine::Application::instance().setLanguage(c.language);
        // The language picks the table but must not change the index: for one seed the Korean and
        // the English case expect the same n.
        for (uint32_t seed : {1u, 77u, 4096u}) {
            random.seed(seed);
            const std::size_t n = random.next() % FamousSayings::kCount;
            random.seed(seed);
            EXPECT_EQ(GameData::getFamousSaying(),
                      c.korean ? FamousSayings::korean(n) : FamousSayings::english(n))
                << static_cast<int>(c.language) << " seed " << seed;
        }
    }
}

}  // namespace

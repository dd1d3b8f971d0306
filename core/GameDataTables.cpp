/*
 * Turns plain numbers such as points, seconds, map and grade numbers into the ranks, prices,
 * names, places and colours the game uses for them. Most lookups share one pattern: the number is
 * checked against a constant table, and one outside it gets a fallback value instead of an error.
 * Nothing is remembered between calls here, but the random map places and the sayings draw from
 * the engine's shared random generator, so the same arguments can give different results.
 */
#include "core/GameData.h"

#include "core/EncryptUtil.h"
#include "core/FamousSayings.h"
#include "core/Palette.h"
#include "core/VtLangHandler.h"
#include "engine/Application.h"
#include "engine/Random.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Rank r begins at the r-th threshold; below the first the rank is 0.
constexpr std::array<int32_t, 20> kRankThresholds = {
    50,   100,  150,  200,   300,   500,   700,   1000,  1500,  2000,
    3000, 5000, 7000, 10000, 15000, 20000, 30000, 50000, 70000, 100000,
};

// Points at which rank + 1 begins, for the ranks 0 to 18.
constexpr std::array<int32_t, 19> kRankGoals = {
    50,   100,  150,  200,   300,   500,   700,   1000,  1500,  2000,
    3000, 5000, 7000, 10000, 15000, 20000, 30000, 50000, 70000,
};
// Equals the last rank threshold. The goals before it repeat the other thresholds in order, so a
// changed threshold must be changed here or in the goals too.
constexpr int32_t kTopRankGoal = 100000;

constexpr double kFinishCashPerHour = 20.0;
// Below 1, so the price grows more slowly than the time: 8 hours cost 106, not 8 times the 20 of
// one hour.
constexpr double kFinishCashExponent = 0.8;

// Side 1 to 3; every other side is the East.
constexpr std::array<const char*, 4> kTeamNames = {"East", "North", "South", "West"};

// Map 0 to 4; every other map is the Middle East, map 0's name.
constexpr std::array<const char*, 5> kMapNames = {
    "Middle East", "East Asia", "Europe", "Africa", "North America",
};

constexpr int kMapLocationsPerMap = 6;
// Rows are indexed by the same map number as the map names, so both tables must keep the same
// order.
constexpr std::array<std::array<engine::Vec2, kMapLocationsPerMap>, 5> kMapLocations = {{
    {{{334, 349}, {463, 378}, {140, 505}, {171, 357}, {474, 200}, {310, 185}}},  // Middle East
    {{{75, 484}, {567, 329}, {274, 500}, {318, 347}, {459, 571}, {197, 82}}},    // East Asia
    {{{94, 386}, {146, 219}, {276, 358}, {300, 143}, {553, 498}, {529, 278}}},   // Europe
    {{{388, 552}, {232, 553}, {212, 356}, {401, 393}, {555, 310}, {377, 83}}},   // Africa
    {{{82, 249}, {90, 450}, {506, 417}, {539, 256}, {202, 93}, {455, 80}}},      // North America
}};
// A member without a fixed place lands at random within this square.
constexpr uint32_t kRandomLocationRange = 300;

// Colours of the grades 2 to 16; several grades share one. Other grades are white.
constexpr int32_t kFirstColoredGrade = 2;
constexpr engine::Color3B kGradeGreen{158, 249, 0};
constexpr engine::Color3B kGradeBlue{27, 166, 255};
constexpr engine::Color3B kGradeYellow{255, 233, 86};
constexpr engine::Color3B kGradeAmber{255, 169, 5};
constexpr engine::Color3B kGradeOrange{249, 111, 0};
constexpr engine::Color3B kGradePurple{203, 103, 255};
constexpr engine::Color3B kGradeCyan{45, 255, 253};
constexpr engine::Color3B kGradeRed{255, 44, 40};
constexpr engine::Color3B kGradeDeepBlue{0, 150, 255};
constexpr engine::Color3B kGradeLime{134, 255, 53};
constexpr std::array<engine::Color3B, 15> kGradeColors = {
    kGradeGreen,     // 2
    kGradeBlue,      // 3
    kGradeYellow,    // 4
    kGradeAmber,     // 5
    kGradeOrange,    // 6
    kGradePurple,    // 7
    kGradeCyan,      // 8
    kGradeYellow,    // 9
    kGradeRed,       // 10
    kGradeDeepBlue,  // 11
    kGradeYellow,    // 12
    kGradeLime,      // 13
    kGradeBlue,      // 14
    kGradePurple,    // 15
    kGradeAmber,     // 16
};

// Palette entry of the unit types 1 to 6.
constexpr std::array<int, 6> kUnitTypePaletteEntries = {1, 2, 5, 3, 4, 6};

// Guards every table lookup below; the index is signed because callers pass raw numbers that may
// be negative.
template <typename Table>
bool inTable(const Table& table, int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < table.size();
}

}  // namespace

int32_t GameData::getRank(int32_t points) {
    // The distance to the first threshold greater than the points counts the thresholds already
    // reached. Exactly 50 points skip the entry 50 and give rank 1, 49 give 0, and 100000 or more
    // give 20. The thresholds must stay ascending for this search.
    return static_cast<int32_t>(
        std::upper_bound(kRankThresholds.begin(), kRankThresholds.end(), points) -
        kRankThresholds.begin());
}

int32_t GameData::getRankGoal(int32_t rank) {
    // Rank 1 gives 100. Ranks 19 and 20 get the top goal, and so does a negative rank.
    return inTable(kRankGoals, rank) ? kRankGoals[rank] : kTopRankGoal;
}

int32_t GameData::getFinishCash(int32_t seconds) {
    // Zero and negative counts cost nothing (a negative count has no real power).
    if (seconds <= 0) return 0;
    const float hours = static_cast<float>(seconds) / 3600.0f;
    const double price =
        kFinishCashPerHour * std::pow(static_cast<double>(hours), kFinishCashExponent);
    // Rounding up makes even one second, about 0.03 before rounding, cost 1.
    return static_cast<int32_t>(std::ceil(price));
}

std::string GameData::getTeamName(int32_t side) {
    return inTable(kTeamNames, side) ? kTeamNames[side] : kTeamNames[0];
}

std::string GameData::getMapName(int32_t map) {
    return inTable(kMapNames, map) ? kMapNames[map] : kMapNames[0];
}

engine::Vec2 GameData::getMapLocation(int32_t map, int32_t location) {
    // The map must be checked first, because the second check already indexes the table with it.
    if (inTable(kMapLocations, map) && inTable(kMapLocations[map], location)) {
        return kMapLocations[map][location];
    }
    engine::Random& random = engine::Random::instance();
    // Each axis gets a whole number from 0 to 299, drawn anew on every call, so a caller that
    // needs a steady place must keep the result.
    const uint32_t x = random.next() % kRandomLocationRange;
    const uint32_t y = random.next() % kRandomLocationRange;
    return {static_cast<float>(x), static_cast<float>(y)};
}

std::string GameData::getNationName(int32_t nation) {
    // The number is padded to two digits, so nation 7 looks up "nation_07".
    return VtLangHandler::valueForKey(EncryptUtil::string_format("nation_%02d", nation));
}

engine::Color3B GameData::getGradeColor(int32_t grade) {
    // Returning here first also keeps the subtraction below from overflowing for the lowest
    // int32_t values.
    if (grade < kFirstColoredGrade) return engine::Color3B::WHITE;
    const int32_t index = grade - kFirstColoredGrade;
    return inTable(kGradeColors, index) ? kGradeColors[index] : engine::Color3B::WHITE;
}

engine::Color3B GameData::getUnitTypeColor(int32_t type) {
    if (type < 1) return engine::Color3B::WHITE;
    const int32_t index = type - 1;
    // Types do not map straight to palette entries: type 3 takes entry 5 and type 4 takes entry 3.
    return inTable(kUnitTypePaletteEntries, index) ? Palette::color(kUnitTypePaletteEntries[index])
                                                   : engine::Color3B::WHITE;
}

std::string GameData::getFamousSaying() {
    // One index serves both languages, so each list must have kCount sayings.
    const std::size_t n = engine::Random::instance().next() % FamousSayings::kCount;
    const bool korean =
        engine::Application::instance().currentLanguage() == engine::Language::Korean;
    return korean ? FamousSayings::korean(n) : FamousSayings::english(n);
}

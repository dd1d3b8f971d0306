/*
 * Checks the ranking rows without a page or a server: the static functions of GuildRankingRows are
 * called directly with ranks, window sizes and small JSON records. The first tests cover the
 * arithmetic behind headers, rewards, gaps and window numbering. The last one builds real row
 * nodes and searches them for their texts, which needs the rank format installed in SetUp.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "clan/GuildRankingRows.h"
#include "core/GameData.h"
#include "engine/RefPtr.h"
#include "engine/headless/NodeFinder.h"
#include "tests/support/GameTest.h"

namespace {

using engine::headless::NodeFinder;
using Rows = GuildRankingRows;

class GuildRankingRowsTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useLanguageTable({{"Rank", "Rank %d"}});
    }
    // The returned document owns the parsed values, so it has to outlive any row record that is
    // pointed to from it.
    static rapidjson::Document record(const char* text) {
        rapidjson::Document made;
        made.Parse(text);
        return made;
    }
    static bool shows(engine::Node* row, const std::string& text) {
        return !NodeFinder::byText(row, text).empty();
    }
};

TEST_F(GuildRankingRowsTest, ThePlayerRewardListHeadsEachBandAtItsFirstRankAndSpacesItsTens) {
    // rank -> the header before its row ("" for none); ranks with a gap above their row.
    const std::map<int, std::string> headers = {
        {1, "Rank 1 : 5000 Cash"},    {2, "Rank 2 : 3000 Cash"},     {3, "Rank 3 : 2000 Cash"},
        {4, "~ Rank 5 : 1000 Cash"},  {6, "~ Rank 10 : 500 Cash"},   {11, "~ Rank 20 : 300 Cash"},
        {21, "~ Rank 50 : 200 Cash"}, {51, "~ Rank 100 : 100 Cash"},
    };
    // Ranks 11, 21 and 51 open a ten as well, but a band header already separates them, so they
    // get no gap.
    const std::vector<int> gapped = {31, 41};
    for (int rank = 1; rank <= 60; ++rank) {
        SCOPED_TRACE(rank);
        const auto band = Rows::playerBandStartingAt(rank);
        const auto header = headers.find(rank);
        // Checked in both directions: a band must start at each listed rank and at no other rank
        // up to 60.
        ASSERT_EQ(band.has_value(), header != headers.end());
        if (band) {
            EXPECT_EQ(Rows::playerBandHeader(rank, *band), header->second);
        }
        const bool gap = std::find(gapped.begin(), gapped.end(), rank) != gapped.end();
        EXPECT_EQ(Rows::playerRewardGap(rank), gap ? 30.0f : 0.0f);
    }
    // 61 opens a ten inside the band that ends at 100, and 101 lies past the last band; both still
    // get the gap.
    EXPECT_EQ(Rows::playerRewardGap(61), 30.0f);
    EXPECT_EQ(Rows::playerRewardGap(101), 30.0f);
}

TEST_F(GuildRankingRowsTest, AClanHeaderNamesItsPlaceNameAndReward) {
    // Places 4 and 5 share one reward, and so do the tested places 6 and 10. 0 and -1 get the 2000
    // of places 4 and 5, not the first place's reward.
    const struct {
        int clanRank;
        int reward;
    } cases[] = {{1, 20000}, {2, 10000}, {3, 5000}, {4, 2000}, {5, 2000},
                 {6, 900},   {10, 900},  {0, 2000}, {-1, 2000}};
    for (const auto& c : cases) EXPECT_EQ(Rows::clanReward(c.clanRank), c.reward) << c.clanRank;
    const auto row = record(R"({"clan_rank": 2, "clan_name": "Amber Watch", "clan_id": 3905})");
    EXPECT_EQ(Rows::clanRewardHeader(row), "Rank 2: Amber Watch (10000 Cash)");
}

TEST_F(GuildRankingRowsTest, TheOwnWindowIsNumberedAroundTheOwnPlaceFromOneAtTheTop) {
    // Without an own index the window is taken as centred: the place less half the size, rounded
    // down, and at least 1. So 12 - 5 / 2 gives 10, while 1 - 3 / 2 gives 0 and is raised to 1.
    EXPECT_EQ(Rows::windowFirstRank(12, 5), 10);
    EXPECT_EQ(Rows::windowFirstRank(1, 3), 1) << "not 0";
    EXPECT_EQ(Rows::windowFirstRank(2, 4), 1);
    EXPECT_EQ(Rows::windowFirstRank(0, 0), 1);
    // With the own row found, counted back from it: the last of 60 in a window of three.
    EXPECT_EQ(Rows::windowFirstRank(60, 3, 2), 58) << "not 59";
    EXPECT_EQ(Rows::windowFirstRank(12, 5, 2), 10);
    EXPECT_EQ(Rows::windowFirstRank(1, 3, 0), 1);
    // Counting back 7 from 12 would give 5; the centred result of 10 is used instead.
    EXPECT_EQ(Rows::windowFirstRank(12, 5, 7), 10) << "an index outside the window is ignored";
    // The index counts from zero, so 10 is the row of rank 11. Index 0 is a multiple of ten too,
    // but nothing stands above it.
    for (size_t i : {0u, 1u, 9u, 11u, 19u}) EXPECT_EQ(Rows::rankedGap(i), 0.0f) << i;
    for (size_t i : {10u, 20u}) EXPECT_EQ(Rows::rankedGap(i), 30.0f) << i;
}

TEST_F(GuildRankingRowsTest, APlayerWithoutAClanHasNoGuildLineAndNoVisit) {
    const auto clanless = record(R"({"user_id": 7, "nation_id": 2, "user_name": "Ivo",
        "trophy": "1200", "clan_name": null, "clan_id": null, "clan_logo": 0})");
    const auto named = record(R"({"user_id": 8, "nation_id": 2, "user_name": "Sela",
        "trophy": "1100", "clan_name": "Salt Oath", "clan_id": null, "clan_logo": 4})");
    const auto member = record(R"({"user_id": 9, "nation_id": 2, "user_name": "Orrin",
        "trophy": "1000", "clan_name": "Salt Oath", "clan_id": 3907, "clan_logo": 4})");
    // The guild line depends on the clan's name alone. Visit needs a clan id and the ranking list,
    // so the same member loses the button in the reward list.
    const struct {
        const rapidjson::Value* player;
        Rows::PlayerList list;
        bool guildLine, visit;
    } cases[] = {
        {&clanless, Rows::PlayerList::Ranking, false, false},
        {&named, Rows::PlayerList::Ranking, true, false},
        {&member, Rows::PlayerList::Ranking, true, true},
        {&member, Rows::PlayerList::PlayerReward, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GameData::getString_json(*c.player, "user_name"));
        engine::RefPtr<engine::Node> row(Rows::playerRow(*c.player, 4, false, c.list));
        EXPECT_EQ(row->getContentSize().height, Rows::kRowHeight);
        EXPECT_TRUE(shows(row.get(), "Rank 4"));
        EXPECT_EQ(shows(row.get(), "Guild: "), c.guildLine);
        EXPECT_EQ(shows(row.get(), "Visit"), c.visit);
    }
}

}  // namespace

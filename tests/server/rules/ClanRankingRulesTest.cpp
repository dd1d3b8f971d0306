// The rankings on the tournament world: 60 clans (3901 to 3960) and 120 players (3000 to 3119,
// the last ten without a clan); Granite Crown (3901) stands 12th among the clans.

#include "tests/server/ServerTestFixture.h"

#include "server/rules/ClanRules.h"
#include "server/rules/RankingBoard.h"
#include "server/world/ServerClock.h"

#include <string>
#include <vector>

namespace gameserver::test {
namespace {

constexpr int64_t kLeader = 3000;
// One of the last ten players, 3110 to 3119, who have no clan.
constexpr int64_t kClanless = 3115;
constexpr int64_t kFixtureClan = 3901;
constexpr int64_t kMoment = 1'700'000'000;

class ClanRankingRulesTest : public ServerTest {
protected:
    // Seats the tournament world anew as the given player, so a test can change its player midway.
    // The clock is set each time, since the expected countdowns are worked out from kMoment.
    void seatAs(int64_t userId) {
        std::string error;
        ASSERT_TRUE(server().seatFixture(kDeviceText, "tournament", error, userId)) << error;
        server().clock().set(kMoment);
    }
    // Reads one member of every row as a number, whether it was sent as text or as a number. A row
    // without the member gives -9, so the values keep the positions of their rows.
    static std::vector<int64_t> column(const rapidjson::Value& rows, const char* member) {
        std::vector<int64_t> values;
        for (const auto& row : rows.GetArray()) {
            const auto* value = JsonTools::member(row, member);
            values.push_back(!value              ? -9
                             : value->IsString() ? std::stoll(value->GetString())
                                                 : JsonTools::integer(row, member));
        }
        return values;
    }
    static bool bestFirst(const std::vector<int64_t>& trophies) {
        // Read backwards, the list must rise or stay level. So 9, 7, 7 passes, equal trophies
        // being allowed, and 7, 9 fails.
        return std::is_sorted(trophies.rbegin(), trophies.rend());
    }
};

TEST_F(ClanRankingRulesTest, ClansStandBestFirstWithTheOwnClanInAWindowOfFive) {
    seatAs(kLeader);
    const Reply ranking = act("clan/ranking");
    ASSERT_EQ(ranking.code(), kResultOk) << ranking.body;
    const auto& clans = ranking.member("clan_list");
    EXPECT_EQ(clans.Size(), ClanRules::kRankedRows);
    EXPECT_TRUE(clans[0]["clan_trophy"].IsString()) << "trophies as text";
    EXPECT_TRUE(bestFirst(column(clans, "clan_trophy")));
    // Index 11 is the twelfth place, matching the myclan_rank checked below.
    EXPECT_EQ(column(clans, "clan_id")[11], kFixtureClan);
    EXPECT_EQ(JsonTools::integer(clans[11], "max_member_count"), 20);

    EXPECT_EQ(JsonTools::integer(ranking.json, "myclan_rank"), 12);
    const auto window = column(ranking.member("myclan_list"), "clan_id");
    ASSERT_EQ(window.size(), 5u);
    EXPECT_EQ(window[2], kFixtureClan);
    const auto ranked = column(clans, "clan_id");
    // The twelfth clan has two neighbours on either side: indexes 9 to 13 of the full list, which
    // are places 10 to 14, with the own clan in the middle at window[2].
    EXPECT_EQ(window, std::vector<int64_t>(ranked.begin() + 9, ranked.begin() + 14));
    EXPECT_EQ(JsonTools::integer(ranking.json, "end_time"),
              RankingBoard::secondsToTournamentEnd(kMoment));

    // Without a clan: no place and an empty window.
    seatAs(kClanless);
    const Reply clanless = act("clan/ranking");
    EXPECT_EQ(JsonTools::integer(clanless.json, "myclan_rank"), 0);
    EXPECT_EQ(clanless.member("myclan_list").Size(), 0u);
}

TEST_F(ClanRankingRulesTest, PlayersStandBestFirstAndAClanlessOneHasNoClan) {
    seatAs(kClanless);
    const Reply ranking = act("user/ranking");
    ASSERT_EQ(ranking.code(), kResultOk) << ranking.body;
    const auto& players = ranking.member("user_list");
    EXPECT_EQ(players.Size(), ClanRules::kRankedRows);
    EXPECT_TRUE(players[0]["trophy"].IsString());
    EXPECT_TRUE(bestFirst(column(players, "trophy")));
    const int64_t rank = JsonTools::integer(ranking.json, "my_rank");
    ASSERT_GT(rank, 0);
    const auto& mine = ranking.member("my_list");
    // The window begins up to two places above the player, so the own row has index 0 for rank 1,
    // index 1 for rank 2 and index 2 from rank 3 on.
    const size_t own = static_cast<size_t>(std::min<int64_t>(rank - 1, 2));
    EXPECT_EQ(JsonTools::integer(mine[static_cast<rapidjson::SizeType>(own)], "user_id"),
              kClanless);
    EXPECT_TRUE(mine[static_cast<rapidjson::SizeType>(own)]["clan_name"].IsNull());
    EXPECT_TRUE(mine[static_cast<rapidjson::SizeType>(own)]["clan_id"].IsNull());
    EXPECT_EQ(JsonTools::integer(ranking.json, "end_time_user"),
              RankingBoard::secondsToTournamentEnd(kMoment));

    // The best player's window has no places above it.
    seatAs(column(players, "user_id")[0]);
    const Reply best = act("user/ranking");
    EXPECT_EQ(JsonTools::integer(best.json, "my_rank"), 1);
    // Three rows remain: the player and the two places below.
    EXPECT_EQ(best.member("my_list").Size(), 3u);
}

TEST_F(ClanRankingRulesTest, TheTournamentsRewardTheTenBestClansMembersAndTheHundredBestPlayers) {
    seatAs(kLeader);
    // The ranking is fetched to check the reward rows against it: a rewarded clan must be the one
    // that stands at that place.
    const Reply clans = act("clan/ranking");
    const Reply rewards = act("clan/ranking_reward");
    ASSERT_EQ(rewards.code(), kResultOk) << rewards.body;
    const auto& rows = rewards.member("guild_reward_list");
    std::vector<int64_t> places = column(rows, "clan_rank");
    // A clan's place is repeated for each of its members, so the places rise with repeats from 1
    // to 10.
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
    EXPECT_EQ(places.front(), 1);
    EXPECT_EQ(places.back(), 10);
    // Each clan's members follow one another, numbered within the clan.
    const auto clanIds = column(rows, "clan_id");
    const auto ranks = column(rows, "user_rank");
    for (size_t i = 0; i < rows.Size(); ++i) {
        // A new clan begins at the first row or where the clan id changes. Testing i == 0 first
        // keeps the look back inside the list. Clan ids A, A, B must give the ranks 1, 2, 1.
        const bool first = i == 0 || clanIds[i] != clanIds[i - 1];
        EXPECT_EQ(ranks[i], first ? 1 : ranks[i - 1] + 1) << i;
        // Places count from 1 and the list from 0, hence the minus one.
        EXPECT_EQ(clanIds[i], column(clans.member("clan_list"), "clan_id")[places[i] - 1]) << i;
    }
    EXPECT_EQ(JsonTools::integer(rewards.json, "end_time"),
              RankingBoard::secondsToTournamentEnd(kMoment));

    const Reply players = act("user/ranking_reward");
    const auto& best = players.member("user_reward_list");
    EXPECT_EQ(best.Size(), ClanRules::kRewardedPlayers);
    const auto userRanks = column(best, "user_rank");
    EXPECT_EQ(userRanks.front(), 1);
    // The last of the rewarded players has rank 100, so their ranks are places among all players
    // and don't start again for each clan.
    EXPECT_EQ(userRanks.back(), 100);
    EXPECT_TRUE(bestFirst(column(best, "trophy")));
}

}  // namespace
}  // namespace gameserver::test

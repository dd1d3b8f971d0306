// The timed events on the server's clock: the entry lists, the first view that puts a player in,
// the pages of joined players and the refusals of every argument that names nothing.

#include "tests/server/ServerTestFixture.h"

#include <string>
#include <vector>

namespace gameserver::test {
namespace {

// Events get their times when an event route is first read, counted from the clock at that moment.
// Tests that move the clock afterwards therefore see the distances to this instant shift.
constexpr int64_t kStart = 1'700'000'000;
// The fixture's events (data/events/events.json).
constexpr int64_t kRunningBattle = 702;
constexpr int64_t kFinishedBattle = 701;
constexpr int64_t kClanWar = 721;
constexpr int64_t kOpenArena = 743;
constexpr int64_t kRunningArena = 741;
// The veteran's clan takes part in the clan war.
constexpr int64_t kVeteranClan = 301;

// SetUp fixes only the clock and makes no player. Each test begins as a new player through
// makePlayer or as the veteran through seatVeteran, because the two differ in clan and standing.
class EventRulesTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        server().clock().set(kStart);
    }
    // Needed where the player has to belong to a clan. A failed ASSERT ends only this helper, not
    // the test that called it.
    void seatVeteran() {
        std::string error;
        ASSERT_TRUE(server().seatFixture(kDeviceText, "veteran", error)) << error;
    }
    // An index past the end, or a value that is no array, gives a shared null value. The checks
    // that follow then fail on a missing number instead of reading outside the list.
    static const rapidjson::Value& element(const rapidjson::Value& list, rapidjson::SizeType i) {
        static const rapidjson::Value null;
        return list.IsArray() && list.Size() > i ? list[i] : null;
    }
    // Relative times may be negative, so a missing member reads as -999, a value that no test here
    // expects.
    static int64_t number(const rapidjson::Value& record, const char* name) {
        return JsonTools::integer(record, name, -999);
    }
    // Keeps the order of the rows, which the tests on ranking depend on.
    static std::vector<std::string> names(const rapidjson::Value& rows) {
        std::vector<std::string> found;
        if (!rows.IsArray()) return found;
        for (const auto& row : rows.GetArray()) found.push_back(JsonTools::text(row, "user_name"));
        return found;
    }
};

TEST_F(EventRulesTest, EntryListsGiveTheCurrentEventFirstWithTimesFromTheClock) {
    makePlayer();
    const Reply battles = act("teambattle/main");
    ASSERT_EQ(battles.code(), kResultOk) << battles.body;
    const auto& list = battles.member("team_battle_info");
    ASSERT_EQ(list.Size(), 2u) << "the running battle, then the one before it";
    const auto& current = element(list, 0);
    EXPECT_EQ(number(current, "team_battle_id"), kRunningBattle);
    // Times are the clock minus the moment: 3600 says it began an hour ago, and 3600 - 86400 =
    // -82,800 says that many seconds remain.
    EXPECT_EQ(number(current, "start_time"), 3600);
    EXPECT_EQ(number(current, "end_time"), 3600 - 86400);
    int64_t players = 0;
    for (const char* team : {"team1_count", "team2_count", "team3_count", "team4_count"}) {
        EXPECT_GT(number(current, team), 20) << team;
        players += number(current, team);
    }
    // With more than 20 in each, the four teams differ little in size; a first view fills up the
    // smallest of them.
    EXPECT_EQ(players, 90);
    EXPECT_EQ(number(element(list, 1), "team_battle_id"), kFinishedBattle);
    // Zero or more means that the end has passed.
    EXPECT_GE(number(element(list, 1), "end_time"), 0);

    // The request above already placed the events, the war among them, so 30 seconds later its
    // start is -90 + 30 = -60 although it is read for the first time here.
    server().clock().advance(30);
    const Reply war = act("clanwar/main");
    const auto& wars = war.member("clan_war_info");
    ASSERT_EQ(wars.Size(), 1u);
    EXPECT_EQ(number(element(wars, 0), "clan_war_id"), kClanWar);
    EXPECT_EQ(number(element(wars, 0), "start_time"), -60) << "starts 90 s after the world";
    EXPECT_EQ(number(element(wars, 0), "clan_count"), 25);

    const Reply arenas = act("tarvok/main");
    EXPECT_EQ(arenas.member("my_arena_info").Size(), 0u);
    const auto& all = arenas.member("all_arena_info");
    ASSERT_EQ(all.Size(), 3u);
    // Each row is the arena's id, its member count and the sign of its end_time. The open arena
    // with a free place leads, the running one follows and the ended one comes last.
    const int64_t expected[][3] = {{743, 5, -1}, {741, 6, -1}, {742, 6, 1}};
    for (rapidjson::SizeType i = 0; i < 3; ++i) {
        const auto& arena = element(all, i);
        EXPECT_EQ(number(arena, "tarvok_id"), expected[i][0]);
        EXPECT_EQ(number(arena, "member_count"), expected[i][1]);
        // Only the sign is compared, which tells an arena still to end from one that has ended.
        EXPECT_EQ(number(arena, "end_time") < 0 ? -1 : 1, expected[i][2]) << "arena " << i;
        EXPECT_FALSE(arena.HasMember("start_time"));
    }
}

TEST_F(EventRulesTest, AFirstViewPutsThePlayerInTheSmallestTeamOnce) {
    makePlayer();
    // No separate request joins a battle: this first view does it and already answers with the
    // player counted in.
    const Reply view = act("teambattle/view", "tb_id=702");
    ASSERT_EQ(view.code(), kResultOk) << view.body;
    const auto& detail = view.member("team_battle_detail");
    EXPECT_EQ(number(detail, "team_battle_id"), kRunningBattle);
    EXPECT_EQ(number(detail, "team3_count"), 22) << "21 bots and the player";
    const auto& own = view.member("user_team_battle_info");
    ASSERT_TRUE(own.IsObject()) << view.body;
    EXPECT_EQ(number(own, "team_battle_id"), kRunningBattle);
    EXPECT_EQ(number(own, "team"), 3);
    EXPECT_EQ(number(own, "point"), 0);
    // Rank 22 of 22, as a player without points stands behind the rest of the team.
    EXPECT_EQ(number(own, "rank"), 22) << "no points yet: last of the team";
    EXPECT_EQ(number(own, "battle_point"), number(own, "max_battle_point"));
    EXPECT_EQ(number(view.member("g_user_info"), "user_id"), view.info("user_id"));
    // The count covers the whole team, while the list beside it is cut to a page of 20.
    EXPECT_EQ(number(view.json, "battle_join_users_count"), 22);
    EXPECT_EQ(view.member("battle_join_users").Size(), 20u);
    EXPECT_EQ(view.member("team_battle_reward_data").Size(), 4u);

    server().clock().advance(60);
    const Reply again = act("teambattle/view", "tb_id=702");
    // The count stays at 22, so the second view found the player already in. The start has moved
    // on by the minute: 3600 + 60.
    EXPECT_EQ(number(again.member("team_battle_detail"), "team3_count"), 22) << "joined once";
    EXPECT_EQ(number(again.member("team_battle_detail"), "start_time"), 3660);

    const Reply page2 = act("teambattle/join_users", "tb_id=702&team=3&page=2");
    ASSERT_EQ(page2.code(), kResultOk) << page2.body;
    EXPECT_EQ(number(page2.json, "battle_join_users_count"), 22);
    const auto rows = names(page2.member("battle_join_users"));
    // Page 2 holds what the first page left: 22 - 20 = 2 rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], "Vell") << "the player, with no points, last";

    // The finished battle can still be viewed, but the answer has no record of the player, since a
    // view joins only while the event is open to joining.
    const Reply over = act("teambattle/view", "tb_id=701");
    ASSERT_EQ(over.code(), kResultOk);
    EXPECT_FALSE(over.json.HasMember("user_team_battle_info")) << "no joining a finished battle";
    EXPECT_GE(number(over.member("team_battle_detail"), "end_time"), 0);
}

TEST_F(EventRulesTest, TheClanWarTakesThePlayersClanAndItsStandings) {
    seatVeteran();
    const Reply view = act("clanwar/view", "cw_id=721");
    ASSERT_EQ(view.code(), kResultOk) << view.body;
    // The war is still 90 seconds away, yet the view takes the player in: joining does not wait
    // for the start.
    EXPECT_EQ(number(view.member("clan_war_detail"), "start_time"), -90);
    const auto& own = view.member("user_clan_war_info");
    ASSERT_TRUE(own.IsObject()) << view.body;
    // The request names no clan; the server takes it from the player.
    EXPECT_EQ(number(own, "clan_id"), kVeteranClan);
    EXPECT_EQ(number(own, "clan_war_id"), kClanWar);
    const auto& ranking = view.member("clan_war_ranking");
    ASSERT_EQ(ranking.Size(), 25u);
    // Starting from the largest value lets the first clan pass. After that points may stay equal
    // or fall, so ties are allowed.
    int64_t previous = INT64_MAX;
    for (const auto& clan : ranking.GetArray()) {
        EXPECT_LE(number(clan, "clan_point"), previous) << "best first";
        previous = number(clan, "clan_point");
    }
    EXPECT_EQ(view.member("clan_war_reward_data").Size(), 7u);
    const Reply clan =
        act("clanwar/join_users", "cw_id=721&clan_id=" + std::to_string(kVeteranClan) + "&page=1");
    ASSERT_EQ(clan.code(), kResultOk) << clan.body;
    // The last rank equals the number of members who joined, so the two numbers have to agree.
    EXPECT_EQ(number(clan.json, "battle_join_users_count"), number(own, "rank"))
        << "the veteran, without points, last of its clan";
}

TEST_F(EventRulesTest, TheSixthMemberStartsAnOpenArena) {
    makePlayer();
    // Five members wait in this arena, and the view adds the player as the sixth, which sets its
    // clock going.
    const Reply view = act("tarvok/view", "tk_id=743");
    ASSERT_EQ(view.code(), kResultOk) << view.body;
    const auto& detail = view.member("tarvok_detail");
    EXPECT_EQ(number(detail, "start_time"), 1) << "begun with this answer: the view shows it on";
    // The whole three hours are still ahead, as the arena begins with this very request.
    EXPECT_EQ(number(detail, "end_time"), -10800);
    EXPECT_EQ(number(detail, "map"), 2);
    EXPECT_TRUE(view.member("user_tarvok_info").IsObject());
    const auto rows = names(view.member("battle_join_users"));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.front(), "Vell") << "worst first: the view draws the list from its end";
    EXPECT_EQ(rows.back(), "Quilla Fawkes");
    // The first row is the player, and places count from 0, so the sixth is 5.
    EXPECT_EQ(number(element(view.member("battle_join_users"), 0), "location"), 5);

    const Reply mine = act("tarvok/main");
    ASSERT_EQ(mine.member("my_arena_info").Size(), 1u);
    EXPECT_EQ(number(element(mine.member("my_arena_info"), 0), "member_count"), 6);

    // Another player finds it full.
    makePlayer("second device", "Orin");
    const Reply full = act("tarvok/view", "tk_id=743", "second device");
    // A full arena can be viewed, but nobody is added: there is no record for the viewer and the
    // count stays at 6.
    EXPECT_FALSE(full.member("user_tarvok_info").IsObject());
    EXPECT_EQ(number(full.json, "battle_join_users_count"), 6);
    const Reply running = act("tarvok/view", "tk_id=741", "second device");
    EXPECT_FALSE(running.member("user_tarvok_info").IsObject()) << "a running arena is full";
}

// The entry page offers the player's first arena when it runs, else the first of all: the
// player's running arena leads its own list, an open arena (which it can join) leads all.
TEST_F(EventRulesTest, TheArenaListsOfferAnOpenArenaFirstAndThenThePlayersRunningOne) {
    makePlayer();
    // Reduces a list to its ids in the order sent, so that each step compares order and content at
    // once.
    const auto ids = [](const rapidjson::Value& list) {
        std::vector<int64_t> found;
        for (const auto& arena : list.GetArray()) found.push_back(number(arena, "tarvok_id"));
        return found;
    };
    // The waits add up from step to step. Arena 741 was 1,800 seconds into its 10,800 at the
    // start, so 8,999 seconds later it has one left, and the next step ends it. Arena 743 begins
    // at the second step and outlives it by 1,800 seconds, so it then leads alone.
    const struct {
        const char* moment;
        int64_t advance;  // seconds after the step before
        bool join;        // the player's view of the open arena first
        std::vector<int64_t> mine;
        std::vector<int64_t> all;
    } steps[] = {
        {"none joined: the open one first", 0, false, {}, {743, 741, 742}},
        {"joined: running, by the fixture's order", 0, true, {743}, {741, 743, 742}},
        {"a second before the first running one ends",
         10800 - 1800 - 1,
         false,
         {743},
         {741, 743, 742}},
        {"the first running one has ended", 1, false, {743}, {743, 741, 742}},
        {"the player's has ended too", 10800, false, {743}, {741, 742, 743}},
    };
    // One clock and one player run through the whole table, so the steps cannot be reordered or
    // left out.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.moment);
        server().clock().advance(step.advance);
        // Joining comes before the lists are read, as it fills arena 743 and turns it from open to
        // running.
        if (step.join) {
            ASSERT_TRUE(act("tarvok/view", "tk_id=743").member("user_tarvok_info").IsObject());
        }
        const Reply main = act("tarvok/main");
        ASSERT_EQ(main.code(), kResultOk) << main.body;
        // The player's arena stays in its own list after it has ended; only its place among all
        // arenas changes.
        EXPECT_EQ(ids(main.member("my_arena_info")), step.mine);
        EXPECT_EQ(ids(main.member("all_arena_info")), step.all);
    }
}

TEST_F(EventRulesTest, ArgumentsThatNameNothingAreRefused) {
    makePlayer();
    // The cases cover ids that are missing, unknown or no number, teams outside 1 to 4, and pages
    // below 1. Some ids do exist but belong to another kind of event, such as the clan war's 721
    // sent as a team battle, and a route accepts only its own kind.
    const struct {
        const char* route;
        const char* fields;
    } cases[] = {
        {"teambattle/view", "tb_id=999"},
        {"teambattle/view", ""},
        {"teambattle/view", "tb_id=abc"},
        {"teambattle/join_users", "tb_id=702&team=0&page=1"},
        {"teambattle/join_users", "tb_id=702&team=5&page=1"},
        {"teambattle/join_users", "tb_id=702&team=1&page=0"},
        {"teambattle/join_users", "tb_id=721&team=1&page=1"},
        {"clanwar/view", "cw_id=702"},
        {"clanwar/join_users", "cw_id=721&clan_id=999&page=1"},
        {"clanwar/join_users", "cw_id=721&clan_id=7802&page=-1"},
        {"tarvok/view", "tk_id=0"},
        {"tarvok/join_users", "tk_id=702"},
    };
    for (const auto& c : cases) {
        const Reply reply = act(c.route, c.fields);
        EXPECT_EQ(reply.code(), kResultInvalidParameter) << c.route << " " << c.fields;
        EXPECT_FALSE(JsonTools::text(reply.json, "result_msg").empty()) << c.route;
    }
    // This is the first valid view, so it joins the player now: 21 and one make 22. A higher or
    // lower number would mean that a refused request had changed the teams.
    EXPECT_EQ(
        number(act("teambattle/view", "tb_id=702").member("team_battle_detail"), "team3_count"), 22)
        << "nothing refused changed the world";
}

TEST_F(EventRulesTest, AFinishedBattleCarriesTheRewardOfTheRank) {
    makePlayer();
    // The player has to join while the battle runs, because viewing it after the end would give no
    // record and so no reward.
    ASSERT_EQ(act("teambattle/view", "tb_id=702").code(), kResultOk);
    // The battle was already an hour old, so a day later it has been over for an hour.
    server().clock().advance(86400);
    const Reply over = act("teambattle/view", "tb_id=702");
    const auto& own = over.member("user_team_battle_info");
    ASSERT_TRUE(own.IsObject());
    EXPECT_GE(number(over.member("team_battle_detail"), "end_time"), 0);
    EXPECT_EQ(number(own, "point_time"), 0) << "full: nothing to wait for";
    rapidjson::Document reward;
    // The reward arrives as a text that is itself JSON, hence the second parse.
    reward.Parse(JsonTools::text(own, "reward").c_str());
    ASSERT_TRUE(reward.IsObject()) << JsonTools::text(own, "reward");
    // The rank part is present although this player never fought and has no points.
    EXPECT_TRUE(reward.HasMember("rank"));
    EXPECT_EQ(number(act("user/main").member("notification"), "team_battle"), 0);
}

// The home screen's notifications read the events without placing them: before any event is
// read they are what a placing at that moment gives, and the placing, made later by the first
// event read on a clock moved a day ahead at once, still counts from that clock.
TEST_F(EventRulesTest, NotificationsFollowTheClockBeforeAndAfterTheEventsArePlaced) {
    makePlayer();
    // Each call asks the home screen again, so the answer follows the clock at that moment. This
    // route does not place the events, which is what the test relies on.
    const auto notified = [this](const char* event) {
        return number(act("user/main").member("notification"), event);
    };
    EXPECT_EQ(notified("team_battle"), 1) << "the battle that began an hour before";
    EXPECT_EQ(notified("guild_war"), 0) << "the war starts 90 s after the placing";

    server().clock().advance(86400);
    EXPECT_EQ(notified("team_battle"), 1) << "not placed yet: an hour in, wherever the clock is";
    const Reply battles = act("teambattle/main");
    // Placed at the moved clock, the battle is an hour old. Had the first notification placed it,
    // the start would read 3600 + 86400 = 90,000.
    EXPECT_EQ(number(element(battles.member("team_battle_info"), 0), "start_time"), 3600);

    // From here the times are fixed: the war was set 90 seconds after the placing, so 120 seconds
    // bring it 30 seconds in.
    server().clock().advance(120);
    EXPECT_EQ(notified("guild_war"), 1) << "placed: the war began 30 s ago";
    // The battle is now 3600 + 120 + 86400 seconds old and lasts 86,400, so it ended 3,720 seconds
    // ago.
    server().clock().advance(86400);
    EXPECT_EQ(notified("team_battle"), 0) << "placed: the battle ended";
}

}  // namespace
}  // namespace gameserver::test

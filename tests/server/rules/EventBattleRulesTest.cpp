// Attacks, chat, battle-point refills and rewards of the timed events, through the routes.

#include "tests/server/ServerTestFixture.h"

#include <string>
#include <vector>

namespace gameserver::test {
namespace {

// The running events reach back before this instant and the clan war lies ahead of it, so moving
// the clock from here is what ends or opens them.
constexpr int64_t kStart = 1'700'000'000;
// The fixture's running team battle (begun an hour ago, a day long), its finished one, the clan
// war that starts in 90 s and the open arena that the sixth member starts.
constexpr int64_t kRunningBattle = 702;
constexpr int64_t kFinishedBattle = 701;
constexpr int64_t kClanWar = 721;
constexpr int64_t kOpenArena = 743;

// Plays as the seated veteran, who has a name, a clan and units to fight with. The helpers wrap
// the team battle routes and read the replies, and hand back a harmless default where a record is
// missing.
class EventBattleRulesTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        server().clock().set(kStart);
        std::string error;
        // A failed seating is fatal in SetUp, so the test body does not run without the veteran.
        ASSERT_TRUE(server().seatFixture(kDeviceText, "veteran", error)) << error;
    }
    // The first call puts the player into the battle and later calls only read it, so tests use it
    // both to join and to fetch the present points, rank and balance.
    Reply joinTeamBattle() {
        return act("teambattle/view", "tb_id=" + std::to_string(kRunningBattle));
    }
    // No enemy is named: the server picks one from another team.
    Reply attackTeamBattle(int64_t id = kRunningBattle) {
        return act("teambattle/battle_proc", "tb_id=" + std::to_string(id));
    }
    // A missing record or member gives -999. An empty Reply has to work here too, because the
    // reward test reads one before its first attack.
    static int64_t own(const Reply& reply, const char* record, const char* name) {
        return JsonTools::integer(reply.member(record), name, -999);
    }
    static const rapidjson::Value& side(const Reply& reply, const char* name) {
        // The fallback is static because the function returns a reference, which must stay valid
        // after the call.
        static const rapidjson::Value null;
        const auto* result = JsonTools::member(reply.json, "team_battle_result");
        const auto* found = result ? JsonTools::member(*result, name) : nullptr;
        return found ? *found : null;
    }
    // The message goes into the form as it is, so a caller has to percent-encode characters such
    // as & and =. An empty message fetches the lines without adding one.
    Reply chat(int64_t team, const std::string& msg) {
        return act("teambattle/chat", "tb_id=" + std::to_string(kRunningBattle) +
                                          "&team=" + std::to_string(team) + "&msg=" + msg);
    }
    // Keeps the order of the answer. A reply without the list gives no lines, just as an empty
    // chat does, so the result code must be checked where that difference matters.
    static std::vector<std::string> comments(const Reply& reply) {
        std::vector<std::string> lines;
        const auto& list = reply.member("battle_msg_list");
        if (!list.IsArray()) return lines;
        for (const auto& line : list.GetArray()) lines.push_back(JsonTools::text(line, "comment"));
        return lines;
    }
};

TEST_F(EventBattleRulesTest, AnAttackFightsAnotherTeamAndSpendsAPointUntilNoneAreLeft) {
    const Reply view = joinTeamBattle();
    ASSERT_EQ(view.code(), kResultOk) << view.body;
    const int64_t team = own(view, "user_team_battle_info", "team");
    // Rules out the -999 of a missing record before the team is compared with others.
    ASSERT_GE(team, 1);

    const Reply first = attackTeamBattle();
    ASSERT_EQ(first.code(), kResultOk) << first.body;
    const auto* result = JsonTools::member(first.json, "team_battle_result");
    ASSERT_NE(result, nullptr);
    // Only the presence of a verdict is checked; the test does not expect a win or a loss.
    EXPECT_TRUE((*result)["is_win"].IsBool());
    EXPECT_EQ(JsonTools::integer(*result, "team_battle_id"), kRunningBattle);
    EXPECT_EQ(JsonTools::text(side(first, "user_battle_info"), "user_name"), "Commander Vey");
    EXPECT_EQ(JsonTools::text(side(first, "user_battle_info"), "guild_name"), "Iron Wolves");
    EXPECT_EQ(JsonTools::integer(side(first, "user_battle_info"), "team"), team);
    EXPECT_GT(JsonTools::integer(side(first, "user_battle_info"), "attack"), 0);
    EXPECT_EQ(side(first, "user_battle_info")["unit"].Size(), 6u);
    // The enemy's team has to differ from the player's own.
    EXPECT_NE(JsonTools::integer(side(first, "enemy_battle_info"), "team"), team);
    EXPECT_GT(JsonTools::integer(side(first, "enemy_battle_info"), "defense"), 0);
    EXPECT_EQ(own(first, "user_team_battle_info", "battle_point"), 4);
    EXPECT_EQ(own(first, "user_team_battle_info", "max_battle_point"), 5);
    // The wait for the next point, 600 seconds, begins when an attack takes the points below the
    // maximum.
    EXPECT_EQ(own(first, "user_team_battle_info", "point_time"), 600) << "left the cap";
    EXPECT_GE(own(first, "user_team_battle_info", "team_rank"), 1);
    EXPECT_GE(own(first, "user_team_battle_info", "rank"), 1);

    server().clock().advance(100);
    const Reply second = attackTeamBattle();
    EXPECT_EQ(own(second, "user_team_battle_info", "battle_point"), 3);
    // The second attack does not restart the wait: 600 - 100 = 500 seconds remain.
    EXPECT_EQ(own(second, "user_team_battle_info", "point_time"), 500) << "the period runs on";
    // Three more attacks take the points from 3 to 0, so the next one is the first without any.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(attackTeamBattle().code(), kResultOk);
    const Reply empty = attackTeamBattle();
    EXPECT_EQ(empty.code(), kResultTeamBattlePoint) << empty.body;

    // Together with the 100 seconds above this makes one full period since the first attack, so
    // exactly one point is back.
    server().clock().advance(500);
    EXPECT_EQ(own(joinTeamBattle(), "user_team_battle_info", "battle_point"), 1)
        << "a point comes back on the clock";
}

TEST_F(EventBattleRulesTest, AttacksOutsideARunningEventAreRefusedWithAReason) {
    // Joining first matters for the last check: without it that attack would be refused for lack
    // of membership, whether or not the battle was over.
    ASSERT_EQ(joinTeamBattle().code(), kResultOk);
    struct Case {
        const char* what;
        std::string route;
        std::string fields;
        int64_t code;
    };
    // An id that is missing or names no event is an invalid parameter, while a known event the
    // player is not in gives a refusal. An arena attack must send enemy_id, where 0 leaves the
    // choice to the server.
    const std::vector<Case> cases = {
        {"no such team battle", "teambattle/battle_proc", "tb_id=999", kResultInvalidParameter},
        {"no id", "teambattle/battle_proc", "", kResultInvalidParameter},
        {"not a member of the finished one", "teambattle/battle_proc",
         "tb_id=" + std::to_string(kFinishedBattle), kResultRefused},
        {"not a member of the clan war", "clanwar/battle_proc", "cw_id=" + std::to_string(kClanWar),
         kResultRefused},
        {"an arena without enemy_id", "tarvok/battle_proc", "tk_id=741", kResultInvalidParameter},
        {"not a member of the arena", "tarvok/battle_proc", "tk_id=741&enemy_id=0", kResultRefused},
    };
    for (const Case& c : cases) {
        const Reply reply = act(c.route, c.fields);
        EXPECT_EQ(reply.code(), c.code) << c.what << ": " << reply.body;
        if (c.code == kResultRefused) {
            EXPECT_FALSE(JsonTools::text(reply.json, "result_msg").empty());
        }
    }
    // The battle was an hour into its day when joined, so a day later it ended an hour ago.
    server().clock().advance(86400);
    const Reply over = attackTeamBattle();
    EXPECT_EQ(over.code(), kResultRefused) << "the battle is over: " << over.body;
}

TEST_F(EventBattleRulesTest, AnArenaMemberWithoutPointsIsRefusedAndANamedEnemyMustBeAMember) {
    // The view itself joins the player, whose entry fills the sixth place and starts the arena.
    const Reply view = act("tarvok/view", "tk_id=" + std::to_string(kOpenArena));
    ASSERT_EQ(view.code(), kResultOk) << view.body;
    ASSERT_TRUE(view.member("user_tarvok_info").IsObject()) << "the sixth member starts it";
    const std::string arena = "tk_id=" + std::to_string(kOpenArena);
    // 2001 is the veteran's own id. The rejected attack costs no point: one named and four open
    // attacks still pass below.
    EXPECT_EQ(act("tarvok/battle_proc", arena + "&enemy_id=2001").code(), kResultInvalidParameter)
        << "not oneself";
    const auto& members = view.member("battle_join_users");
    // The last row that is not the player wins. The chosen member has to stand on another side,
    // because an enemy of the player's own side is rejected.
    int64_t enemy = 0;
    for (const auto& row : members.GetArray()) {
        if (JsonTools::integer(row, "user_id") != 2001) enemy = JsonTools::integer(row, "user_id");
    }
    const Reply named = act("tarvok/battle_proc", arena + "&enemy_id=" + std::to_string(enemy));
    ASSERT_EQ(named.code(), kResultOk) << named.body;
    EXPECT_EQ(JsonTools::text(named.member("tarvok_result")["enemy_battle_info"], "user_name"),
              [&] {
                  // Looks up the name of the chosen id in the member list, so that the card of the
                  // fight is compared with the list and not with a fixed name.
                  for (const auto& row : members.GetArray()) {
                      if (JsonTools::integer(row, "user_id") == enemy) {
                          return JsonTools::text(row, "user_name");
                      }
                  }
                  return std::string();
              }());
    // Four attacks on an enemy of the server's choice use up what the named attack left.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(act("tarvok/battle_proc", arena + "&enemy_id=0").code(), kResultOk);
    const Reply empty = act("tarvok/battle_proc", arena + "&enemy_id=0");
    // An arena without points answers with the general refusal, whereas a team battle has a code
    // of its own for this.
    EXPECT_EQ(empty.code(), kResultRefused) << empty.body;
}

// An arena member's side follows its place on the map (the six places face North, South, West
// and East in turn): its own record and its card carry it, and an attack always meets another
// side, so the result's two cards are named apart.
TEST_F(EventBattleRulesTest, AnArenaAttackMeetsAnotherSideAndBothCardsSaySo) {
    const std::string arena = "tk_id=" + std::to_string(kOpenArena);
    const Reply view = act("tarvok/view", arena);
    ASSERT_EQ(view.code(), kResultOk) << view.body;
    const int64_t mine = own(view, "user_tarvok_info", "team");
    // Sides go round in fours: place 6 gives (6 - 1) % 4 + 1 = 2, and place 2 gives the same.
    EXPECT_EQ(mine, 2) << "the sixth place";
    // Kestra Rook holds the second place: the same side.
    EXPECT_EQ(act("tarvok/battle_proc", arena + "&enemy_id=970277").code(),
              kResultInvalidParameter);
    // The server chooses the enemy each time, so the rule is checked on each of the five attacks
    // the points allow.
    for (int i = 0; i < 5; ++i) {
        const Reply result = act("tarvok/battle_proc", arena + "&enemy_id=0");
        ASSERT_EQ(result.code(), kResultOk) << result.body;
        const auto& fought = result.member("tarvok_result");
        EXPECT_EQ(JsonTools::integer(fought["user_battle_info"], "team"), mine);
        const int64_t theirs = JsonTools::integer(fought["enemy_battle_info"], "team");
        EXPECT_NE(theirs, mine);
        // The two bounds also make sure that the enemy's card carries a real side.
        EXPECT_GE(theirs, 1);
        EXPECT_LE(theirs, 4);
    }
}

TEST_F(EventBattleRulesTest, ARefillFillsThePointsOfTheRunningEventOrIsRefusedWithoutCash) {
    const int64_t cash = act("user/main").info("cash");
    const Reply none = act("shop/buy_item", "item_id=21");
    EXPECT_EQ(none.code(), kResultRefused) << "in no team battle yet: " << none.body;
    // The balance is read afresh, since a refused refill must not have been charged.
    EXPECT_EQ(act("user/main").info("cash"), cash);
    EXPECT_EQ(act("shop/buy_item", "item_id=30").code(), kResultRefused) << "in no clan war";

    ASSERT_EQ(joinTeamBattle().code(), kResultOk);
    // Three attacks leave 2 of 5 points, so a refill that did nothing would show.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(attackTeamBattle().code(), kResultOk);
    const Reply refill = act("shop/buy_item", "item_id=21");
    ASSERT_EQ(refill.code(), kResultOk) << refill.body;
    EXPECT_EQ(refill.info("cash"), cash - 100);
    const Reply view = joinTeamBattle();
    // The points are filled to the maximum instead of being added on top, and at the maximum there
    // is no wait left, so point_time is 0.
    EXPECT_EQ(own(view, "user_team_battle_info", "battle_point"), 5);
    EXPECT_EQ(own(view, "user_team_battle_info", "point_time"), 0);
}

TEST_F(EventBattleRulesTest, ChatKeepsLinesPerTeamForItsMembersNewestFirst) {
    EXPECT_EQ(chat(1, "hello").code(), kResultRefused) << "not in the team battle yet";
    const int64_t team = own(joinTeamBattle(), "user_team_battle_info", "team");
    // Always one of the other teams from 1 to 4: team 1 gives 2, and team 4 gives 4 % 4 + 1 = 1.
    const int64_t other = team % 4 + 1;
    EXPECT_EQ(chat(other, "hello").code(), kResultRefused) << "another team's chat";
    EXPECT_EQ(chat(team, "").code(), kResultOk);
    // Still empty, although an empty message was sent just before: a fetch is not kept as a line.
    EXPECT_TRUE(comments(chat(team, "")).empty());

    ASSERT_EQ(chat(team, "first").code(), kResultOk);
    // Decoded, this is a&b=c% with a space at either end. The characters that divide form fields
    // survive the trip, and the outer spaces are trimmed before the line is kept.
    const Reply second = chat(team, "%20a%26b%3Dc%25%20");
    ASSERT_EQ(second.code(), kResultOk) << second.body;
    EXPECT_EQ(comments(second), (std::vector<std::string>{"a&b=c%", "first"}));
    const auto& line = second.member("battle_msg_list")[0];
    EXPECT_EQ(JsonTools::text(line, "sender_name"), "Commander Vey");
    EXPECT_GT(JsonTools::integer(line, "nation_id"), 0);

    // The limit of 100 characters is inclusive; one more is rejected and leaves no line.
    EXPECT_EQ(chat(team, std::string(100, 'x')).code(), kResultOk);
    EXPECT_EQ(chat(team, std::string(101, 'x')).code(), kResultInvalidParameter);
    // The three lines are the two texts above and the one of 100 characters.
    EXPECT_EQ(comments(chat(team, "")).size(), 3u) << "the fetch adds nothing";
}

TEST_F(EventBattleRulesTest, TheRewardOfAFinishedBattleIsCreditedOnceToAPlayerWithPoints) {
    ASSERT_EQ(joinTeamBattle().code(), kResultOk);
    Reply last;
    // Fights until an attack has brought a point, five times at most because the battle points are
    // then used up. The record is taken from a new view after each attack, and the empty Reply at
    // the start reads as -999, which lets the loop begin.
    for (int i = 0; i < 5 && own(last, "user_team_battle_info", "point") <= 0; ++i) {
        last = attackTeamBattle();
        ASSERT_EQ(last.code(), kResultOk) << last.body;
        last = joinTeamBattle();
    }
    ASSERT_GT(own(last, "user_team_battle_info", "point"), 0) << "no attack was won";
    // Taken after the last attack, so the later difference is the reward alone.
    const int64_t cash = last.info("cash");

    server().clock().advance(86400);
    // Viewing the ended battle is what credits the reward, so this answer already shows the raised
    // balance.
    const Reply ended = joinTeamBattle();
    // The reward is a JSON text inside the JSON answer and has to be parsed a second time.
    const std::string reward = JsonTools::text(ended.member("user_team_battle_info"), "reward");
    const auto prize = JsonTools::parse(reward);
    ASSERT_TRUE(prize) << reward;
    const int64_t gems = JsonTools::integer((*prize)["rank"], "cash");
    EXPECT_GT(gems, 0);
    EXPECT_EQ(ended.info("cash"), cash + gems);
    // The credit must be remembered: the reward can still be read on a later view, but the balance
    // stays as it is.
    EXPECT_EQ(joinTeamBattle().info("cash"), cash + gems) << "a second view credits nothing";
}

}  // namespace
}  // namespace gameserver::test

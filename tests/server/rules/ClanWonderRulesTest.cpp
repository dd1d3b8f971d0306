// The clan wonder rules on the tournament world: Captain Rhee (3000) leads Granite Crown (3901,
// 5735 trophies, 3000 cash) with the elder 3001; its Treasury stands at level 2, its War Academy
// at 1 and its Trade Post at the top level; the leader holds two builders.

#include "tests/server/ServerTestFixture.h"

#include "server/rules/ClanRules.h"
#include "server/world/ServerClock.h"

#include <string>

namespace gameserver::test {
namespace {

constexpr int64_t kLeader = 3000;
constexpr int64_t kElder = 3001;
// The clock is set to this moment, and wonderAction puts the same number in its token even after a
// test has advanced the clock. A finish is thus accepted with a token time that lies as much as
// 600 + 3600 seconds back.
constexpr int64_t kMoment = 1'700'000'000;

class ClanWonderRulesTest : public ServerTest {
protected:
    // Seating again puts the tournament world back to its start, which is why the refusal test
    // must buy its running step anew once it returns to the leader. A failed ASSERT in here leaves
    // only this helper, not the test that called it.
    void seatAs(int64_t userId) {
        std::string error;
        ASSERT_TRUE(server().seatFixture(kDeviceText, "tournament", error, userId)) << error;
        server().clock().set(kMoment);
    }
    // Before enciphering, a buy of wonder 3 reads 1700000000::buy::1::3::1.
    Reply wonderAction(const std::string& verb, int id) {
        return act(
            "clanwonder/buy_sell_proc",
            "action=" + server().cipher().encipherWithBase64(std::to_string(kMoment) + "::" + verb +
                                                             "::1::" + std::to_string(id) + "::1"));
    }
    // The result refers into the reply's own JSON, so the reply must outlive it. A temporary reply
    // will do only when the value is read within the same expression.
    static const rapidjson::Value& wonderOf(const Reply& main, int id) {
        return main.member("wonder_list")["1"][std::to_string(id).c_str()];
    }
    // Asks with a request of its own, so the figure is what the server holds and not what an
    // action's answer reported.
    int64_t clanCash() {
        return JsonTools::integer(act("clan/main").member("clan_user_info"), "clan_cash");
    }
};

TEST_F(ClanWonderRulesTest, TheListHoldsEveryWonderOfTheCatalogueAtTheClansLevels) {
    seatAs(kLeader);
    const Reply main = act("clanwonder/main");
    ASSERT_EQ(main.code(), kResultOk) << main.body;
    std::vector<std::string> ids;
    for (const auto& member : main.member("wonder_list")["1"].GetObject())
        ids.push_back(member.name.GetString());
    // The comparison covers the order of the rows as well as their ids.
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "7", "101", "111"}));
    const auto& treasury = wonderOf(main, 1);
    EXPECT_EQ(JsonTools::integer(treasury, "wonder_level"), 2);
    EXPECT_EQ(JsonTools::integer(treasury, "cash"), 1000) << "the price of level 3";
    EXPECT_EQ(JsonTools::integer(treasury, "upgrade_time"), 3600);
    EXPECT_EQ(JsonTools::integer(treasury, "is_progress"), 0);
    // A wonder not yet built still has its row, at level 0, and so does one at its top level.
    EXPECT_EQ(JsonTools::integer(wonderOf(main, 3), "wonder_level"), 0);
    EXPECT_EQ(JsonTools::integer(wonderOf(main, 7), "wonder_level"), 10);
    EXPECT_FALSE(main.member("clan_user_info").IsNull()) << "the hall above the rows";
}

TEST_F(ClanWonderRulesTest, ABuildTakesTheCashAndRunsUntilItIsFinished) {
    seatAs(kLeader);
    const Reply built = wonderAction("buy", 3);
    ASSERT_EQ(built.code(), kResultOk) << built.body;
    const auto& record = built.member("wonder_info")[0];
    EXPECT_EQ(JsonTools::integer(record, "is_progress"), 1);
    // Both times count from now: start_time is the seconds since the start, end_time the seconds
    // left with a minus sign. A step of 1200 seconds begins at 0 and -1200, and reads -600 after
    // ten minutes.
    EXPECT_EQ(JsonTools::integer(record, "start_time"), 0);
    EXPECT_EQ(JsonTools::integer(record, "end_time"), -1200);
    EXPECT_EQ(JsonTools::integer(built.member("g_clan_info"), "clan_cash"), 2500);

    // Early, for the cash of the time left (ten minutes: 7); then the next level is open.
    server().clock().advance(600);
    EXPECT_EQ(JsonTools::integer(wonderOf(act("clanwonder/main"), 3), "end_time"), -600);
    const Reply finished = wonderAction("finish", 3);
    ASSERT_EQ(finished.code(), kResultOk) << finished.body;
    EXPECT_EQ(JsonTools::integer(finished.member("wonder_info")[0], "wonder_level"), 1);
    EXPECT_EQ(JsonTools::integer(finished.member("wonder_info")[0], "is_progress"), 0);
    EXPECT_EQ(JsonTools::integer(finished.member("g_clan_info"), "clan_cash"),
              2500 - ClanRules::finishCash(600));

    // On time, for nothing.
    ASSERT_EQ(wonderAction("buy", 3).code(), kResultOk);
    // Read after the second buy has been charged, so the later comparison shows the cost of the
    // finish alone.
    const int64_t cash = clanCash();
    server().clock().advance(3600);
    const Reply later = act("clanwonder/main");
    const auto& over = wonderOf(later, 3);
    // With the step run out, end_time rests at 0 while start_time goes on counting. The check
    // needs level 2 to take no more than the 3600 seconds advanced.
    EXPECT_EQ(JsonTools::integer(over, "end_time"), 0);
    EXPECT_EQ(JsonTools::integer(over, "start_time"), 3600);
    ASSERT_EQ(wonderAction("finish", 3).code(), kResultOk);
    EXPECT_EQ(clanCash(), cash);
    EXPECT_EQ(JsonTools::integer(wonderOf(act("clanwonder/main"), 3), "wonder_level"), 2);
}

TEST_F(ClanWonderRulesTest, ARefusedActionSaysWhyAndChangesNothing) {
    seatAs(kLeader);
    // The running step serves the case that buys wonder 1 again. The second builder stays free, so
    // none of the refusals below can come from a lack of builders.
    ASSERT_EQ(wonderAction("buy", 1).code(), kResultOk);  // one builder at work
    const struct {
        const char* what;
        int64_t player;
        std::string verb;
        int id;
        int64_t code;
    } cases[] = {
        {"an elder", kElder, "buy", 2, kResultRefused},
        {"the top level", kLeader, "buy", 7, kResultRefused},
        {"too few trophies", kLeader, "buy", 101, kResultRefused},
        {"a step running", kLeader, "buy", 1, kResultRefused},
        {"nothing to finish", kLeader, "finish", 2, kResultRefused},
        {"no such wonder", kLeader, "buy", 55, kResultRefused},
        {"a sale", kLeader, "sell", 2, kResultInvalidParameter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The elder's seating replaces the world, so it has to come before the body that the
        // outcome is compared with.
        if (c.player != kLeader) seatAs(c.player);
        const std::string before = act("clanwonder/main").body;
        const Reply reply = wonderAction(c.verb, c.id);
        EXPECT_EQ(reply.code(), c.code) << reply.body;
        EXPECT_FALSE(JsonTools::text(reply.json, "result_msg").empty());
        // Whole bodies can be compared only while the test clock stands still, as the rows hold
        // times relative to now.
        EXPECT_EQ(act("clanwonder/main").body, before);
        if (c.player != kLeader) {
            seatAs(kLeader);
            ASSERT_EQ(wonderAction("buy", 1).code(), kResultOk);
        }
    }
    // Both builders at work: a third step waits for one.
    ASSERT_EQ(wonderAction("buy", 3).code(), kResultOk);
    const std::string before = act("clanwonder/main").body;
    // The clan could pay: 3000 - 1000 - 500 leaves 1500 against a price of 800. Only the builders
    // stand in the way, and they have a code of their own.
    EXPECT_EQ(wonderAction("buy", 2).code(), kResultBuilder);
    EXPECT_EQ(act("clanwonder/main").body, before);
}

TEST_F(ClanWonderRulesTest, ALeaderShortOfClanCashIsRefusedWithTheCashCode) {
    seatAs(kLeader);
    // 3000 cash: the Treasury's third level (1000), finished at once (20 for its hour), and its
    // fourth (1500) leave 480, too little for the War Academy's second (800).
    ASSERT_EQ(wonderAction("buy", 1).code(), kResultOk);
    // Without the finish, the next buy of wonder 1 would be refused for its running step.
    ASSERT_EQ(wonderAction("finish", 1).code(), kResultOk);
    ASSERT_EQ(wonderAction("buy", 1).code(), kResultOk);
    EXPECT_EQ(clanCash(), 480);
    const std::string before = act("clanwonder/main").body;
    // One builder is still free here, so the code can only speak of the cash.
    EXPECT_EQ(wonderAction("buy", 2).code(), kResultCash);
    EXPECT_EQ(act("clanwonder/main").body, before);
}

// No time left, or a negative time, costs nothing. The price does not grow evenly: an hour costs
// 20, but a whole day 255 and not 480.
TEST(ClanWonderPriceTest, FinishingCostsByTheTimeLeft) {
    const struct {
        int64_t seconds, cash;
    } cases[] = {{0, 0}, {-5, 0}, {60, 1}, {2700, 16}, {3600, 20}, {86400, 255}};
    for (const auto& c : cases) EXPECT_EQ(ClanRules::finishCash(c.seconds), c.cash) << c.seconds;
}

}  // namespace
}  // namespace gameserver::test

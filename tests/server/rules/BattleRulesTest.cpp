// The battle lists, the attack and its outcome, bounties and revenge requests, as the local
// server's rules play them.

#include "tests/server/ServerTestFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gameserver::test {
namespace {

// The server's clock is set to this value and the fixture's posting times are offsets from it, so
// the ages of requests are exact and do not depend on when the test runs.
constexpr int64_t kNow = 1'700'000'000;

// The player 7001 with an ally 7003 (the player's achievement progress `battleAchievements`); 7002
// has a bounty on it and hardly any health; 7005 is the target of the ally's revenge request 7;
// 7004 is far above the player's level.
std::string world(const std::string& battleAchievements = "{}") {
    // The argument and the posting times are spliced in as raw JSON, so `battleAchievements` has
    // to be a complete object. Bounties 5 and 6 and requests 7 to 9 have distinct ids, because an
    // attack names either kind by `hit_id` alone. Request 7 is a minute old, 8 is 90000 seconds
    // old and so past the day of 86400, and 9 is recent but comes from 7004, who is not an ally.
    return R"({
        "player": {"user_info": {"user_id": 7001, "user_name": "Ada", "level": 12, "exp": 100,
                                 "level_exp_start": 0, "level_exp_end": 5000, "atk": 20,
                                 "def": 20, "coin": 5000, "oil": 500, "trophy": 100,
                                 "health": 100, "max_health": 100, "stamina": 10,
                                 "max_stamina": 10, "tutorial_step": 4},
                   "units": {"101": 20, "102": 4},
                   "areas": {"social": {"allies": [7003]},
                             "battle": {"achievements": )" +
           battleAchievements + R"(}}},
        "others": [
            {"user_info": {"user_id": 7002, "user_name": "Bo", "level": 11, "health": 1,
                           "max_health": 100, "coin": 3000}},
            {"user_info": {"user_id": 7003, "user_name": "Cy", "level": 12, "health": 100,
                           "max_health": 100, "coin": 3000}},
            {"user_info": {"user_id": 7004, "user_name": "Di", "level": 30}},
            {"user_info": {"user_id": 7005, "user_name": "Ed", "level": 12, "health": 100,
                           "max_health": 100, "coin": 3000}}
        ],
        "world": {"battle": {
            "bounties": [
                {"hit_id": 5, "target_id": 7002, "sender_id": 7003, "reward_coin": 1500,
                 "open": true},
                {"hit_id": 6, "target_id": 7005, "sender_id": 7003, "reward_coin": 800,
                 "open": false}],
            "alliance_revenge": [
                {"poster_id": 7003, "target_id": 7005, "posted_at": )" +
           std::to_string(kNow - 60) + R"(, "hit_id": 7},
                {"poster_id": 7003, "target_id": 7002, "posted_at": )" +
           std::to_string(kNow - 90000) + R"(, "hit_id": 8},
                {"poster_id": 7004, "target_id": 7005, "posted_at": )" +
           std::to_string(kNow - 10) + R"(, "hit_id": 9}]}}
    })";
}

// Starts each test from the same world at the same time. Battles are decided by chance, so the
// tests either compare the stored state with the figures in the answer or repeat an attack until
// the outcome they need turns up.
class BattleRulesTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        server().clock().set(kNow);
        seat(world());
    }
    void seat(const std::string& fixture) {
        std::string error;
        // A fatal assertion in a helper leaves only the helper: the test itself runs on after a
        // failed seating, and its later failures follow from this one.
        ASSERT_TRUE(server().seatPlayer(kDeviceText, fixture, error)) << error;
    }
    // The world again, with the player's g_user_info members changed.
    void seatWith(const std::string& changes) {
        // Seating first discards what earlier cases changed, so a table of cases can call this
        // once per row.
        seat(world());
        ASSERT_TRUE(server().mergeUserInfo(kDeviceText, changes));
    }
    // A member of another player's g_user_info.
    int64_t otherInfo(int64_t userId, const char* member) {
        // Stored players other than the seated one are reached under the device text "world player
        // <id>". An unknown player, unreadable info and a missing member all give -999, which
        // fails the caller's comparison instead of crashing.
        const auto info = server().userInfo("world player " + std::to_string(userId));
        const auto parsed = info ? JsonTools::parse(*info) : std::nullopt;
        return parsed ? JsonTools::integer(*parsed, member, -999) : -999;
    }
    // Keeps the order of the answer. A reply without a list gives an empty result too, so an
    // expectation of emptiness alone does not show that the call succeeded.
    static std::vector<std::string> ids(const Reply& reply) {
        std::vector<std::string> found;
        const auto& rows = reply.member("battle_list");
        if (!rows.IsArray()) return found;
        for (const auto& row : rows.GetArray()) found.push_back(JsonTools::text(row, "user_id"));
        return found;
    }
    // The reference points into the reply's own document, so the reply has to be kept in a
    // variable for as long as the result is used.
    static const rapidjson::Value& result(const Reply& reply) {
        return reply.member("battle_result");
    }
    // The achievement ids and steps an answer reached, as "id:step".
    static std::vector<std::string> reached(const Reply& reply) {
        std::vector<std::string> steps;
        const auto& list = reply.member("achieve_level_up");
        // A reply without the list counts as no steps reached, the same as an empty list.
        if (!list.IsArray()) return steps;
        for (const auto& step : list.GetArray()) {
            steps.push_back(std::to_string(JsonTools::integer(step, "achieve_id")) + ":" +
                            std::to_string(JsonTools::integer(step, "level")));
        }
        return steps;
    }
    // The battle reports in a player's news, newest first, their details parsed.
    std::vector<rapidjson::Document> reports(const std::string& device,
                                             std::vector<std::string>* senders = nullptr) {
        std::vector<rapidjson::Document> found;
        const Reply news = act("news/main", "target_id=0&type=2", device);
        const auto* list = JsonTools::member(news.member("news_data"), "news_list");
        if (!list || !list->IsArray()) return found;
        for (const auto& item : list->GetArray()) {
            // The details are JSON stored as text inside the JSON answer, so they need a parse of
            // their own.
            auto details = JsonTools::parse(JsonTools::text(item, "news_data"));
            // Skipping before the sender is recorded keeps `senders` and the returned reports
            // matched index by index.
            if (!details) continue;
            if (senders) {
                senders->push_back(JsonTools::text(item, "sender_name") + " " +
                                   std::to_string(JsonTools::integer(item, "sender_id")));
            }
            // A rapidjson document cannot be copied, only moved.
            found.push_back(std::move(*details));
        }
        return found;
    }
};

TEST_F(BattleRulesTest, ListsShowPlayersNearTheLevelTheOpenBountiesAndTheAlliesRequests) {
    const Reply list = act("battle/battle_list");
    ASSERT_EQ(list.code(), kResultOk) << list.body;
    const std::vector<std::string> drawn = ids(list);
    // At most three stored players, 7002, 7003 and 7005, are within the level range, so five rows
    // mean that the list is filled up with opponents from outside this world.
    EXPECT_EQ(drawn.size(), 5u);
    for (const auto& row : list.member("battle_list").GetArray()) {
        ASSERT_TRUE(row["user_id"].IsString()) << "ids go out as text";
        const int64_t level = JsonTools::integer(row, "level");
        // Five levels either way of the player's 12. Di, at level 30, must not appear.
        EXPECT_GE(level, 7);
        EXPECT_LE(level, 17);
        EXPECT_NE(JsonTools::text(row, "user_id"), "7001");
        EXPECT_TRUE(row.HasMember("clan_name"));
    }
    // Bounty 6 is closed and does not count.
    EXPECT_EQ(JsonTools::integer(list.json, "wanted_count"), 1);
    EXPECT_EQ(JsonTools::integer(act("battle/wanted_list_count").json, "wanted_count"), 1);

    const Reply wanted = act("battle/wanted_list");
    ASSERT_EQ(ids(wanted), std::vector<std::string>{"7002"});
    const auto& bounty = wanted.member("battle_list")[0];
    EXPECT_EQ(JsonTools::text(bounty, "sender_name"), "Cy");
    EXPECT_EQ(JsonTools::integer(bounty, "reward_coin"), 1500);
    EXPECT_EQ(JsonTools::text(bounty, "hit_id"), "5");

    // The ally's request of a minute ago; the expired one and the stranger's are left out.
    const Reply revenge = act("battle/alliance_wanted_list");
    ASSERT_EQ(ids(revenge), std::vector<std::string>{"7005"});
    const auto& request = revenge.member("battle_list")[0];
    EXPECT_EQ(JsonTools::text(request, "friend_name"), "Cy");
    EXPECT_EQ(JsonTools::text(request, "user_name"), "Ed");
    EXPECT_EQ(JsonTools::text(request, "hit_id"), "7");
    // `cool_time` is the number of seconds since the posting, not the time left.
    EXPECT_EQ(JsonTools::integer(request, "cool_time"), 60);
    // Brings request 7 to an age of exactly 86400 seconds. It is gone by then, so the last second
    // it is listed is 86399.
    server().clock().advance(86400 - 60);
    EXPECT_TRUE(ids(act("battle/alliance_wanted_list")).empty()) << "open for a day";

    // A request the ally posts takes the next id of the bounties' and requests' one sequence.
    const std::string ally = "world player 7003";
    // The ally pays for the posting itself and needs the cash for it.
    ASSERT_TRUE(server().mergeUserInfo(ally, R"({"cash": 500})"));
    ASSERT_EQ(act("battle/alliance_revenge_ins", "tid=7004", ally).code(), kResultOk);
    const Reply posted = act("battle/alliance_wanted_list");
    // Request 7 has run out by now, and request 9, though still under a day old, is not an ally's.
    // Only the new one is left.
    ASSERT_EQ(ids(posted), std::vector<std::string>{"7004"});
    // The highest id in use is 9, held by a request. Counting the bounties alone would have given
    // 7.
    EXPECT_EQ(JsonTools::text(posted.member("battle_list")[0], "hit_id"), "10");
    EXPECT_EQ(JsonTools::integer(posted.member("battle_list")[0], "cool_time"), 0);
}

TEST_F(BattleRulesTest, BadAttacksAreRefusedAndChangeNothing) {
    struct Case {
        const char* fields;
        int64_t code;
    };
    // The first five are malformed and the rest well formed but not allowed. An attack may spend
    // 50 stamina but not 49, and one that spends 50 may not carry a `hit_id`, even that of an open
    // bounty on the same enemy.
    const Case cases[] = {
        {"", kResultInvalidParameter},
        {"enemy_id=abc", kResultInvalidParameter},
        {"enemy_id=7002&stamina=49", kResultInvalidParameter},
        {"enemy_id=7002&stamina=50&hit_id=5", kResultInvalidParameter},
        {"enemy_id=7002&hit_id=x", kResultInvalidParameter},
        {"enemy_id=7001", kResultRefused},           // oneself
        {"enemy_id=424242", kResultRefused},         // nobody
        {"enemy_id=0", kResultRefused},              // the trainer, after the tutorial
        {"enemy_id=7005&hit_id=6", kResultRefused},  // a bounty paid already
        {"enemy_id=7005&hit_id=5", kResultRefused},  // a bounty on another player
        {"enemy_id=7002&hit_id=8", kResultRefused},  // a revenge request a day old
        {"enemy_id=7005&hit_id=9", kResultRefused},  // posted by no ally
        {"enemy_id=7005&hit_id=404", kResultRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const Reply reply = act("battle/battle_proc", c.fields);
        EXPECT_EQ(reply.code(), c.code) << reply.body;
        // The world is not seated again between cases, so this also makes sure that the next case
        // starts with the full 10 stamina and is refused for its own reason.
        EXPECT_EQ(act("user/main").info("stamina"), 10);
    }
}

TEST_F(BattleRulesTest, ShortStaminaOrLowHealthAnswerTheirCodesWithThePlayer) {
    struct Case {
        const char* changes;
        const char* fields;
        int64_t code;
    };
    // A plain attack costs 1 stamina and a raid 50, so 0 and 49 are each one short. The health
    // case keeps the fixture's 10 stamina, which leaves health as the only cause.
    const Case cases[] = {
        {R"({"stamina": 0})", "enemy_id=7003", kResultStamina},
        {R"({"stamina": 49})", "enemy_id=7003&stamina=50", kResultStamina},
        {R"({"health": 19})", "enemy_id=7003", kResultHealth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        seatWith(c.changes);
        const Reply reply = act("battle/battle_proc", c.fields);
        EXPECT_EQ(reply.code(), c.code) << reply.body;
        EXPECT_EQ(reply.info("user_id"), 7001) << "g_user_info comes with the refusal";
        // No battle was fought, so the answer must not carry a result.
        EXPECT_FALSE(reply.member("battle_result").IsObject());
    }
}

TEST_F(BattleRulesTest, AnAttackMovesBothSidesByItsOutcome) {
    // Taken before the attack because who wins is left to chance: the checks below add the
    // outcome's own figures to these balances and hold for a win and a loss alike.
    const Reply before = act("user/main");
    const Reply reply = act("battle/battle_proc", "enemy_id=7003");
    ASSERT_EQ(reply.code(), kResultOk) << reply.body;
    const auto& outcome = result(reply);
    EXPECT_TRUE(outcome["is_win"].IsBool());
    EXPECT_EQ(JsonTools::integer(outcome, "enemy_id"), 7003);
    EXPECT_EQ(JsonTools::integer(outcome, "use_stamina"), 1);
    EXPECT_EQ(JsonTools::integer(outcome, "hit_coin_reward"), 0);
    EXPECT_EQ(JsonTools::integer(outcome, "oil_reward"), 0) << "oil moves in raids only";
    EXPECT_EQ(reply.info("stamina"), 9);
    EXPECT_EQ(reply.info("coin"), before.info("coin") + JsonTools::integer(outcome, "coin_reward"));
    EXPECT_EQ(reply.info("exp"), before.info("exp") + JsonTools::integer(outcome, "exp_reward"));
    // The player document sends the trophy count as text.
    const auto trophies = [](const Reply& answer) {
        // The text has to be converted before adding. std::stoll throws on an empty or non-numeric
        // text, which fails the test.
        return std::stoll(JsonTools::text(answer.member("g_user_info"), "trophy"));
    };
    EXPECT_EQ(trophies(reply),
              trophies(before) + JsonTools::integer(outcome, "user_trophy_change"));
    EXPECT_EQ(reply.info("health"), 100 - JsonTools::integer(outcome, "user_health_damage"));
    // The defender's loss has to reach the stored player, not just the answer.
    EXPECT_EQ(otherInfo(7003, "health"), 100 - JsonTools::integer(outcome, "enemy_health_damage"));
    // Both sides' records: the player's units fielded, strongest first, and its leader.
    const auto& mine = outcome["user_battle_info"];
    EXPECT_EQ(JsonTools::integer(mine, "user_id"), 7001);
    EXPECT_EQ(JsonTools::text(mine, "user_name"), "Ada");
    ASSERT_EQ(mine["join_unit_array"].Size(), 2u);
    // The player has 20 of unit 101 and 4 of 102, so 102 coming first shows that the order goes by
    // strength and not by number or id.
    EXPECT_EQ(JsonTools::integer(mine["join_unit_array"][0], "unit_id"), 102);
    EXPECT_EQ(JsonTools::integer(mine, "leader_unit_id"), 102);
    // 20 + 4, all units of both kinds.
    EXPECT_EQ(JsonTools::integer(mine, "user_unit_use_count"), 24);
    // The units' points are only a part of the total, which has to be strictly greater.
    EXPECT_GT(JsonTools::integer(mine, "total_battle_point"),
              JsonTools::integer(mine, "user_unit_battle_point"));
    EXPECT_EQ(JsonTools::text(outcome["enemy_battle_info"], "user_name"), "Cy");
    EXPECT_TRUE(reply.member("achieve_level_up").IsArray());
}

TEST_F(BattleRulesTest, KnockingTheTargetOutPaysTheBountyAndClosesIt) {
    const int64_t coins = act("user/main").info("coin");
    const Reply reply = act("battle/battle_proc", "enemy_id=7002&hit_id=5");
    ASSERT_EQ(reply.code(), kResultOk) << reply.body;
    const auto& outcome = result(reply);
    EXPECT_EQ(JsonTools::text(outcome, "enemy_id"), "7002") << "as the attack sent it";
    EXPECT_EQ(JsonTools::text(outcome, "hit_id"), "5");
    EXPECT_EQ(JsonTools::integer(outcome, "hit_coin_reward"), 1500);
    // With 1 health left, Bo is knocked out whether the battle is won or lost, so one attack is
    // enough here.
    ASSERT_TRUE(outcome["isKilled"].IsTrue());
    EXPECT_EQ(reply.info("coin"), coins + JsonTools::integer(outcome, "coin_reward"));
    // `coin_reward` already includes the bounty. A lost battle may take coins off it, here down to
    // 1500 - 360 = 1140 at the least.
    EXPECT_GE(JsonTools::integer(outcome, "coin_reward"), 1500 - 12 * 30);
    EXPECT_EQ(otherInfo(7002, "health"), 0);
    EXPECT_TRUE(ids(act("battle/wanted_list")).empty());
    EXPECT_EQ(JsonTools::integer(act("battle/wanted_list_count").json, "wanted_count"), 0);
    // The bounty was closed by the first attack, so it cannot be collected twice.
    EXPECT_EQ(act("battle/battle_proc", "enemy_id=7002&hit_id=5").code(), kResultRefused);
}

TEST_F(BattleRulesTest, ABountyStaysOpenUntilItsTargetIsKnockedOut) {
    // Full health instead of 1, so that a single attack does not knock the target out.
    ASSERT_TRUE(server().mergeUserInfo("world player 7002", R"({"health": 100})"));
    const Reply reply = act("battle/battle_proc", "enemy_id=7002&hit_id=5");
    ASSERT_EQ(reply.code(), kResultOk) << reply.body;
    // This member gives the price on the target's head even when the attack did not earn it;
    // `isKilled` tells whether it did.
    EXPECT_EQ(JsonTools::integer(result(reply), "hit_coin_reward"), 1500);
    EXPECT_TRUE(result(reply)["isKilled"].IsFalse());
    EXPECT_EQ(ids(act("battle/wanted_list")), std::vector<std::string>{"7002"});
}

TEST_F(BattleRulesTest, AWonRevengeAttackClosesTheRequest) {
    // A strong player: every attack is won at the most likely chance.
    seatWith(R"({"atk": 400, "stamina": 20})");
    bool won = false;
    // The 20 stamina cover all ten attempts at 1 each, so none is refused for stamina.
    for (int attempt = 0; attempt < 10 && !won; ++attempt) {
        const Reply reply = act("battle/battle_proc", "enemy_id=7005&hit_id=7");
        ASSERT_EQ(reply.code(), kResultOk) << reply.body;
        won = result(reply)["is_win"].IsTrue();
        // Checked after every attempt: a lost attack must leave the request open for the next one,
        // and the win must close it.
        EXPECT_EQ(ids(act("battle/alliance_wanted_list")).empty(), won);
    }
    ASSERT_TRUE(won);
    EXPECT_EQ(act("battle/battle_proc", "enemy_id=7005&hit_id=7").code(), kResultRefused);
}

TEST_F(BattleRulesTest, ALostRaidCostsOilAndMayTakeAUnit) {
    // A weak raider against the strongest opponent loses nearly every time.
    seatWith(R"({"atk": 0, "level": 80, "stamina": 500})");
    int64_t lostUnit = 0;
    // A lost raid does not cost a unit every time, so raids go on until one does. The 500 stamina
    // pay for exactly ten raids of 50.
    for (int attempt = 0; attempt < 10 && lostUnit == 0; ++attempt) {
        const Reply reply = act("battle/battle_proc", "enemy_id=90010&stamina=50");
        ASSERT_EQ(reply.code(), kResultOk) << reply.body;
        const auto& outcome = result(reply);
        EXPECT_EQ(JsonTools::integer(outcome, "use_stamina"), 50);
        // A won raid says nothing about losses and only uses up an attempt.
        if (outcome["is_win"].IsTrue()) continue;
        // The oil figure is signed: a loss shows as a negative number, and zero is accepted too.
        EXPECT_LE(JsonTools::integer(outcome, "oil_reward"), 0);
        lostUnit = JsonTools::integer(outcome, "lost_unit_id");
        if (lostUnit != 0) {
            // The weakest unit fielded goes.
            EXPECT_EQ(lostUnit, 101);
            EXPECT_EQ(JsonTools::text(outcome, "lost_unit_name"), "Rifle Squad");
        }
    }
    ASSERT_EQ(lostUnit, 101);
    const Reply units = act("unit/main");
    // One of the 20 is gone from the stored army as well.
    EXPECT_EQ(JsonTools::integer(units.member("unit_list")["1"]["101"], "unit_count"), 19);
}

TEST_F(BattleRulesTest, TheTrainerIsBeatenOnceAtTheTutorialsBattleStep) {
    // Enemy 0 can be attacked at this step only in the tests here: at the fixture's step 4 the
    // same request is refused.
    seatWith(R"({"tutorial_step": 2})");
    const Reply reply = act("battle/battle_proc", "enemy_id=0");
    ASSERT_EQ(reply.code(), kResultOk) << reply.body;
    EXPECT_TRUE(result(reply)["is_win"].IsTrue());
    EXPECT_EQ(JsonTools::integer(result(reply)["enemy_battle_info"], "user_id"), 0);
    EXPECT_EQ(reply.info("tutorial_step"), 3);
    // The win moved the tutorial on to step 3, so the trainer cannot be fought again.
    EXPECT_EQ(act("battle/battle_proc", "enemy_id=0").code(), kResultRefused);
}

// Wins, bounties collected and won revenge attacks count towards achievements 8, 9 and 10; the
// answer lists the steps reached (each once) with their rewards paid.
TEST_F(BattleRulesTest, BattlesCountTowardsTheirAchievementsAndAnswerTheStepsReached) {
    // Each count is one short of its next step: 24 wins of 25, 2 bounties of 3 and 2 won revenges
    // of 3. A single success of each kind therefore reaches a step.
    seat(world(R"({"battles_won": 24, "bounties_collected": 2, "revenges_won": 2})"));
    // A strong player wins at the most likely chance; Bo, with 1 health, falls to any attack.
    ASSERT_TRUE(server().mergeUserInfo(
        kDeviceText, R"({"atk": 400, "stamina": 20, "health": 1000, "max_health": 1000, "cash": 0,
                          "skill_point": 0})"));
    const Reply before = act("user/main");
    const Reply bounty = act("battle/battle_proc", "enemy_id=7002&hit_id=5");
    ASSERT_EQ(bounty.code(), kResultOk) << bounty.body;
    ASSERT_TRUE(result(bounty)["isKilled"].IsTrue());
    // The bounty is collected either way, but the battle may still be lost. Only a win makes the
    // 25th victory, so the expectations below split on it.
    const bool wonFirst = result(bounty)["is_win"].IsTrue();
    EXPECT_EQ(reached(bounty), wonFirst ? (std::vector<std::string>{"8:1", "9:1"})
                                        : std::vector<std::string>{"9:1"});
    // Steps are listed by achievement id, so the bounty step comes second when the win's step is
    // there too.
    const auto& hunter = bounty.member("achieve_level_up")[wonFirst ? 1 : 0];
    EXPECT_EQ(JsonTools::text(hunter, "achieve_name"), "Bounty Hunter");
    EXPECT_EQ(JsonTools::integer(hunter, "point"), 3);
    EXPECT_EQ(JsonTools::integer(hunter, "level_1"), 3);
    EXPECT_EQ(JsonTools::integer(hunter, "reward_cash_1"), 10);
    EXPECT_FALSE(hunter.HasMember("counts"));
    // The bounty step pays 10 cash and 1 skill point; the step for wins adds 5 cash and 1 skill
    // point.
    const int64_t cash = wonFirst ? 10 + 5 : 10;
    const int64_t skill = wonFirst ? 2 : 1;
    EXPECT_EQ(bounty.info("cash"), before.info("cash") + cash);
    EXPECT_EQ(bounty.info("skill_point"), before.info("skill_point") + skill);

    // Revenge attacks until one is won: that one reaches Avenger; a step is never reached twice.
    bool won = false;
    // Starts with the steps of the bounty battle, so that a step repeated by a later answer is
    // counted twice and caught.
    std::vector<std::string> all = reached(bounty);
    for (int attempt = 0; attempt < 10 && !won; ++attempt) {
        const Reply revenge = act("battle/battle_proc", "enemy_id=7005&hit_id=7");
        ASSERT_EQ(revenge.code(), kResultOk) << revenge.body;
        won = result(revenge)["is_win"].IsTrue();
        const auto steps = reached(revenge);
        all.insert(all.end(), steps.begin(), steps.end());
        if (won) {
            // Searched for instead of compared with the whole list: if the bounty battle was lost,
            // this win also reaches 8:1 in the same answer.
            EXPECT_NE(std::find(steps.begin(), steps.end(), "10:1"), steps.end());
        } else {
            EXPECT_TRUE(steps.empty()) << "a lost battle counts nothing";
        }
    }
    ASSERT_TRUE(won);
    EXPECT_EQ(std::count(all.begin(), all.end(), "8:1"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "10:1"), 1);

    // The profile shows the progress where the battles keep it.
    const Reply profile = act("user/profile", "target_user_id=7001");
    const auto& achieve = profile.member("g_target_info")["achieve"];
    EXPECT_EQ(JsonTools::integer(achieve["8"], "level"), 1);
    // The loop stops at its first win, so this is 25 after a lost bounty battle and 26 after a won
    // one.
    EXPECT_GE(JsonTools::integer(achieve["8"], "point"), 25);
    EXPECT_EQ(JsonTools::integer(achieve["9"], "point"), 3);
    EXPECT_EQ(JsonTools::integer(achieve["10"], "level"), 1);
    EXPECT_EQ(JsonTools::integer(achieve["10"], "point"), 3);
}

// Both sides of a battle with a stored player find it in their news, from the other side, with
// what it moved for them; a battle with an opponent of the fixtures reports to the attacker only.
TEST_F(BattleRulesTest, ABattleIsReportedToBothSides) {
    const Reply reply = act("battle/battle_proc", "enemy_id=7003");
    ASSERT_EQ(reply.code(), kResultOk) << reply.body;
    const auto& outcome = result(reply);
    const bool won = outcome["is_win"].IsTrue();
    EXPECT_EQ(reply.info("news_count"), 1) << "the attacker's report waits unread";

    std::vector<std::string> senders;
    const auto mine = reports(kDeviceText, &senders);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(senders, std::vector<std::string>{"Cy 7003"});
    EXPECT_EQ(mine[0]["isWin"].IsTrue(), won);
    EXPECT_EQ(JsonTools::integer(mine[0], "use_stamina"), 1);
    EXPECT_EQ(JsonTools::integer(mine[0], "xp"), JsonTools::integer(outcome, "exp_reward"));
    EXPECT_EQ(JsonTools::integer(mine[0], "health"),
              JsonTools::integer(outcome, "user_health_damage"));
    // In spite of its name, this member of the attacker's report holds the attacker's own trophy
    // change.
    EXPECT_EQ(JsonTools::integer(mine[0], "enemy_trophy_change"),
              JsonTools::integer(outcome, "user_trophy_change"));
    EXPECT_EQ(JsonTools::integer(mine[0], "coin"), JsonTools::integer(outcome, "coin_reward"));

    const std::string defender = "world player 7003";
    EXPECT_EQ(otherInfo(7003, "news_count"), 1);
    // reports() appends to the vector, so the attacker's entry has to go first.
    senders.clear();
    const auto theirs = reports(defender, &senders);
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_EQ(senders, std::vector<std::string>{"Ada 7001"});
    EXPECT_EQ(theirs[0]["isWin"].IsTrue(), !won);
    EXPECT_EQ(JsonTools::integer(theirs[0], "health"),
              JsonTools::integer(outcome, "enemy_health_damage"));
    // The defender pays what a winning attacker gained. After a lost attack the defender's coins
    // stay as they were.
    EXPECT_EQ(JsonTools::integer(theirs[0], "coin"),
              won ? -JsonTools::integer(outcome, "coin_reward") : 0);
    EXPECT_EQ(otherInfo(7003, "coin"), 3000 + JsonTools::integer(theirs[0], "coin"));

    // A raid on an opponent of the fixtures: the raid's stamina marks the report.
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"stamina": 50})"));
    ASSERT_EQ(act("battle/battle_proc", "enemy_id=90001&stamina=50").code(), kResultOk);
    senders.clear();
    const auto raided = reports(kDeviceText, &senders);
    // The earlier report stays. The newest comes first, so front() is the raid.
    ASSERT_EQ(raided.size(), 2u);
    EXPECT_EQ(senders.front(), "Dax Harrow 90001");
    EXPECT_EQ(JsonTools::integer(raided.front(), "use_stamina"), 50);
}

}  // namespace
}  // namespace gameserver::test

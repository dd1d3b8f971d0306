/*
 * Plays missions through the server's own routes and checks what each answer and the stored player
 * show afterwards. A run goes through mission/mission_do_proc, and whatever unit it finds is then
 * bought or trapped through mission/loot_unit_proc. The helpers read state back with separate
 * requests, so a test can compare a reply with what the server keeps. The tests share no player:
 * each seats its own, and the steps inside a test build on one another, as energy, cash, mission
 * progress and finds carry over from run to run.
 */
#include "tests/server/ServerTestFixture.h"

#include <string>

namespace gameserver::test {
namespace {

// Border Patrol (type 0): mission 1 (level 1, 5 runs to master, 120 to 180 coin, 6 exp, 5
// energy, 5 Rifle Squads), mission 13 (level 1, 4 runs, 6 Scout Cars, finds a Mortar Team (3,
// 301) at 25 %: trap 40 %, or 10 cash), missions 2 (level 2) and 3 (level 3). The new player
// holds 10 Rifle Squads and 4 Scout Cars, with 50 energy.
class MissionRulesTest : public ServerTest {
protected:
    // Hands back the reply unchecked, since some tests expect a refusal.
    Reply run(int missionId) {
        return act("mission/mission_do_proc", "mission_id=" + std::to_string(missionId));
    }

    // A member of the mission's record in mission/main.
    int64_t stored(int missionId, const char* member) {
        // Asks the server anew instead of reusing a run's reply, which may show other figures: the
        // mastering run answers progress 5 while the stored progress is back at 0.
        const Reply list = act("mission/main");
        for (const auto& mission : list.member("mission_main_data")["mission_list"].GetArray()) {
            if (JsonTools::integer(mission, "mission_id") == missionId)
                return JsonTools::integer(mission, member, -1);
        }
        // A missing mission or member gives -1, so that it cannot pass for a progress or rank of
        // 0.
        return -1;
    }

    // Looks the unit up in unit/main's list, which is keyed by type and then by unit id, both as
    // text. A missing type or unit gives -1 and not 0.
    int64_t held(int64_t type, int64_t unitId) {
        const Reply units = act("unit/main");
        const auto* group = JsonTools::member(units.member("unit_list"), std::to_string(type));
        const auto* unit = group ? JsonTools::member(*group, std::to_string(unitId)) : nullptr;
        return unit ? JsonTools::integer(*unit, "unit_count", -1) : -1;
    }

    // The order travels as one enciphered field whose parts are joined by "::", with the type, the
    // unit id and the count at the end. A failed assertion here leaves only this helper, and the
    // calling test goes on.
    void buyScoutCars(int count) {
        const Reply bought =
            act("unit/buy_sell_proc",
                "action=" + server().cipher().encipherWithBase64("1700000000::buy::2::201::" +
                                                                 std::to_string(count)));
        ASSERT_EQ(bought.code(), kResultOk) << bought.body;
    }

    // Packs each step into one number, the achievement's id times ten plus the level, so 21 is
    // achievement 2 at level 1. This stays unambiguous while levels are below ten. The reply must
    // hold an array even when nothing was reached.
    static std::vector<int64_t> achievementsReached(const Reply& reply) {
        std::vector<int64_t> reached;
        for (const auto& step : reply.member("achieve_level_up").GetArray())
            reached.push_back(JsonTools::integer(step, "achieve_id") * 10 +
                              JsonTools::integer(step, "level"));
        return reached;
    }
};

// Six runs cover one full mastery of five and the first run of the next round. The answered
// progress goes 1, 2, 3, 4, 5, 1 and the rank turns from 0 to 1 at the fifth run.
TEST_F(MissionRulesTest, RunsSpendEnergyAndBringRewardsUntilTheMissionIsMastered) {
    makePlayer();
    const Reply before = act("user/main");
    int64_t coin = before.info("coin");
    int64_t cash = before.info("cash");
    int64_t skill = before.info("skill_point");
    for (int runs = 1; runs <= 6; ++runs) {
        SCOPED_TRACE(runs);
        const Reply reply = run(1);
        ASSERT_EQ(reply.code(), kResultOk) << reply.body;
        const auto& data = reply.member("mission_data");
        const auto& info = reply.member("mission_info");
        const int64_t reward = JsonTools::integer(data, "reward_coin");
        EXPECT_GE(reward, 120);
        EXPECT_LE(reward, 180);
        EXPECT_EQ(JsonTools::integer(data, "reward_exp"), 6);
        // The six runs bring 36 experience in all, too little for a level, so no level reward
        // mixes into the cash and skill point sums below.
        EXPECT_FALSE(data["level_up"].GetBool());
        EXPECT_FALSE(data["loot_unit"].GetBool());
        EXPECT_FALSE(data["all_rank_master"].GetBool());
        EXPECT_EQ(reply.info("energy"), 50 - 5 * runs);
        EXPECT_EQ(reply.info("exp"), 6 * runs);
        EXPECT_EQ(JsonTools::integer(info, "progress_max"), 5);
        EXPECT_EQ(JsonTools::text(info, "mission_name"), "Secure the Checkpoint");
        // The mastering run answers the full progress; the stored one starts again.
        EXPECT_EQ(JsonTools::integer(info, "progress"), runs == 5 ? 5 : runs % 5);
        EXPECT_EQ(JsonTools::integer(info, "mission_rank"), runs >= 5 ? 1 : 0);

        const std::vector<int64_t> reached = achievementsReached(reply);
        // Field Operative's first step at 3 runs (1 skill point, 5 cash), Mission Master's at the
        // first mastery (1 skill point, 10 cash).
        const std::vector<int64_t> expected = runs == 3   ? std::vector<int64_t>{11}
                                              : runs == 5 ? std::vector<int64_t>{21}
                                                          : std::vector<int64_t>{};
        EXPECT_EQ(reached, expected);
        // The expected totals are carried from run to run, because the coin reward varies within
        // its range and only the reply tells how much it was.
        coin += reward;
        cash += runs == 3 ? 5 : runs == 5 ? 10 : 0;
        // Each step reached here brings one skill point, so the number of steps is the gain.
        skill += reached.size();
        EXPECT_EQ(reply.info("coin"), coin);
        EXPECT_EQ(reply.info("cash"), cash);
        EXPECT_EQ(reply.info("skill_point"), skill);
        if (runs == 3) {
            const auto& step = reply.member("achieve_level_up")[0];
            EXPECT_EQ(JsonTools::text(step, "achieve_name"), "Field Operative");
            EXPECT_EQ(JsonTools::integer(step, "point"), 3);
            EXPECT_EQ(JsonTools::integer(step, "reward_cash_1"), 5);
        }
    }
    // The restart shows that the progress is stored and not just held in memory. The sixth run
    // left it at 1.
    restartServer();
    EXPECT_EQ(stored(1, "progress"), 1);
    EXPECT_EQ(stored(1, "mission_rank"), 1);
}

TEST_F(MissionRulesTest, RefusalsSayWhyAndChangeNothing) {
    makePlayer();
    struct Case {
        const char* fields;
        const char* userInfo;
        int64_t code;
    };
    // The energy case comes last because its merge leaves the player with 4 energy, one less than
    // mission 1 costs, and that would carry over into later cases.
    const Case cases[] = {
        {"mission_id=999", "{}", kResultInvalidParameter},
        {"", "{}", kResultInvalidParameter},
        {"mission_id=2", "{}", kResultRefused},   // level 2
        {"mission_id=13", "{}", kResultRefused},  // 6 Scout Cars, 4 held
        {"mission_id=1", R"({"energy":4})", kResultEnergy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        ASSERT_TRUE(server().mergeUserInfo(kDeviceText, c.userInfo));
        // Read after the merge, so that the comparison shows only what the refused run did.
        const Reply before = act("user/main");
        const Reply reply = act("mission/mission_do_proc", c.fields);
        EXPECT_EQ(reply.code(), c.code) << reply.body;
        EXPECT_FALSE(JsonTools::text(reply.json, "result_msg").empty());
        const Reply after = act("user/main");
        EXPECT_EQ(after.info("energy"), before.info("energy"));
        EXPECT_EQ(after.info("coin"), before.info("coin"));
    }
    // Mission 1 was asked for once and refused, so its record is there with no progress; a missing
    // record would give -1.
    EXPECT_EQ(stored(1, "progress"), 0);
}

TEST_F(MissionRulesTest, ALevelUpBringsItsRewardsTheMissionListAndTheBattleTutorial) {
    makePlayer();
    // Five points short of level 3: the run's 6 experience turns 275 into 281, past the end at
    // 280, and the surplus point is kept.
    ASSERT_TRUE(server().mergeUserInfo(
        kDeviceText,
        R"({"level":2,"exp":275,"level_exp_start":120,"level_exp_end":280,"tutorial_step":1})"));
    const Reply before = act("user/main");
    const Reply reply = run(1);
    ASSERT_EQ(reply.code(), kResultOk) << reply.body;
    EXPECT_TRUE(reply.member("mission_data")["level_up"].GetBool());
    EXPECT_EQ(reply.info("level"), 3);
    EXPECT_EQ(reply.info("exp"), 281);
    EXPECT_EQ(reply.info("level_exp_start"), 280);
    EXPECT_EQ(reply.info("level_exp_end"), 480);
    // This is the player's first run, so no achievement adds to the level's 3 skill points and 10
    // cash.
    EXPECT_EQ(reply.info("skill_point"), before.info("skill_point") + 3);
    EXPECT_EQ(reply.info("cash"), before.info("cash") + 10);
    EXPECT_EQ(reply.info("tutorial_step"), 2);
    // A level up sends the mission list along, as long as the one mission/main gives.
    ASSERT_TRUE(reply.member("mission_list").IsArray());
    EXPECT_EQ(reply.member("mission_list").Size(),
              act("mission/main").member("mission_main_data")["mission_list"].Size());

    // Past the first tutorial step the step stays; several levels at once each bring theirs.
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"exp":1400,"tutorial_step":3})"));
    // 1400 and 6 make 1406, which lies in level 6, ending at 1440. Three levels passed at 3 skill
    // points each make the 9 below; it is only the second run, one short of Field Operative's
    // step.
    const Reply jump = run(1);
    EXPECT_EQ(jump.info("level"), 6);
    EXPECT_EQ(jump.info("level_exp_end"), 1440);
    EXPECT_EQ(jump.info("tutorial_step"), 3);
    EXPECT_EQ(jump.info("skill_point"), reply.info("skill_point") + 9);
}

TEST_F(MissionRulesTest, MakingTheLastMissionOfATypeRankThreeIsAllRankMaster) {
    // Mission 1 stands one run short of rank 3, and the other three missions of its type are
    // already there, so the next run completes the set.
    const char* fixture = R"({"player": {
        "user_info": {"user_id": 2101, "user_name": "Ranker", "level": 3, "exp": 0,
                      "level_exp_start": 280, "level_exp_end": 480, "energy": 50, "coin": 0,
                      "cash": 0, "skill_point": 0, "tutorial_step": 4},
        "units": {"101": 10, "102": 3, "201": 6},
        "missions": {"1": {"progress": 4, "mission_rank": 2}, "13": {"mission_rank": 3},
                     "2": {"mission_rank": 3}, "3": {"mission_rank": 3}}}})";
    std::string error;
    ASSERT_TRUE(server().seatPlayer(kDeviceText, fixture, error)) << error;
    const Reply master = run(1);
    ASSERT_EQ(master.code(), kResultOk) << master.body;
    const auto& data = master.member("mission_data");
    EXPECT_TRUE(data["all_rank_master"].GetBool());
    EXPECT_EQ(JsonTools::integer(data, "reward_cash"), 10);
    EXPECT_EQ(JsonTools::integer(master.member("mission_info"), "mission_rank"), 3);
    // The rank master brings 2 skill points and 10 cash, the achievement adds 1 and 10. The
    // reward_cash above counts only the rank master's share.
    EXPECT_EQ(master.info("skill_point"), 2 + 1);  // and Mission Master's first step
    EXPECT_EQ(master.info("cash"), 10 + 10);

    // Mastered again at the top rank: no second rank master.
    for (int i = 0; i < 4; ++i) run(1);
    // The fifth run since the last mastery, so the progress is full again while the rank stays at
    // 3. With the first run that makes six, or 30 of the 50 energy.
    const Reply again = run(1);
    EXPECT_EQ(JsonTools::integer(again.member("mission_info"), "progress"), 5);
    EXPECT_EQ(JsonTools::integer(again.member("mission_info"), "mission_rank"), 3);
    EXPECT_FALSE(again.member("mission_data")["all_rank_master"].GetBool());
    EXPECT_EQ(JsonTools::integer(again.member("mission_data"), "reward_cash"), 0);
}

TEST_F(MissionRulesTest, AFoundUnitIsTakenOnceByBuyingOrTrapping) {
    makePlayer();
    // Four held and two bought make the six that mission 13 asks for.
    buyScoutCars(2);
    // Nothing has been found yet, so there is nothing to buy.
    EXPECT_EQ(act("mission/loot_unit_proc", "mission_id=13&type=1").code(), kResultRefused);

    // Runs until a Mortar Team turns up (the seed makes it the same run every time).
    const auto runUntilFound = [&] {
        // Energy is filled up before each run so that it cannot end the search. At 25 % a run,
        // forty misses in a row have odds of about one in 100,000.
        for (int i = 0; i < 40; ++i) {
            ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"energy":50})"));
            const Reply reply = run(13);
            ASSERT_EQ(reply.code(), kResultOk) << reply.body;
            if (reply.member("mission_data")["loot_unit"].GetBool()) {
                const auto& info = reply.member("mission_info");
                EXPECT_EQ(JsonTools::integer(info, "loot_unit_id"), 301);
                EXPECT_EQ(JsonTools::integer(info, "loot_success"), 40);
                EXPECT_EQ(JsonTools::integer(info, "loot_cash"), 10);
                EXPECT_EQ(JsonTools::integer(info, "loot_cash_original"), 15);
                return;
            }
        }
        FAIL() << "no unit found in 40 runs";
    };
    runUntilFound();
    // A find belongs to the mission that brought it, so mission 1 has none to give. Neither this
    // request nor the unknown type uses up the find, as the purchase below still goes through.
    EXPECT_EQ(act("mission/loot_unit_proc", "mission_id=1&type=1").code(), kResultRefused);
    EXPECT_EQ(act("mission/loot_unit_proc", "mission_id=13&type=2").code(),
              kResultInvalidParameter);
    // Read after the search, since the runs themselves may bring cash, as Field Operative's first
    // step does.
    const int64_t cash = act("user/main").info("cash");
    const Reply bought = act("mission/loot_unit_proc", "mission_id=13&type=1");
    EXPECT_EQ(bought.code(), 0) << bought.body;
    EXPECT_EQ(bought.info("cash"), cash - 10);
    EXPECT_EQ(held(3, 301), 1);
    // The purchase used up the find, so a second one is refused.
    EXPECT_EQ(act("mission/loot_unit_proc", "mission_id=13&type=1").code(), kResultRefused);

    // Short of cash: refused with the player's figures, and the unit may still be trapped.
    runUntilFound();
    // One cash less than the price of 10.
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"cash":9})"));
    const Reply poor = act("mission/loot_unit_proc", "mission_id=13&type=1");
    EXPECT_EQ(poor.code(), kResultCash);
    EXPECT_EQ(poor.info("cash"), 9);
    const Reply trapped = act("mission/loot_unit_proc", "mission_id=13&type=0");
    // Trapping succeeds at 40 %, so both outcomes are accepted: 0 is a catch and 1 an escape. The
    // count below then has to agree, with 2 after a catch and still 1 after an escape.
    ASSERT_TRUE(trapped.code() == 0 || trapped.code() == 1) << trapped.body;
    EXPECT_EQ(trapped.info("cash"), 9);
    EXPECT_EQ(held(3, 301), trapped.code() == 0 ? 2 : 1);
    // The one attempt uses up the find, whether or not the trap caught the unit.
    EXPECT_EQ(act("mission/loot_unit_proc", "mission_id=13&type=0").code(), kResultRefused);
}

}  // namespace
}  // namespace gameserver::test

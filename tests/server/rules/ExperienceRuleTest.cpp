// Missions and battles pass levels by one rule: the players' level table, with the same rewards
// for every level passed.

#include "tests/server/ServerTestFixture.h"

#include <string>

namespace gameserver::test {
namespace {

// A player one experience point short of its level's end, with the units and energy for mission
// 1 (6 experience) and the stamina for an attack on Bo (7002); every outcome of a battle brings
// at least one point.
std::string playerAt(int64_t level, int64_t exp, int64_t start, int64_t end) {
    return R"({"player": {"user_info": {"user_id": 7001, "user_name": "Ada", "level": )" +
           std::to_string(level) + R"(, "exp": )" + std::to_string(exp) +
           R"(, "level_exp_start": )" + std::to_string(start) + R"(, "level_exp_end": )" +
           std::to_string(end) + R"(, "atk": 20, "def": 20, "coin": 5000, "cash": 0,
                                 "skill_point": 0, "health": 100, "max_health": 100,
                                 "energy": 50, "max_energy": 50, "stamina": 10,
                                 "max_stamina": 10, "tutorial_step": 4},
                   "units": {"101": 10}},
        "others": [{"user_info": {"user_id": 7002, "user_name": "Bo", "level": 3,
                                  "health": 100, "max_health": 100, "coin": 3000}}]})";
}

class ExperienceRuleTest : public ServerTest {};

TEST_F(ExperienceRuleTest, AMissionAndABattlePassALevelAtTheSameExperience) {
    struct Start {
        const char* name;
        int64_t level, start, end;
        // The next level's end: the table's, or past its last level the last step again.
        int64_t nextEnd;
    };
    const Start starts[] = {
        {"in the table", 3, 280, 480, 740},
        {"past the table's last level", 30, 45300, 48500, 51700},
    };
    struct Action {
        const char* route;
        const char* fields;
    };
    const Action actions[] = {
        {"mission/mission_do_proc", "mission_id=1"},
        {"battle/battle_proc", "enemy_id=7002"},
    };
    for (const Start& start : starts) {
        for (const Action& action : actions) {
            SCOPED_TRACE(std::string(start.name) + ", " + action.route);
            std::string error;
            ASSERT_TRUE(server().seatPlayer(
                kDeviceText, playerAt(start.level, start.end - 1, start.start, start.end), error))
                << error;
            const Reply reply = act(action.route, action.fields);
            ASSERT_EQ(reply.code(), kResultOk) << reply.body;
            EXPECT_EQ(reply.info("level"), start.level + 1);
            EXPECT_EQ(reply.info("level_exp_start"), start.end);
            EXPECT_EQ(reply.info("level_exp_end"), start.nextEnd);
            EXPECT_EQ(reply.info("skill_point"), 3);
            EXPECT_EQ(reply.info("cash"), 10);
            const bool levelUp =
                reply.member("battle_result").IsObject()
                    ? JsonTools::integer(reply.member("battle_result"), "level_up") == 1
                    : reply.member("mission_data")["level_up"].IsTrue();
            EXPECT_TRUE(levelUp);
        }
    }
}

}  // namespace
}  // namespace gameserver::test

/*
 * Covers what players change or ask for themselves: notice settings, skill points and scouting.
 * Each test makes a fresh player, sends form fields to a user route and checks the result code and
 * the figures in the reply. Where a request is turned down, the tests tell malformed fields,
 * answered with kResultInvalidParameter, from a sound request the player cannot carry out,
 * answered with kResultRefused. Several then read user/main again to see that nothing was changed.
 */
#include "tests/server/ServerTestFixture.h"

namespace gameserver::test {
namespace {

using PlayerRulesTest = ServerTest;

TEST_F(PlayerRulesTest, SettingSwitchesOneNoticeFlag) {
    makePlayer();
    const struct {
        const char* fields;
        const char* member;
    } switches[] = {
        {"type=4&value=0", "is_battle_push"},
        {"type=5&value=0", "is_noti_news"},
        {"type=6&value=0", "is_noti_full"},
    };
    for (const auto& s : switches) {
        const Reply reply = act("user/setting", s.fields);
        ASSERT_EQ(reply.code(), kResultOk) << reply.body;
        EXPECT_EQ(reply.info(s.member), 0) << s.member;
    }
    EXPECT_EQ(act("user/setting", "type=6&value=1").info("is_noti_full"), 1);
    // An unknown type, a value other than 0 or 1, a missing field, a repeated field and a type
    // that is no number are all turned down.
    for (const char* bad : {"type=7&value=1", "type=4&value=2", "type=4", "value=1",
                            "type=4&value=1&value=0", "type=x&value=1"}) {
        EXPECT_EQ(act("user/setting", bad).code(), kResultInvalidParameter) << bad;
    }
    // Read afresh: each switch moved its own flag only, and the one switched back on stayed on.
    const Reply main = act("user/main");
    EXPECT_EQ(main.info("is_battle_push"), 0);
    EXPECT_EQ(main.info("is_noti_news"), 0);
    EXPECT_EQ(main.info("is_noti_full"), 1);
}

// Sends all five skills with at most one set to 1. A flag that matches no skill, such as "none",
// leaves all of them at 0.
std::string skillFields(int count, const char* flag) {
    std::string fields = "count=" + std::to_string(count);
    for (const char* name :
         {"add_attack", "add_defense", "add_energy", "add_health", "add_stamina"}) {
        fields += std::string("&") + name + "=" + (std::string(name) == flag ? "1" : "0");
    }
    return fields;
}

TEST_F(PlayerRulesTest, SkillPointsBuyTheGainOfTheirRow) {
    makePlayer();
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"skill_point":40})"));
    // Read once for all rows, which works because each row raises figures that no other row
    // touches.
    const Reply before = act("user/main");
    const struct {
        int count;
        const char* flag;
        const char* member;
        int64_t gain;
        int64_t cost;
        const char* current;  // the gauge that grows with its maximum
    } rows[] = {
        {1, "add_attack", "atk", 3, 1, nullptr},
        {10, "add_defense", "def", 30, 10, nullptr},
        {1, "add_health", "max_health", 10, 1, "health"},
        {1, "add_energy", "max_energy", 10, 1, "energy"},
        {10, "add_stamina", "max_stamina", 10, 20, "stamina"},
    };
    int64_t points = 40;
    for (const auto& row : rows) {
        const Reply reply = act("user/update_skill_point", skillFields(row.count, row.flag));
        ASSERT_EQ(reply.code(), kResultOk) << row.flag;
        points -= row.cost;
        EXPECT_EQ(reply.info("skill_point"), points) << row.flag;
        EXPECT_EQ(reply.info(row.member), before.info(row.member) + row.gain) << row.flag;
        if (row.current) {
            EXPECT_EQ(reply.info(row.current), before.info(row.current) + row.gain) << row.flag;
        }
    }
    // The rows cost 1, 10, 1, 1 and 20, which is 33 of the 40 points. The 7 left are too few for
    // the purchase of ten that follows.
    EXPECT_EQ(points, 7);
    const Reply refused = act("user/update_skill_point", skillFields(10, "add_attack"));
    EXPECT_EQ(refused.code(), kResultRefused);
    EXPECT_EQ(act("user/main").info("skill_point"), 7) << "a refusal spends nothing";
}

TEST_F(PlayerRulesTest, SkillPointRequestMustNameExactlyOneSkillAndAButtonCount) {
    makePlayer();
    // A count of 5 is no button count, although the new player has the 5 points for it. The others
    // name no skill, name two, or leave out four of the five flags.
    for (const std::string& bad : std::vector<std::string>{
             skillFields(5, "add_attack"), skillFields(1, "none"),
             "count=1&add_attack=1&add_defense=1&add_energy=0&add_health=0&add_stamina=0",
             "count=1&add_attack=1"}) {
        EXPECT_EQ(act("user/update_skill_point", bad).code(), kResultInvalidParameter) << bad;
    }
    EXPECT_EQ(act("user/main").info("skill_point"), 5);
}

TEST_F(PlayerRulesTest, ScoutingSpendsASpyAndComparesBothSides) {
    makePlayer();
    const Reply reply = act("user/scout", "target_id=90002&type=atk");
    ASSERT_EQ(reply.code(), kResultOk) << reply.body;
    const auto& scout = reply.member("scout_info");
    const auto* mine = JsonTools::member(scout, "user_info");
    const auto* theirs = JsonTools::member(scout, "enemy_info");
    // Both sides are dereferenced below, so the test stops here if either is missing.
    ASSERT_TRUE(mine && theirs);
    EXPECT_EQ(JsonTools::text(*mine, "name"), "Vell");
    EXPECT_TRUE((*mine)["isAtk"].GetBool());
    EXPECT_FALSE((*theirs)["isAtk"].GetBool()) << "an attack meets the target's defence";
    EXPECT_EQ(JsonTools::text(*theirs, "name"), "Mira Voss");
    EXPECT_EQ(JsonTools::integer(*theirs, "id"), 90002);
    for (const auto* side : {mine, theirs}) {
        EXPECT_EQ(JsonTools::integer(*side, "total"),
                  JsonTools::integer(*side, "skill") + JsonTools::integer(*side, "unit"));
        EXPECT_GT(JsonTools::integer(*side, "nation"), 0);
        EXPECT_GT(JsonTools::integer(*side, "unit_battle"), 0);
    }
    // The first scouting used up the only spy, which is why the next sound request is refused.
    EXPECT_EQ(JsonTools::integer(reply.member("item_info"), "item_count"), 0);

    EXPECT_EQ(act("user/scout", "target_id=90002&type=def").code(), kResultRefused)
        << "no spy left";
    EXPECT_EQ(act("user/scout", "target_id=12345&type=def").code(), kResultRefused);
    // An unknown type is an invalid parameter even with no spy left.
    EXPECT_EQ(act("user/scout", "target_id=90002&type=spy").code(), kResultInvalidParameter);
}

TEST_F(PlayerRulesTest, ScoutingAnotherPlayerReadsTheirArmy) {
    // The target is made on a device of its own, so the player made next on the default device is
    // a different one.
    const int64_t targetId = makePlayer("second device", "Sela").info("user_id");
    makePlayer();
    const Reply reply = act("user/scout", "target_id=" + std::to_string(targetId) + "&type=def");
    ASSERT_EQ(reply.code(), kResultOk) << reply.body;
    const auto& enemy = *JsonTools::member(reply.member("scout_info"), "enemy_info");
    EXPECT_EQ(JsonTools::text(enemy, "name"), "Sela");
    // The sides are reversed here: scouting for defence shows the other player as the attacker.
    EXPECT_TRUE(enemy["isAtk"].GetBool());
    const int64_t ownId = act("user/main").info("user_id");
    act("shop/buy_item", "item_id=6");
    EXPECT_EQ(act("user/scout", "target_id=" + std::to_string(ownId) + "&type=def").code(),
              kResultInvalidParameter)
        << "nobody scouts themselves";
}

}  // namespace
}  // namespace gameserver::test

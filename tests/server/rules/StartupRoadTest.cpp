#include "tests/server/ServerTestFixture.h"

#include "server/world/PlayerStore.h"

#include <fstream>
#include <sstream>

namespace gameserver::test {
namespace {

using StartupRoadTest = ServerTest;

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(StartupRoadTest, NewPlayerGetsANameThenLogsInAndLoads) {
    const Reply check = post("/tarvok2/server_check.php", kTail);
    EXPECT_EQ(check.code(), kResultOk);
    EXPECT_EQ(act("home/login").code(), kResultOk) << "an unknown device is a new player";
    EXPECT_EQ(act("user/main").code(), kResultNoPlayer);

    const Reply named = act("user/setUserName", "username=%20Vell%09&chr_type=3");
    ASSERT_EQ(named.code(), kResultOk) << named.body;
    EXPECT_EQ(JsonTools::text(named.member("g_user_info"), "user_name"), "Vell");
    EXPECT_EQ(named.info("chr_type"), 3);
    EXPECT_EQ(named.info("nation_id"), 3);
    EXPECT_EQ(named.info("tutorial_step"), 1);

    EXPECT_EQ(act("home/login").code(), kResultExistingPlayer);
    const Reply main = act("user/main");
    ASSERT_EQ(main.code(), kResultOk);
    const auto& info = main.member("g_user_info");
    for (const char* member : {"user_id",
                               "level",
                               "exp",
                               "level_exp_start",
                               "level_exp_end",
                               "rank",
                               "skill_point",
                               "atk",
                               "def",
                               "coin",
                               "bank_coin",
                               "cash",
                               "oil",
                               "income",
                               "upkeep",
                               "net_income",
                               "coin_time",
                               "health",
                               "max_health",
                               "health_time",
                               "health_interval",
                               "energy",
                               "max_energy",
                               "energy_time",
                               "energy_interval",
                               "stamina",
                               "max_stamina",
                               "stamina_time",
                               "stamina_interval",
                               "radar_time",
                               "refill_coin",
                               "tutorial_step",
                               "news_count",
                               "friend_count",
                               "is_battle_push",
                               "is_noti_news",
                               "is_noti_full"}) {
        EXPECT_TRUE(JsonTools::member(info, member) && JsonTools::member(info, member)->IsInt64())
            << member;
    }
    EXPECT_EQ(JsonTools::text(info, "trophy"), "0") << "sent as text, as the user code";
    EXPECT_FALSE(JsonTools::text(info, "user_code").empty());
    EXPECT_FALSE(JsonTools::text(info, "cs_code").empty());
    EXPECT_TRUE(JsonTools::member(info, "wonder_effect")->IsObject());
    EXPECT_EQ(main.info("net_income"), main.info("income") - main.info("upkeep"));
    EXPECT_GT(main.info("upkeep"), 0);
    const auto* clan = JsonTools::member(main.json, "g_clan_info");
    EXPECT_TRUE(clan && clan->IsNull()) << "no clan yet";
    EXPECT_TRUE(main.member("notification").IsObject());

    const Reply shop = act("shop/main");
    ASSERT_EQ(shop.code(), kResultOk);
    ASSERT_TRUE(shop.member("shop_data").IsArray());
    EXPECT_GT(shop.member("shop_data").Size(), 10u);
}

// user/tutorial carries no step: the client sends it when the home screen's step, the last,
// ends. From any other step it would skip steps or end the tutorial twice.
TEST_F(StartupRoadTest, TheTutorialEndsOnlyFromItsLastStep) {
    makePlayer();
    const struct {
        int64_t stored;
        int64_t code;
        int64_t after;
    } cases[] = {
        {1, kResultRefused, 1}, {2, kResultRefused, 2}, {3, kResultOk, 4},
        {4, kResultRefused, 4}, {0, kResultRefused, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(server().mergeUserInfo(
            kDeviceText, R"({"tutorial_step":)" + std::to_string(c.stored) + "}"));
        const Reply reply = act("user/tutorial");
        EXPECT_EQ(reply.code(), c.code) << reply.body;
        if (c.code == kResultOk) {
            EXPECT_EQ(reply.info("tutorial_step"), c.after);
        } else {
            EXPECT_FALSE(JsonTools::text(reply.json, "result_msg").empty());
        }
        EXPECT_EQ(act("user/main").info("tutorial_step"), c.after);
    }
}

TEST_F(StartupRoadTest, NicknameRequestIsCheckedAndMayRepeatOnlyDuringSignUp) {
    EXPECT_EQ(act("user/setUserName", "username=%20%09&chr_type=1").code(),
              kResultInvalidParameter);
    EXPECT_EQ(act("user/setUserName", "username=ABCDEFGHIJKLMNOPQ&chr_type=1").code(),
              kResultInvalidParameter)
        << "17 characters";
    EXPECT_EQ(act("user/setUserName", "username=Vell&chr_type=9").code(), kResultInvalidParameter);
    EXPECT_EQ(act("user/setUserName", "username=Vell&chr_type=1&chr_type=9").code(),
              kResultInvalidParameter);
    EXPECT_FALSE(server().hasPlayer(kDeviceText));

    // Typed text cannot add a field: the encoded "&chr_type=9" stays in the name.
    const Reply named = act("user/setUserName", "username=A%26chr_type%3D9&chr_type=2");
    EXPECT_EQ(JsonTools::text(named.member("g_user_info"), "user_name"), "A&chr_type=9");
    EXPECT_EQ(named.info("chr_type"), 2);
    // The tutorial's OK pressed twice: the same player, renamed, not a second one.
    const int64_t userId = named.info("user_id");
    const Reply again = act("user/setUserName", "username=Vell&chr_type=4");
    EXPECT_EQ(again.info("user_id"), userId);
    EXPECT_EQ(again.info("chr_type"), 4);
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"tutorial_step":2})"));
    EXPECT_EQ(act("user/setUserName", "username=Other&chr_type=1").code(), kResultRefused);
}

TEST_F(StartupRoadTest, PlayersSurviveARestartFromTheSameDataFolder) {
    makePlayer();
    makePlayer("second device", "Sela");
    ASSERT_EQ(act("user/setting", "type=6&value=0").code(), kResultOk);
    const int64_t firstId = act("user/main").info("user_id");
    restartServer();

    EXPECT_EQ(act("home/login").code(), kResultExistingPlayer);
    const Reply main = act("user/main");
    EXPECT_EQ(main.info("is_noti_full"), 0);
    EXPECT_EQ(main.info("user_id"), firstId);
    EXPECT_EQ(act("home/login", "", "second device").code(), kResultExistingPlayer);
    const Reply third = makePlayer("third device", "Ivo");
    EXPECT_GT(third.info("user_id"), firstId + 1) << "ids are not given out twice";
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "players.json.tmp"));
}

TEST_F(StartupRoadTest, AnUnreadablePlayerFileStopsTheStartAndIsKept) {
    makePlayer();
    const auto file = dataDir() / PlayerStore::kFileName;
    server().stop();
    std::ofstream(file, std::ios::trunc) << "{\"format\":1,\"players\":[{\"device\":";
    const std::string damaged = readFile(file);

    GameServer broken(options(dataDir()));
    EXPECT_FALSE(broken.start());
    EXPECT_NE(broken.error().find("players.json"), std::string::npos) << broken.error();
    EXPECT_EQ(readFile(file), damaged);
}

TEST_F(StartupRoadTest, TestsCanSeedAPlayerDirectly) {
    EXPECT_FALSE(server().mergeUserInfo(kDeviceText, R"({"cash":5})")) << "no player yet";
    ASSERT_TRUE(server().createPlayer(kDeviceText, "Seeded & Co", 5));
    EXPECT_TRUE(server().mergeUserInfo(kDeviceText, R"({"tutorial_step":4,"cash":5})"));
    EXPECT_FALSE(server().mergeUserInfo(kDeviceText, "[1]"));
    const Reply main = act("user/main");
    EXPECT_EQ(JsonTools::text(main.member("g_user_info"), "user_name"), "Seeded & Co");
    EXPECT_EQ(main.info("nation_id"), 5);
    EXPECT_EQ(main.info("tutorial_step"), 4);
    EXPECT_EQ(main.info("cash"), 5);
    EXPECT_FALSE(server().createPlayer(kDeviceText)) << "past sign-up";
}

}  // namespace
}  // namespace gameserver::test

// Alliances, profiles and bounties on the local game server.

#include "tests/server/CrowdFixture.h"
#include "tests/server/ServerTestFixture.h"

#include <string>
#include <vector>

#include "server/rules/AllianceLinks.h"
#include "server/rules/SocialRules.h"
#include "server/world/PlayerRecord.h"

namespace gameserver::test {
namespace {

constexpr int64_t kVeteran = 2001;

// A device text of a player of the saved world that no device plays.
std::string worldPlayer(int64_t userId) {
    return "world player " + std::to_string(userId);
}

class SocialRulesTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        std::string error;
        ASSERT_TRUE(server().seatFixture(kDeviceText, "veteran", error)) << error;
    }

    // The entries of alliance_main_data as "<friend_id>:<friend_type>", and the waiting count.
    struct Links {
        std::vector<std::string> entries;
        int64_t waiting = -1;
        int64_t friendCount = -1;
        bool operator==(const Links&) const = default;
    };
    static Links linksOf(const Reply& reply) {
        Links links;
        const auto& data = reply.member("alliance_main_data");
        links.waiting = JsonTools::integer(data, "accept_waiting_count", -1);
        if (const auto* info = JsonTools::member(data, "g_user_info")) {
            links.friendCount = JsonTools::integer(*info, "friend_count", -1);
        }
        if (const auto* list = JsonTools::member(data, "friend_list"); list && list->IsArray()) {
            for (const auto& entry : list->GetArray()) {
                links.entries.push_back(JsonTools::text(entry, "friend_id") + ":" +
                                        std::to_string(JsonTools::integer(entry, "friend_type")));
            }
        }
        return links;
    }
    Links linksOf(const std::string& device = kDeviceText) {
        return linksOf(act("alliance/main", "", device));
    }

    void seatCrowd(int others) {
        std::string error;
        ASSERT_TRUE(server().seatPlayer(kDeviceText, crowdFixture(others), error)) << error;
    }
};

TEST_F(SocialRulesTest, AllianceMainListsReceivedThenAlliesThenSent) {
    const Reply reply = act("alliance/main");
    ASSERT_EQ(reply.code(), kResultOk) << reply.body;
    EXPECT_EQ(linksOf(reply), (Links{{"2005:1", "2003:0", "2006:0"}, 1, 2}));
    const auto& first = reply.member("alliance_main_data")["friend_list"][0];
    EXPECT_TRUE(first["friend_id"].IsString()) << "ids go out as text";
    EXPECT_EQ(JsonTools::text(first, "friend_name"), "Dren Holt");
    EXPECT_GT(JsonTools::integer(first, "level"), 0);
    EXPECT_EQ(linksOf(worldPlayer(2005)).entries, std::vector<std::string>{"2001:2"});
}

TEST_F(SocialRulesTest, InvitationsAreRefusedWithReasonsAndChangeNothing) {
    const Links before = linksOf();
    struct Case {
        std::string code;
        int64_t result;
    };
    const Case cases[] = {
        {"", kResultInvalidParameter},
        {"123456789", kResultInvalidParameter},
        {"12345678901", kResultInvalidParameter},
        {"12345abcde", kResultInvalidParameter},
        {"%20" + PlayerRecord::userCode(2002), kResultInvalidParameter},  // untrimmed
        {"1000000000", kResultRefused},                                   // nobody's
        {PlayerRecord::userCode(kVeteran), kResultRefused},
        {PlayerRecord::userCode(2003), kResultRefused},  // allied
        {PlayerRecord::userCode(2005), kResultRefused},  // has invited the veteran
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const Reply reply = act("alliance/invite_friend", "insert_code=" + c.code);
        EXPECT_EQ(reply.code(), c.result) << reply.body;
        EXPECT_FALSE(JsonTools::text(reply.json, "result_msg").empty());
        EXPECT_EQ(linksOf(), before);
    }

    const Reply sent = act("alliance/invite_friend", "insert_code=" + PlayerRecord::userCode(2002));
    ASSERT_EQ(sent.code(), kResultOk) << sent.body;
    EXPECT_EQ(linksOf(sent).entries.back(), "2002:2");
    EXPECT_EQ(linksOf(worldPlayer(2002)), (Links{{"2001:1"}, 1, 0}));
    EXPECT_EQ(act("alliance/invite_friend", "insert_code=" + PlayerRecord::userCode(2002)).code(),
              kResultRefused)
        << "invited twice";
}

TEST_F(SocialRulesTest, TheCapCountsAlliancesAndInvitationsSent) {
    const size_t cap = AllianceLinks::kMaxLinks;
    seatCrowd(static_cast<int>(cap) + 3);
    // One short of the cap, with two invitations received.
    ASSERT_TRUE(server().setAllianceLinks(
        kDeviceText, {.received = {4041, 4042}, .allies = idsFrom(4043, cap - 2), .sent = {4093}}));
    ASSERT_EQ(linksOf().entries.size(), cap + 1);
    EXPECT_EQ(act("alliance/accept_all_alliance").code(), kResultAllianceCount);
    ASSERT_EQ(act("alliance/accept_alliance", "accept_id=4041").code(), kResultOk);
    EXPECT_EQ(act("alliance/accept_alliance", "accept_id=4042").code(), kResultAllianceCount);
    EXPECT_EQ(act("alliance/invite_friend", "insert_code=" + PlayerRecord::userCode(4092)).code(),
              kResultAllianceCount);
    const Links after = linksOf();
    EXPECT_EQ(after.waiting, 1);
    EXPECT_EQ(after.friendCount, static_cast<int64_t>(cap - 1));
}

TEST_F(SocialRulesTest, AcceptingAndRemovingChangeBothSides) {
    EXPECT_EQ(act("alliance/accept_alliance", "accept_id=2003").code(), kResultRefused)
        << "an ally, not an invitation";
    EXPECT_EQ(act("alliance/accept_alliance", "accept_id=x").code(), kResultInvalidParameter);
    const Reply accepted = act("alliance/accept_alliance", "accept_id=2005");
    ASSERT_EQ(accepted.code(), kResultOk) << accepted.body;
    EXPECT_EQ(linksOf(accepted), (Links{{"2003:0", "2006:0", "2005:0"}, 0, 3}));
    EXPECT_EQ(act("user/main").info("friend_count"), 3);
    EXPECT_EQ(linksOf(worldPlayer(2005)), (Links{{"2001:0"}, 0, 1}));
    EXPECT_EQ(act("alliance/accept_all_alliance").code(), kResultRefused) << "none left";

    // An alliance, a sent invitation and a received one, each removed from both records.
    ASSERT_EQ(act("alliance/invite_friend", "insert_code=" + PlayerRecord::userCode(2002)).code(),
              kResultOk);
    ASSERT_EQ(act("alliance/invite_friend", "insert_code=" + PlayerRecord::userCode(2001),
                  worldPlayer(2004))
                  .code(),
              kResultOk);
    for (const int64_t other : {2006, 2002, 2004}) {
        SCOPED_TRACE(other);
        const Reply removed = act("alliance/remove_alliance", "remove_id=" + std::to_string(other));
        ASSERT_EQ(removed.code(), kResultOk) << removed.body;
        EXPECT_TRUE(linksOf(worldPlayer(other)).entries.empty());
    }
    EXPECT_EQ(linksOf(), (Links{{"2003:0", "2005:0"}, 0, 2}));
    EXPECT_EQ(act("alliance/remove_alliance", "remove_id=2006").code(), kResultRefused);
}

TEST_F(SocialRulesTest, AcceptAllTakesEveryInvitation) {
    seatCrowd(3);
    ASSERT_TRUE(server().setAllianceLinks(kDeviceText, {.received = {4041, 4042, 4043}}));
    const Reply reply = act("alliance/accept_all_alliance");
    ASSERT_EQ(reply.code(), kResultOk) << reply.body;
    EXPECT_EQ(linksOf(reply), (Links{{"4041:0", "4042:0", "4043:0"}, 0, 3}));
}

TEST_F(SocialRulesTest, TheTestHookRefusesLinksItCannotMake) {
    for (const SocialLinks& links :
         {SocialLinks{.allies = {kVeteran}}, SocialLinks{.sent = {999999}},
          SocialLinks{.received = {2002}, .sent = {2002}}}) {
        EXPECT_FALSE(server().setAllianceLinks(kDeviceText, links));
    }
    EXPECT_EQ(linksOf().entries.size(), 3u);
    ASSERT_TRUE(server().setAllianceLinks(kDeviceText, {.sent = {2003}}));
    EXPECT_EQ(linksOf(), (Links{{"2003:2"}, 0, 0}));
    EXPECT_TRUE(linksOf(worldPlayer(2005)).entries.empty()) << "old links dropped on both sides";
    EXPECT_EQ(linksOf(worldPlayer(2003)).entries, std::vector<std::string>{"2001:1"});
}

TEST_F(SocialRulesTest, ProfileOfTheCallerOrAnotherStoredPlayer) {
    for (const char* fields : {"", "target_user_id=0", "target_user_id=abc"}) {
        EXPECT_EQ(act("user/profile", fields).code(), kResultInvalidParameter) << fields;
    }
    EXPECT_EQ(act("user/profile", "target_user_id=987654").code(), kResultRefused);

    const Reply own = act("user/profile", "target_user_id=2001");
    ASSERT_EQ(own.code(), kResultOk) << own.body;
    const auto& target = own.member("g_target_info");
    const auto& info = target["user_info"];
    EXPECT_EQ(JsonTools::text(info, "user_name"), "Commander Vey");
    EXPECT_EQ(JsonTools::text(info, "trophy"), "1850") << "trophies go out as text";
    EXPECT_EQ(JsonTools::integer(info["clan_user_info"], "clan_id"), 301);
    EXPECT_EQ(JsonTools::text(info["clan_user_info"], "clan_name"), "Iron Wolves");
    ASSERT_TRUE(target["achieve"].IsObject());
    EXPECT_EQ(target["achieve"].MemberCount(), 18u);
    EXPECT_EQ(JsonTools::integer(target["achieve"]["3"], "level"), 1);
    EXPECT_EQ(JsonTools::integer(target["achieve"]["7"], "point"), 30);
    EXPECT_EQ(JsonTools::integer(target["achieve"]["18"], "level", -1), 0) << "not begun";
    EXPECT_GT(JsonTools::integer(target["achieve"]["18"], "level_3"), 0);
    const auto& rifles = target["unit_list"]["1"]["101"];
    EXPECT_EQ(JsonTools::integer(rifles, "unit_count"), 20);
    EXPECT_EQ(JsonTools::integer(rifles, "unit_type"), 1);
    EXPECT_FALSE(JsonTools::text(rifles, "unit_name").empty());
    EXPECT_EQ(JsonTools::member(target["unit_list"]["1"], "106"), nullptr) << "only owned units";
    EXPECT_EQ(JsonTools::integer(target["building_list"]["1"]["1"], "building_count"), 6);
    EXPECT_EQ(JsonTools::integer(target["wonder_list"]["1"]["1"], "wonder_level"), 2);

    const Reply other = act("user/profile", "target_user_id=2005");
    ASSERT_EQ(other.code(), kResultOk) << other.body;
    EXPECT_EQ(JsonTools::text(other.member("g_target_info")["user_info"], "user_name"),
              "Dren Holt");
    EXPECT_EQ(JsonTools::member(other.member("g_target_info")["user_info"], "clan_user_info"),
              nullptr)
        << "no clan";

    // Another saved world's clan comes from that world's roster.
    std::string error;
    ASSERT_TRUE(server().seatFixture(kDeviceText, "envoy", error)) << error;
    const Reply leader = act("user/profile", "target_user_id=4001");
    ASSERT_EQ(leader.code(), kResultOk) << leader.body;
    const auto& clan = leader.member("g_target_info")["user_info"]["clan_user_info"];
    EXPECT_EQ(JsonTools::integer(clan, "clan_id"), 4090);
    EXPECT_EQ(JsonTools::text(clan, "clan_name"), "Ash Lancers");
}

// The hello message is kept trimmed in the player's record; a missing, unprintable or too long
// one is refused and changes nothing.
TEST_F(SocialRulesTest, HelloMessageIsKeptTrimmedWithinItsLength) {
    const Reply set = act("office/office_update_hello_msg", "hello_msg=%20Well%20met%2C%20ally%09");
    ASSERT_EQ(set.code(), kResultOk) << set.body;
    EXPECT_EQ(JsonTools::text(set.json, "hello_msg"), "Well met, ally");
    auto stored = [&] {
        rapidjson::Document info;
        info.Parse(server().userInfo(kDeviceText).value_or("{}").c_str());
        return JsonTools::text(info, "hello_msg");
    };
    EXPECT_EQ(stored(), "Well met, ally");

    const std::string longest(SocialRules::kMaxHelloMsgLength, 'a');
    for (const std::string& fields :
         {std::string(), std::string("hello_msg=bell%07"), "hello_msg=" + longest + "a"}) {
        SCOPED_TRACE(fields);
        EXPECT_EQ(act("office/office_update_hello_msg", fields).code(), kResultInvalidParameter);
        EXPECT_EQ(stored(), "Well met, ally");
    }
    EXPECT_EQ(act("office/office_update_hello_msg", "hello_msg=" + longest).code(), kResultOk);
    EXPECT_EQ(act("office/office_update_hello_msg", "hello_msg=").code(), kResultOk);
    EXPECT_EQ(stored(), "");
}

// Mission runs count achievements 1 and 2: the profile shows them as the runs left them.
TEST_F(SocialRulesTest, TheAchievementsThatMissionsCountFollowTheRuns) {
    const auto runsCounted = [this] {
        const Reply profile = act("user/profile", "target_user_id=2001");
        const auto& first = profile.member("g_target_info")["achieve"]["1"];
        EXPECT_EQ(JsonTools::text(first, "achieve_name"), "Field Operative");
        EXPECT_EQ(JsonTools::member(first, "counts"), nullptr) << "how it counts stays inside";
        return JsonTools::integer(first, "point", -1);
    };
    EXPECT_EQ(runsCounted(), 0);
    const Reply run = act("mission/mission_do_proc", "mission_id=1");
    ASSERT_EQ(run.code(), kResultOk) << run.body;
    EXPECT_EQ(runsCounted(), 1);
}

TEST_F(SocialRulesTest, BountiesAreWholeMultiplesOfTheTargetsLevelWithinTheCoinHeld) {
    // Mara Quill (2002) at level 12: bounties on her are multiples of 120000.
    ASSERT_TRUE(server().mergeUserInfo(worldPlayer(2002), R"({"level":12})"));
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"coin":250000})"));
    struct Case {
        std::string fields;
        int64_t result;
        int64_t coinAfter;
    };
    const Case cases[] = {
        {"tid=2002", kResultInvalidParameter, 250000},
        {"tid=2002&r=0", kResultInvalidParameter, 250000},
        {"tid=2002&r=-120000", kResultInvalidParameter, 250000},
        {"tid=2002&r=2147483648", kResultInvalidParameter, 250000},
        {"tid=2002&r=130000", kResultRefused, 250000},
        {"tid=2001&r=120000", kResultRefused, 250000},
        {"tid=987654&r=120000", kResultRefused, 250000},
        {"tid=2002&r=360000", kResultCoin, 250000},
        {"tid=2002&r=240000", kResultOk, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const Reply reply = act("battle/placing_reward", c.fields);
        EXPECT_EQ(reply.code(), c.result) << reply.body;
        if (c.result == kResultOk) {
            EXPECT_EQ(JsonTools::integer(reply.member("user_info"), "coin"), c.coinAfter);
        }
        EXPECT_EQ(act("user/main").info("coin"), c.coinAfter);
    }
}

}  // namespace
}  // namespace gameserver::test

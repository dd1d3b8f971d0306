/*
 * Drives the boss battles through the server's request routes and checks each JSON answer:
 * summoned bosses, world bosses, the news and rewards they bring, their chat and rankings, and the
 * banners of the home screen. A test seats the veteran's fixture or makes a new player, sends
 * requests with act() or the fixture's small helpers, and compares codes and figures. The server
 * and its clock are shared state within a test, so requests build on one another and their order
 * matters. Time moves when a test advances the clock, which makes every cool-down and countdown an
 * exact number.
 */
#include "tests/server/ServerTestFixture.h"

#include <map>
#include <string>
#include <vector>

namespace gameserver::test {
namespace {

// Every test starts at this moment, so the expected times below are plain differences from it.
constexpr int64_t kStart = 1'700'000'000;

class BossRulesTest : public ServerTest {
protected:
    // The base set-up has to run first, as the clock belongs to the server it prepares.
    void SetUp() override {
        ServerTest::SetUp();
        server().clock().set(kStart);
    }
    // ASSERT_TRUE leaves this helper and not the calling test, so after a failed seating the test
    // goes on and fails again at its own checks.
    void seatVeteran() {
        std::string error;
        ASSERT_TRUE(server().seatFixture(kDeviceText, "veteran", error)) << error;
    }
    // The summonable boss of that id in a boss_summon_allows-shaped answer, or null.
    static const rapidjson::Value* allowed(const Reply& reply, int64_t bossId) {
        // The pointer returned leads into the reply's own document, so the reply must outlive it.
        // An answer without an array, as players below level ten get, counts as having no such
        // boss.
        const auto& list = reply.member("array_boss_allow_list");
        if (!list.IsArray()) return nullptr;
        for (const auto& boss : list.GetArray()) {
            if (JsonTools::integer(boss, "boss_id") == bossId) return &boss;
        }
        return nullptr;
    }
    // A negative kill_date is the time a fight has left and a positive one the time since it
    // ended. A missing boss and a missing member both give -999, which no test expects as a real
    // value.
    static int64_t killDate(const Reply& reply, int64_t bossId) {
        const auto* boss = allowed(reply, bossId);
        return boss ? JsonTools::integer(*boss, "kill_date", -999) : -999;
    }
    // Returns -1 when the summon is refused. Otherwise the new fight's id is read from the last
    // entry of the join list, so this relies on the list keeping its newest fight at the end.
    int64_t summon(int64_t bossId) {
        const Reply reply = act("battle/boss_summon", "bid=" + std::to_string(bossId));
        if (reply.code() != kResultOk) return -1;
        const Reply list = act("battle/boss_summon_list");
        const auto& fights = list.member("array_boss_join_list");
        return JsonTools::integer(fights[fights.Size() - 1], "battle_id");
    }
    // at is the kind of attack and ap its multiple: 1, 10 and 100 are the multiples used here,
    // while 7 is turned down as a parameter.
    Reply attack(int64_t battleId, int type, int power) {
        return act("battle/boss_attack", "battle_id=" + std::to_string(battleId) + "&at=" +
                                             std::to_string(type) + "&ap=" + std::to_string(power));
    }
};

TEST_F(BossRulesTest, SummonsWaitTheirCoolDownUnlessItemEighteenClearsIt) {
    seatVeteran();
    const Reply allows = act("battle/boss_summon_allows");
    ASSERT_EQ(allows.code(), kResultOk) << allows.body;
    EXPECT_EQ(killDate(allows, 1), 3600) << "never summoned: the whole hour has passed";
    EXPECT_NE(allowed(allows, 2), nullptr);
    EXPECT_EQ(allowed(allows, 3), nullptr) << "level 20: above the veteran's 12";

    const int64_t battleId = summon(1);
    // Stops on the helper's -1, since the later comparison with this id would mean nothing.
    ASSERT_GT(battleId, 0);
    const Reply running = act("battle/boss_summon_allows");
    EXPECT_EQ(killDate(running, 1), -7200) << "in progress for its two hours";
    EXPECT_EQ(act("battle/boss_summon", "bid=1").code(), kResultRefused);
    const Reply list = act("battle/boss_summon_list");
    const auto& listed = list.member("array_boss_join_list");
    ASSERT_EQ(listed.Size(), 2u) << "the ally's fight of the veteran's boss notice, then its own";
    EXPECT_EQ(JsonTools::integer(listed[1], "summon_user_id"), 2001);
    EXPECT_EQ(JsonTools::integer(listed[1], "kill_date"), -7200);

    // The fight takes the first 7200 s and the other 600 s fall into the cool-down of 3600 s, so
    // 3000 s are still to wait and the next summon is refused.
    server().clock().advance(7200 + 600);
    EXPECT_EQ(killDate(act("battle/boss_summon_allows"), 1), 600) << "ended 600 s ago";
    EXPECT_EQ(act("battle/boss_summon", "bid=1").code(), kResultRefused) << "cooling down";

    // Read just before the purchase, so that the difference of 200 is the item's price alone.
    const int64_t cash = act("user/main").info("cash");
    const Reply reset = act("shop/buy_item", "item_id=18");
    ASSERT_EQ(reset.code(), kResultOk) << reset.body;
    EXPECT_EQ(reset.info("cash"), cash - 200);
    // The item brings the figure from 600 straight to 3600, the same value as for a boss never
    // summoned.
    EXPECT_EQ(killDate(act("battle/boss_summon_allows"), 1), 3600);
    // A higher id shows that a new fight has begun and that the answer isn't the old one listed
    // again.
    EXPECT_GT(summon(1), battleId);
}

TEST_F(BossRulesTest, PlayersBelowLevelTenHaveNoSummons) {
    makePlayer();
    const Reply allows = act("battle/boss_summon_allows");
    EXPECT_EQ(allows.code(), kResultOk);
    // The member is null here and not an empty array, so a reader must test the type before going
    // through it.
    EXPECT_TRUE(allows.member("array_boss_allow_list").IsNull());
    EXPECT_EQ(act("battle/boss_summon", "bid=1").code(), kResultRefused);
    // An unknown boss is a wrong parameter even for a player whose level bars every summon, which
    // keeps the two codes apart.
    EXPECT_EQ(act("battle/boss_summon", "bid=99").code(), kResultInvalidParameter);
}

TEST_F(BossRulesTest, AttacksPayTheirPriceAndAKillEndsTheFight) {
    seatVeteran();
    const int64_t battleId = summon(1);
    const Reply joined = act("battle/boss_join", "battle_id=" + std::to_string(battleId));
    ASSERT_EQ(joined.code(), kResultOk) << joined.body;
    EXPECT_EQ(JsonTools::integer(joined.member("boss_info"), "type"), 1);
    // Joining alone records nothing for the player: this part stays null until the first attack.
    EXPECT_TRUE(joined.member("battle_my_info").IsNull());

    // Each pair has one bad field beside a good one, so a rejection can be traced to it: the kinds
    // 5 and 0, and the multiple 7.
    for (const char* fields : {"at=5&ap=1", "at=1&ap=7", "at=0&ap=10"}) {
        EXPECT_EQ(act("battle/boss_attack", "battle_id=" + std::to_string(battleId) + "&" + fields)
                      .code(),
                  kResultInvalidParameter)
            << fields;
    }
    // The energy is read after the rejected requests, so the difference of 10 below is the price
    // of one accepted single attack.
    const int64_t energy = act("user/main").info("energy");
    const Reply first = attack(battleId, 1, 1);
    ASSERT_EQ(first.code(), kResultOk) << first.body;
    const int64_t damage = JsonTools::integer(first.member("attack_info"), "damage");
    EXPECT_GT(damage, 0);
    EXPECT_EQ(JsonTools::integer(first.member("user_info"), "energy"), energy - 10);
    // With one attack made, the player's total equals that attack's damage, and the boss has lost
    // exactly as much of its 60000.
    EXPECT_EQ(JsonTools::integer(first.member("battle_my_info"), "damage"), damage);
    EXPECT_EQ(JsonTools::integer(first.member("boss_info"), "boss_hp"), 60000 - damage);
    EXPECT_EQ(first.member("battle_join_users").Size(), 1u);

    // Both figures are set just too low: 9 energy against the price of 10, and 99 cash for the
    // hundredfold attack. The two shortages must answer with different codes.
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"energy":9,"cash":99})"));
    EXPECT_EQ(attack(battleId, 1, 1).code(), 9000);
    EXPECT_EQ(attack(battleId, 1, 100).code(), kResultCash);
    // A running fight can't be deleted. The same request succeeds further down, once the boss is
    // dead.
    EXPECT_EQ(act("battle/boss_delete", "battle_id=" + std::to_string(battleId)).code(),
              kResultRefused)
        << "still on";

    // The weak point doubles a hundredfold attack of the veteran's vehicles past 60,000.
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"cash":900})"));
    // The baseline for the sum below, taken after the first attack so that its coin isn't counted
    // again.
    const int64_t coin = act("user/main").info("coin");
    const Reply kill = attack(battleId, 2, 100);
    ASSERT_EQ(kill.code(), kResultOk) << kill.body;
    EXPECT_EQ(JsonTools::integer(kill.member("boss_info"), "boss_hp"), 0);
    // Zero or more means the fight is over, where a running one would show a negative figure.
    EXPECT_GE(JsonTools::integer(kill.member("boss_info"), "kill_date"), 0);
    const int64_t killing = JsonTools::integer(kill.member("attack_info"), "damage");
    EXPECT_EQ(killing, 60000 - damage) << "no more than the health left";
    // The attack's coin, the whole reward (the only attacker) and the summoner's bonus.
    EXPECT_EQ(JsonTools::integer(kill.member("user_info"), "coin"),
              coin + killing / 10 + 40000 + 8000);
    EXPECT_EQ(attack(battleId, 1, 10).code(), kResultRefused) << "over";

    EXPECT_EQ(act("battle/boss_delete", "battle_id=" + std::to_string(battleId)).code(), kResultOk);
    EXPECT_EQ(act("battle/boss_join", "battle_id=" + std::to_string(battleId)).code(),
              kResultRefused);
    // The clock hasn't moved since the kill, so 0 s have passed. Deleting the fight removes it
    // from play but leaves the time of its end, or the player could summon again at once.
    EXPECT_EQ(killDate(act("battle/boss_summon_allows"), 1), 0) << "the cool-down counts on";
}

// The kill is news for the killer and for the summoner: a notice from the killer naming the
// fight, with the boss as the battles' fixture describes it.
TEST_F(BossRulesTest, AKillIsNewsForTheKillerAndTheSummoner) {
    seatVeteran();
    const int64_t battleId = summon(1);
    const std::string ally = "world player 2003";
    // The raised attack lets one hundredfold blow finish the boss without the weak point. The 100
    // cash is enough for it, where 99 was too little in the test before.
    ASSERT_TRUE(server().mergeUserInfo(ally, R"({"atk": 1000, "cash": 100, "energy": 50})"));
    // This hit comes from the veteran and must leave the ally's list empty, which shows that the
    // kill and not the attack makes the notice.
    ASSERT_EQ(attack(battleId, 1, 1).code(), kResultOk) << "a hit that kills nothing";
    const auto notices = [this](const std::string& device) {
        return act("news/main", "target_id=0&type=3", device);
    };
    // The return type is spelled out because a plain lambda would return a copy, which a rapidjson
    // value doesn't allow. The reference leads into the reply, so a caller who keeps it must keep
    // the reply as well.
    const auto listOf = [](const Reply& news) -> const rapidjson::Value& {
        return news.member("news_data")["news_list"];
    };
    EXPECT_EQ(listOf(notices(ally)).Size(), 0u);
    const Reply kill =
        act("battle/boss_attack", "battle_id=" + std::to_string(battleId) + "&at=1&ap=100", ally);
    ASSERT_EQ(kill.code(), kResultOk) << kill.body;
    ASSERT_EQ(JsonTools::integer(kill.member("boss_info"), "boss_hp"), 0);

    for (const std::string& device : {ally, std::string(kDeviceText)}) {
        SCOPED_TRACE(device);
        const Reply news = notices(device);
        // At least one and not exactly one, because the veteran's news already holds the ally's
        // boss notice from the fixture. The kill must then stand first.
        ASSERT_GE(listOf(news).Size(), 1u) << news.body;
        const auto& newest = listOf(news)[0];
        // Both lists name the killer as the sender, even the killer's own.
        EXPECT_EQ(JsonTools::integer(newest, "sender_id"), 2003);
        EXPECT_EQ(JsonTools::text(newest, "sender_name"), "Tobin Sark");
        // The notice's news_data is JSON kept as text inside the JSON answer, so it needs a second
        // parse. Its boss_id is text too and serves as the key into boss_data.
        const auto details = JsonTools::parse(JsonTools::text(newest, "news_data"));
        ASSERT_TRUE(details);
        EXPECT_EQ(JsonTools::integer(*details, "battle_id"), battleId);
        EXPECT_EQ(JsonTools::text(*details, "boss_id"), "1");
        const auto& boss = news.member("boss_data")["1"];
        EXPECT_EQ(JsonTools::text(boss, "boss_name"), "Iron Colossus");
        EXPECT_EQ(JsonTools::integer(boss, "level"), 10);
        EXPECT_EQ(JsonTools::integer(boss, "reward"), 40000);
    }
    EXPECT_EQ(listOf(notices(ally)).Size(), 1u) << "one notice for the one kill";
}

TEST_F(BossRulesTest, WorldBossesComeByBracketOnTheClock) {
    makePlayer();
    struct BracketCase {
        int level;
        std::vector<int64_t> battleIds;
    };
    // Level 0 asks for both brackets together, 1 and 91 for one each. The ids are compared as
    // ordered lists, so the sequence of the rows is checked as well.
    for (const auto& c : {BracketCase{0, {9001, 9002, 9003, 9004, 9005}},
                          BracketCase{1, {9001, 9003, 9005}}, BracketCase{91, {9002, 9004}}}) {
        SCOPED_TRACE(c.level);
        const Reply list = act("battle/boss_world_list", "level=" + std::to_string(c.level));
        ASSERT_EQ(list.code(), kResultOk) << list.body;
        std::vector<int64_t> ids;
        for (const auto& boss : list.member("array_boss_allow_list").GetArray()) {
            ids.push_back(JsonTools::integer(boss, "battle_id"));
        }
        EXPECT_EQ(ids, c.battleIds);
    }
    const Reply low = act("battle/boss_world_list", "level=1");
    const auto& bosses = low.member("array_boss_allow_list");
    // For world bosses end_date counts to the rewards: negative before them, positive after them,
    // and 0 while the fight itself still runs. The three rows of this bracket show one case each.
    EXPECT_GT(JsonTools::integer(bosses[0], "end_date"), 0) << "rewards given";
    EXPECT_EQ(JsonTools::integer(bosses[1], "end_date"), -3 * 3600) << "rewards in 3 h";
    EXPECT_EQ(JsonTools::integer(bosses[2], "end_date"), 0) << "the current one";
    // The boss began 600 s ago and lasts 86400 s, so 85800 s are left and the figure is -85800.
    EXPECT_EQ(JsonTools::integer(bosses[2], "kill_date"), -(86400 - 600));
    EXPECT_EQ(JsonTools::integer(bosses[2], "progress_time"), 600);
    EXPECT_EQ(act("battle/boss_world_list", "level=301").code(), kResultInvalidParameter);

    EXPECT_EQ(attack(9004, 1, 1).code(), kResultRefused) << "the other bracket";
    // This fight is over although its rewards are still 3 h away: the end of the fighting and the
    // reward time are separate moments.
    EXPECT_EQ(attack(9003, 1, 1).code(), kResultRefused) << "over";
    const Reply hit = attack(9005, 1, 1);
    ASSERT_EQ(hit.code(), kResultOk) << hit.body;
    // Type 0 marks a world boss, where a summoned one has type 1.
    EXPECT_EQ(JsonTools::integer(hit.member("boss_info"), "type"), 0);
    EXPECT_TRUE(hit.member("reward_data").IsArray());
    // The sole attacker is first of one, which makes the rate 100 per cent, sent as text with one
    // decimal.
    EXPECT_EQ(JsonTools::integer(hit.member("battle_my_info"), "damage_rank"), 1);
    EXPECT_EQ(JsonTools::text(hit.member("battle_my_info"), "damage_rank_rate"), "100.0");
}

// The boss notice in the veteran's news tells of an ally's summon: its Join opens that fight,
// which shows the boss the notice names.
TEST_F(BossRulesTest, TheBossNoticeNamesAFightTheWorldHoldsWithItsBoss) {
    seatVeteran();
    const Reply news = act("news/main", "target_id=0&type=3");
    ASSERT_EQ(news.code(), kResultOk) << news.body;
    const auto& items = *JsonTools::member(news.member("news_data"), "news_list");
    // Exactly one notice, so that items[0] below is surely the ally's summon.
    ASSERT_EQ(items.Size(), 1u) << news.body;
    const auto details = JsonTools::parse(JsonTools::text(items[0], "news_data"));
    ASSERT_TRUE(details && details->IsObject());
    const std::string bossId = JsonTools::text(*details, "boss_id");
    // The lookup goes by the boss_id text of the notice. A null here would mean that the notice
    // names a boss the same answer doesn't describe.
    const auto* named = JsonTools::member(news.member("boss_data"), bossId);
    ASSERT_NE(named, nullptr) << news.body;

    const Reply fight =
        act("battle/boss_join",
            "battle_id=" + std::to_string(JsonTools::integer(*details, "battle_id")));
    ASSERT_EQ(fight.code(), kResultOk) << fight.body;
    const auto& boss = fight.member("boss_info");
    // The fight gives the boss's id as a number and the notice as text, hence the conversion
    // before comparing.
    EXPECT_EQ(std::to_string(JsonTools::integer(boss, "boss_id")), bossId);
    EXPECT_EQ(JsonTools::text(boss, "user_name"), JsonTools::text(items[0], "sender_name"))
        << "the sender summoned it";
    for (const char* figure : {"level", "grade", "reward"}) {
        EXPECT_EQ(JsonTools::integer(boss, figure), JsonTools::integer(*named, figure)) << figure;
    }
    EXPECT_EQ(JsonTools::text(boss, "boss_name"), JsonTools::text(*named, "boss_name"));
    EXPECT_LT(JsonTools::integer(boss, "kill_date"), 0) << "still on";
    // The fight is already under way: its boss has lost health before the veteran joins.
    EXPECT_LT(JsonTools::integer(boss, "boss_hp"), JsonTools::integer(boss, "hp"));
}

// Once a world boss's reward time has passed, each attacker has the rewards of its ranks (by
// damage and by attack count), as its fight screen shows them: not a second before, once for
// every attacker whoever asks first, and never again.
TEST_F(BossRulesTest, AWorldBossPaysEachAttackerItsRewardsOnceWhenTheirTimeHasPassed) {
    constexpr int64_t kCurrent = 9005;  // began 600 s ago, a day long, rewards an hour later
    const std::string other = "second device";
    makePlayer();
    makePlayer(other, "Orin");
    // Two attacks against the other player's one settle the ranking by attack count, and the first
    // player is expected to lead by damage too.
    ASSERT_EQ(attack(kCurrent, 1, 1).code(), kResultOk);
    ASSERT_EQ(attack(kCurrent, 1, 1).code(), kResultOk);
    ASSERT_EQ(act("battle/boss_attack", "battle_id=9005&at=1&ap=1", other).code(), kResultOk);
    const auto cashOf = [this](const std::string& device) {
        return act("user/main", "", device).info("cash");
    };
    // Flattens the answer's unit types into one map from unit id to count, so that two moments can
    // be compared as a whole.
    const auto unitsOf = [this](const std::string& device) {
        const Reply units = act("unit/main", "", device);
        std::map<std::string, int64_t> held;
        for (const auto& type : units.member("unit_list").GetObject()) {
            if (!type.value.IsObject()) continue;  // the counts beside the types
            for (const auto& unit : type.value.GetObject()) {
                held[unit.name.GetString()] = JsonTools::integer(unit.value, "unit_count");
            }
        }
        return held;
    };
    // The baselines are taken after the attacks, so that the later differences hold the rewards
    // alone.
    const int64_t cash = cashOf(kDeviceText);
    const int64_t otherCash = cashOf(other);
    auto units = unitsOf(kDeviceText);

    // 85800 s of fighting are left and the rewards follow 3600 s later, so this step of 89399 s
    // stops one second short.
    server().clock().advance(86400 - 600 + 3600 - 1);
    const Reply before = act("battle/boss_world_list", "level=1");
    ASSERT_EQ(before.code(), kResultOk) << before.body;
    EXPECT_EQ(before.info("cash"), cash) << "a second before the reward time";
    const Reply shown = act("battle/boss_join", "battle_id=9005");
    // The fight screen announces the reward before it is paid, again as JSON text. The test adds
    // up what is announced here and later compares it with what arrives.
    const auto reward = JsonTools::parse(JsonTools::text(shown.member("battle_my_info"), "reward"));
    ASSERT_TRUE(reward && reward->IsObject()) << shown.body;
    int64_t gems = 0;
    for (const char* ranking : {"damage", "attack_count"}) {
        const auto& earned = (*reward)[ranking];
        gems += JsonTools::integer(earned, "cash");
        for (const auto& unit : earned["unit"].GetArray()) {
            // Each entry stands for one unit. A unit not held before starts at 0 in the map and so
            // becomes 1.
            ++units[std::to_string(JsonTools::integer(unit, "unit_id"))];
        }
    }
    EXPECT_EQ(gems, 500 + 100) << "first by damage and by attack count";

    server().clock().advance(1);
    // The list request itself carries the payment: its own answer already shows the new cash.
    const Reply paid = act("battle/boss_world_list", "level=1");
    EXPECT_EQ(paid.info("cash"), cash + gems);
    // Comparing whole maps also catches a unit that was paid without being announced.
    EXPECT_EQ(unitsOf(kDeviceText), units);
    EXPECT_EQ(cashOf(other), otherCash + 200 + 100) << "second by damage, paid with the first";

    // An hour later each player asks again, by two different routes, and neither may be paid
    // twice.
    server().clock().advance(3600);
    EXPECT_EQ(act("battle/boss_join", "battle_id=9005").info("cash"), cash + gems);
    EXPECT_EQ(act("battle/boss_world_list", "level=1", other).info("cash"), otherCash + 300)
        << "paid once";
}

TEST_F(BossRulesTest, ChatTrimsItsLinesAndRankingsComeTwentyAPage) {
    makePlayer();
    const std::string fight = "battle_id=9005";
    // An empty msg reads the chat without adding a line, so the list is still empty afterwards.
    const Reply read = act("battle/boss_chat", fight + "&msg=");
    EXPECT_EQ(read.member("battle_msg_list").Size(), 0u);
    // Decoded, the text is "hi & bye" with two spaces on either side. The ampersand is sent as %26
    // because a bare one would begin a new form field.
    const Reply said = act("battle/boss_chat", fight + "&msg=%20%20hi%20%26%20bye%20%20");
    ASSERT_EQ(said.code(), kResultOk) << said.body;
    ASSERT_EQ(said.member("battle_msg_list").Size(), 1u);
    EXPECT_EQ(JsonTools::text(said.member("battle_msg_list")[0], "comment"), "hi & bye");
    EXPECT_EQ(act("battle/boss_chat", fight + "&msg=" + std::string(101, 'a')).code(),
              kResultInvalidParameter);
    EXPECT_EQ(act("battle/boss_chat", "battle_id=1&msg=").code(), kResultRefused);

    // One hit puts the player into the ranking. Page 1 then holds that single row, and page 2 is
    // an empty list rather than an error.
    attack(9005, 1, 1);
    const Reply first = act("battle/boss_join_users", fight + "&page=1&type=2");
    EXPECT_EQ(JsonTools::integer(first.json, "battle_join_users_count"), 1);
    EXPECT_EQ(first.member("battle_join_users").Size(), 1u);
    const Reply second = act("battle/boss_join_users", fight + "&page=2&type=1");
    EXPECT_EQ(second.member("battle_join_users").Size(), 0u);
    EXPECT_EQ(act("battle/boss_join_users", fight + "&page=1&type=3").code(),
              kResultInvalidParameter);
}

// The home screen's banners: their pictures are the server's own, served by name only.
TEST_F(BossRulesTest, UserMainBannersPointAtPicturesTheServerServes) {
    makePlayer();
    const Reply main = act("user/main");
    EXPECT_EQ(JsonTools::integer(main.json, "banner_no"), 1);
    const auto& banners = main.member("banner");
    ASSERT_EQ(banners.Size(), 2u);
    const std::string img = JsonTools::text(banners[0], "img");
    const std::string prefix = "http://" + server().hostAndPort() + "/tarvok2/";
    // rfind with position 0 tests for the prefix alone. The address must name this server's own
    // host and port.
    ASSERT_EQ(img.rfind(prefix, 0), 0u) << img;
    // The banner gives a full address while get() takes a path, so everything before "tarvok2/" is
    // cut off and a slash put in front.
    const Reply picture = get("/" + img.substr(img.find("tarvok2/")));
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.body.substr(0, 2), "\xFF\xD8") << "a JPEG";
    // An unknown name, a step to the parent folder in plain and in encoded form, and the bare
    // folder all get the same 404.
    for (const char* path : {"/tarvok2/pictures/none.jpg", "/tarvok2/pictures/../user_main.json",
                             "/tarvok2/pictures/", "/tarvok2/pictures/%2e%2e%2fuser_main.json"}) {
        EXPECT_EQ(get(path).status, 404) << path;
    }
    EXPECT_EQ(JsonTools::integer(main.member("notification"), "boss_battle"), 1)
        << "the running world boss of the player's bracket";
}

}  // namespace
}  // namespace gameserver::test

/*
 * Follows a saved player from a fixture onto a device, either by the firstPlayer option at the
 * first login or by direct seating from a test. The checks read the seated player back through the
 * game's routes. They also cover the other players and the clan that come along, ages that turn
 * into moments on the server's clock, and records that are refused.
 */
#include "tests/server/ServerTestFixture.h"

#include "server/world/PlayerRecord.h"

namespace gameserver::test {
namespace {

class SavedPlayerTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // Nobody has logged in on this server yet, so the veteran is still to be given out when a
        // test begins. The base set-up has to come first, as this restarts the server it made.
        restartServerWith([](GameServer::Options& options) { options.firstPlayer = "veteran"; });
    }
};

TEST_F(SavedPlayerTest, TheFirstDeviceToLogInIsTheVeteranAndOnlyIt) {
    EXPECT_EQ(act("home/login").code(), kResultExistingPlayer) << "no tutorial for the veteran";
    const Reply main = act("user/main");
    ASSERT_EQ(main.code(), kResultOk) << main.body;
    EXPECT_EQ(main.info("user_id"), 2001);
    EXPECT_EQ(main.info("tutorial_step"), 4);
    EXPECT_EQ(main.info("level"), 12);
    EXPECT_EQ(main.info("coin"), 254000);
    EXPECT_EQ(main.info("cash"), 900);
    EXPECT_EQ(main.info("income"), 4820) << "derived from the fixture's buildings";
    EXPECT_EQ(JsonTools::text(main.member("g_user_info"), "user_code"),
              PlayerRecord::userCode(2001));
    EXPECT_EQ(JsonTools::integer(main.member("g_clan_info"), "grade"), 1);
    EXPECT_EQ(JsonTools::integer(main.member("g_clan_info"), "master_user_id"), 2001);

    // Every unit type is in the army.
    const Reply units = act("unit/main");
    for (const char* type : {"1", "2", "3", "4", "5"}) {
        // The list is keyed by type and then by unit id. Units held at 0 are listed too, so the
        // counts are summed instead of looking for entries.
        int64_t held = 0;
        for (const auto& unit : units.member("unit_list")[type].GetObject())
            held += JsonTools::integer(unit.value, "unit_count");
        EXPECT_GT(held, 0) << "unit type " << type;
    }
    // The players around the veteran are stored players: scouting an ally reads their army.
    const Reply scout = act("user/scout", "target_id=2003&type=atk");
    ASSERT_EQ(scout.code(), kResultOk) << scout.body;
    EXPECT_EQ(JsonTools::text(scout.member("scout_info")["enemy_info"], "name"), "Tobin Sark");

    // A second device walks the new player's road, then and after a restart.
    EXPECT_EQ(act("home/login", "", "second device").code(), kResultOk);
    // The restart shows that the seating is remembered: a third device gets no second veteran, and
    // the first keeps its id 2001.
    restartServer();
    EXPECT_EQ(act("home/login", "", "third device").code(), kResultOk);
    EXPECT_EQ(act("user/main").info("user_id"), 2001);
    EXPECT_GT(makePlayer("third device").info("user_id"), 2006) << "ids after the saved ones";
}

TEST_F(SavedPlayerTest, TheSavedWorldsAgesBecomeMomentsBeforeTheSeating) {
    constexpr int64_t kSeated = 1'700'000'000;
    server().clock().set(kSeated);
    ASSERT_EQ(act("home/login").code(), kResultExistingPlayer);
    server().clock().advance(30);

    // Tobin Sark, an ally, called for revenge on Ulric Stone two hours before the seating.
    const Reply revenge = act("battle/alliance_wanted_list");
    ASSERT_EQ(revenge.code(), kResultOk) << revenge.body;
    const auto& rows = revenge.member("battle_list");
    // The size is required first because rows[0] is read below, and RapidJSON asserts on an index
    // outside the array.
    ASSERT_TRUE(rows.IsArray() && rows.Size() == 1u) << revenge.body;
    EXPECT_EQ(JsonTools::text(rows[0], "user_name"), "Ulric Stone");
    EXPECT_EQ(JsonTools::text(rows[0], "friend_name"), "Tobin Sark");
    // The row's time is the age of the call: 7200 s at the seating plus the 30 s the clock has
    // moved.
    EXPECT_EQ(JsonTools::integer(rows[0], "cool_time"), 7200 + 30);

    // The moment is stored as such: it ages with the clock, and the call closes a day after it.
    server().clock().advance(86400 - 7200 - 30);
    // The age is now exactly 86400 s, and at a full day the call is already gone.
    EXPECT_EQ(act("battle/alliance_wanted_list").member("battle_list").Size(), 0u);
}

TEST_F(SavedPlayerTest, TestsSeatAGivenRecordInProcess) {
    // The device has a player already; seating puts the given record in its place.
    makePlayer();
    const char* fixture = R"({
        "player": {"user_info": {"user_id": 7001, "user_name": "Ada", "level": 30,
                                 "tutorial_step": 4},
                   "areas": {"social": {"allies": [7002]}}},
        "others": [{"user_info": {"user_id": 7002, "user_name": "Bo", "level": 2}}],
        "world": {"clan": {"clans": []}}
    })";
    std::string error;
    ASSERT_TRUE(server().seatPlayer(kDeviceText, fixture, error)) << error;
    const Reply main = act("user/main");
    EXPECT_EQ(main.info("user_id"), 7001);
    EXPECT_EQ(main.info("level"), 30);
    EXPECT_EQ(act("home/login").code(), kResultExistingPlayer);
    // Ids 7001 and 7002 are stored by now, but they came with this device's own seating and do not
    // count as taken. The refused list below gives 7002 to another device, and there the same id
    // is a conflict.
    EXPECT_TRUE(server().seatPlayer(kDeviceText, fixture, error)) << "again, for the same device";
    EXPECT_TRUE(server().seatFixture("another device", "veteran", error)) << error;
    EXPECT_EQ(act("user/main", "", "another device").info("user_id"), 2001);

    const struct {
        const char* fixture;
        const char* why;
    } refused[] = {
        {"[]", "\"player\" must be an object"},
        {R"({"player": {"user_info": {}}})", "positive integer user_id"},
        {R"({"player": {"user_info": {"user_id": 5}}, "others": {}})", "\"others\""},
        {R"({"player": {"user_info": {"user_id": 5}}, "world": {"clan": []}})", "\"clan\""},
        {R"({"player": {"user_info": {"user_id": 5}}, "others": [{"user_info": {"user_id": 5}}]})",
         "given twice"},
        {R"({"player": {"user_info": {"user_id": 7002}}})", "belongs to a stored player"},
        {"{", "not JSON"},
    };
    for (const auto& c : refused) {
        // A message left from the case before could otherwise satisfy the search.
        error.clear();
        EXPECT_FALSE(server().seatPlayer("a third device", c.fixture, error)) << c.fixture;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_FALSE(server().hasPlayer("a third device"));
    }
    EXPECT_FALSE(server().seatFixture("a third device", "nobody", error));
}

}  // namespace
}  // namespace gameserver::test

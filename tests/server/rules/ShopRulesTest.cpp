/*
 * Buys through the shop's routes and reads the effect from the replies: cash taken, counts kept,
 * gauges filled, units drawn, and the account renamed, moved to another nation or reset. Where a
 * test needs a known purse, it merges figures into the stored player first and then buys. The last
 * test checks the unit and mission lists a new player sees.
 */
#include "tests/server/ServerTestFixture.h"

#include <set>

namespace gameserver::test {
namespace {

using ShopRulesTest = ServerTest;

// The answer -1 stands for an item the shop does not list, which a count of 0 could not tell
// apart.
int64_t shopCount(const Reply& shop, int64_t itemId) {
    for (const auto& item : shop.member("shop_data").GetArray()) {
        if (JsonTools::integer(item, "item_id") == itemId)
            return JsonTools::integer(item, "item_count");
    }
    return -1;
}

TEST_F(ShopRulesTest, BuyingTakesCashAndTheCountsStayChanged) {
    makePlayer();
    const int64_t cash = act("user/main").info("cash");
    const Reply spy = act("shop/buy_item", "item_id=6");
    ASSERT_EQ(spy.code(), kResultOk) << spy.body;
    // Item 6 costs 30, and its count goes from the 1 a new player starts with to 2.
    EXPECT_EQ(spy.info("cash"), cash - 30);
    EXPECT_EQ(JsonTools::integer(spy.member("shop_data"), "item_id"), 6);
    EXPECT_EQ(JsonTools::integer(spy.member("shop_data"), "item_count"), 2);
    EXPECT_FALSE(spy.member("shop_data")["is_unit"].GetBool());

    // Each builder costs twice the one before: the player starts with one.
    const Reply builder = act("shop/buy_item", "item_id=22");
    EXPECT_EQ(builder.info("cash"), cash - 30 - 50);
    // Reading the shop again after a restart shows that the purchases were saved and not only
    // answered.
    restartServer();
    const Reply shop = act("shop/main");
    EXPECT_EQ(shopCount(shop, 6), 2);
    EXPECT_EQ(shopCount(shop, 22), 2);
    EXPECT_EQ(act("user/main").info("cash"), cash - 80);
}

TEST_F(ShopRulesTest, NotEnoughCashIsRefusedWithThePlayersFigures) {
    makePlayer();
    // One short of the price of 30, so the purchase fails by the smallest possible margin.
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"cash":29})"));
    const Reply reply = act("shop/buy_item", "item_id=6");
    EXPECT_EQ(reply.code(), kResultCash);
    EXPECT_EQ(reply.info("cash"), 29);
    EXPECT_EQ(shopCount(act("shop/main"), 6), 1);
    EXPECT_EQ(act("shop/buy_item", "item_id=999").code(), kResultInvalidParameter);
}

TEST_F(ShopRulesTest, RefillsFillTheirGauges) {
    makePlayer();
    const char* empty = R"({"energy":3,"stamina":1,"health":20,"coin":100,"cash":1000})";
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, empty));
    const Reply main = act("user/main");
    // The shop's refills, and the ones the shortage dialogs buy by the shortage's kind.
    struct Refill {
        const char* item;
        const char* gauge;
        const char* maximum;
    };
    for (const Refill& refill :
         {Refill{"item_id=1", "energy", "max_energy"}, Refill{"item_id=10", "energy", "max_energy"},
          Refill{"item_id=2", "stamina", "max_stamina"},
          Refill{"item_id=11", "stamina", "max_stamina"},
          Refill{"item_id=8", "health", "max_health"},
          Refill{"item_id=12", "health", "max_health"}}) {
        // Two items fill the same gauge, so it is emptied before each purchase; otherwise the
        // second would find it full and prove nothing. The same merge sets the cash back to 1000.
        ASSERT_TRUE(server().mergeUserInfo(kDeviceText, empty));
        EXPECT_EQ(act("shop/buy_item", refill.item).info(refill.gauge), main.info(refill.maximum))
            << refill.item;
    }
    // The loop's last merge left coin at 100, and this item adds to it instead of filling up to a
    // maximum.
    EXPECT_EQ(act("shop/buy_item", "item_id=9").info("coin"), 100 + main.info("refill_coin"));
    EXPECT_EQ(act("shop/buy_item", "item_id=7").info("radar_time"), 24 * 60 * 60);
}

TEST_F(ShopRulesTest, AUnitBoxDrawsAUnitOfItsGradesIntoTheArmy) {
    makePlayer();
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"cash":1000})"));
    std::set<int64_t> grades;
    for (int i = 0; i < 20; ++i) {
        const Reply reply = act("shop/buy_item", "item_id=3");
        ASSERT_EQ(reply.code(), kResultOk) << reply.body;
        const auto& data = reply.member("shop_data");
        EXPECT_TRUE(data["is_unit"].GetBool());
        const auto& unit = data["lotto_unit"];
        grades.insert(JsonTools::integer(unit, "grade"));
        EXPECT_FALSE(JsonTools::text(unit, "unit_name").empty());
    }
    // The draw is random, so the test holds it to the grades of the box, 5 to 7, and not to a
    // given unit.
    for (const int64_t grade : grades) EXPECT_TRUE(grade >= 5 && grade <= 7) << grade;
    EXPECT_EQ(act("user/main").info("cash"), 1000 - 20 * 30);
    const Reply units = act("unit/main");
    // A new player starts with 10 + 4 = 14 units, and the 20 boxes add one each.
    EXPECT_EQ(JsonTools::integer(units.member("unit_list"), "unit_count"), 14 + 20);
}

TEST_F(ShopRulesTest, SpecialItemsChangeTheAccount) {
    makePlayer();
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"cash":2000})"));
    // The name decodes to two spaces, and a blank name is refused; in the next call the plus sign
    // decodes to a space.
    EXPECT_EQ(act("shop/buy_item", "item_id=14&un=%20%20").code(), kResultInvalidParameter);
    EXPECT_EQ(JsonTools::text(act("shop/buy_item", "item_id=14&un=New+Name").member("g_user_info"),
                              "user_name"),
              "New Name");
    EXPECT_EQ(act("shop/buy_item", "item_id=15&chr=101").code(), kResultInvalidParameter)
        << "the nation is not unlocked";
    act("shop/buy_item", "item_id=28");
    EXPECT_EQ(act("shop/buy_item", "item_id=28").code(), kResultRefused) << "unlocked once";
    EXPECT_EQ(act("shop/buy_item", "item_id=15&chr=101").info("nation_id"), 101);

    // Skill reset: the points spent come back and the skills return to their start.
    const Reply before = act("user/main");
    // One point goes to attack and, in the next call, one to stamina, so the reset has two
    // different figures to take back.
    act("user/update_skill_point",
        "count=1&add_attack=1&add_defense=0&add_energy=0&add_health=0&add_stamina=0");
    act("user/update_skill_point",
        "count=1&add_attack=0&add_defense=0&add_energy=0&add_health=0&add_stamina=1");
    const Reply reset = act("shop/buy_item", "item_id=16");
    EXPECT_EQ(reset.info("skill_point"), before.info("skill_point"));
    EXPECT_EQ(reset.info("atk"), before.info("atk"));
    EXPECT_EQ(reset.info("max_stamina"), before.info("max_stamina"));

    // Account reset: the device is a new player again.
    EXPECT_EQ(act("shop/buy_item", "item_id=17").code(), kResultOk);
    // A device without a player gets kResultOk here, where an existing player would get
    // kResultExistingPlayer. The login alone creates no player, which is why hasPlayer is still
    // false after it.
    EXPECT_EQ(act("home/login").code(), kResultOk);
    EXPECT_FALSE(server().hasPlayer(kDeviceText));
}

TEST_F(ShopRulesTest, UnitsAndMissionsShowThePlayersHoldings) {
    makePlayer();
    const Reply units = act("unit/main");
    const auto& list = units.member("unit_list");
    EXPECT_EQ(JsonTools::integer(list, "user_allowed_unit_count"), 10);
    EXPECT_EQ(JsonTools::integer(list["1"]["101"], "unit_count"), 10);
    EXPECT_EQ(JsonTools::integer(list["2"]["201"], "unit_count"), 4);
    // A unit the player holds none of is still listed, at 0; the mission check below relies on
    // that to find required units the player does not own.
    EXPECT_EQ(JsonTools::integer(list["3"]["301"], "unit_count"), 0);
    EXPECT_TRUE(units.member("unit_combine_info").IsObject());

    const Reply missions = act("mission/main");
    ASSERT_TRUE(missions.member("mission_type").IsArray());
    const auto& rows = missions.member("mission_main_data")["mission_list"];
    ASSERT_TRUE(rows.IsArray());
    for (const auto& row : rows.GetArray()) {
        // The default of -1 makes a row without progress fail instead of passing as 0.
        EXPECT_EQ(JsonTools::integer(row, "progress", -1), 0);
        // Every unit a mission asks for is one of the catalogue's.
        for (int i = 1; i <= 3; ++i) {
            const std::string prefix = "required_unit" + std::to_string(i);
            // A slot whose count is missing or 0 asks for no unit, so there is nothing to look up.
            if (JsonTools::integer(row, prefix + "_count") <= 0) continue;
            const std::string type = std::to_string(JsonTools::integer(row, prefix + "_type"));
            const std::string id = std::to_string(JsonTools::integer(row, prefix + "_id"));
            EXPECT_TRUE(JsonTools::member(list, type) &&
                        JsonTools::member(*JsonTools::member(list, type), id))
                << prefix << " of mission " << JsonTools::integer(row, "mission_id");
        }
    }
}

}  // namespace
}  // namespace gameserver::test

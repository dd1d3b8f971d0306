#include "tests/server/ServerTestFixture.h"

#include <string>

namespace gameserver::test {
namespace {

class UnitTradeTest : public ServerTest {
protected:
    // unit/buy_sell_proc with the plain token enciphered as the client sends it.
    Reply trade(const std::string& plainToken) {
        return act("unit/buy_sell_proc",
                   "action=" + server().cipher().encipherWithBase64(plainToken));
    }

    int64_t held(int64_t type, int64_t unitId) {
        const Reply units = act("unit/main");
        const auto* group = JsonTools::member(units.member("unit_list"), std::to_string(type));
        const auto* unit = group ? JsonTools::member(*group, std::to_string(unitId)) : nullptr;
        return unit ? JsonTools::integer(*unit, "unit_count", -1) : -1;
    }
};

// The new player holds 10 Rifle Squads (1, 101) and 4 Scout Cars (2, 201), 5000 coin, 100 cash
// and 300 oil; both units cost 650 coin.
TEST_F(UnitTradeTest, ABuyOfSeveralUnitsAnswersEachUnit) {
    makePlayer();
    const Reply bought = trade("1700000000::buy::1::101::2::2::201::3");
    ASSERT_EQ(bought.code(), kResultOk) << bought.body;
    EXPECT_EQ(bought.info("coin"), 5000 - 5 * 650);
    EXPECT_EQ(JsonTools::integer(bought.json, "unit_count"), 14 + 5);
    EXPECT_EQ(JsonTools::integer(bought.json, "UnitBuyPopupType", -1), 0);
    const auto& changed = bought.member("unit_info");
    ASSERT_TRUE(changed.IsArray());
    ASSERT_EQ(changed.Size(), 2u);
    EXPECT_EQ(JsonTools::text(changed[0], "unit_type"), "1");
    EXPECT_EQ(JsonTools::text(changed[0], "unit_id"), "101");
    EXPECT_EQ(JsonTools::integer(changed[0], "unit_count"), 12);
    EXPECT_EQ(JsonTools::text(changed[1], "unit_id"), "201");
    EXPECT_EQ(JsonTools::integer(changed[1], "unit_count"), 7);
    EXPECT_EQ(JsonTools::text(changed[1], "unit_name"), "Scout Car");

    restartServer();
    EXPECT_EQ(held(1, 101), 12);
    EXPECT_EQ(held(2, 201), 7);
}

// The catalogue shows one price a unit, the first it has of coin, cash and oil, and the
// purchase takes that price and nothing else the unit lists.
TEST_F(UnitTradeTest, APurchaseTakesOnlyThePriceTheCatalogueShows) {
    makePlayer();
    const struct {
        const char* orders;
        int64_t coin;
        int64_t cash;
        int64_t oil;
    } cases[] = {
        {"1::101::2", 2 * 650, 0, 0},               // coin only
        {"1::105::2", 2 * 12800, 0, 0},             // coin, and 45 cash listed
        {"5::501::2", 2 * 1700, 0, 0},              // coin, and 30 oil listed
        {"5::505::2", 0, 2 * 75, 0},                // cash, and 90 oil listed
        {"1::106::1::5::503::2", 2 * 8850, 75, 0},  // cash and coin units at once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orders);
        ASSERT_TRUE(server().mergeUserInfo(kDeviceText,
                                           R"({"level":30,"coin":100000,"cash":1000,"oil":1000})"));
        const Reply bought = trade(std::string("1700000000::buy::") + c.orders);
        ASSERT_EQ(bought.code(), kResultOk) << bought.body;
        EXPECT_EQ(bought.info("coin"), 100000 - c.coin);
        EXPECT_EQ(bought.info("cash"), 1000 - c.cash);
        EXPECT_EQ(bought.info("oil"), 1000 - c.oil);
    }
}

TEST_F(UnitTradeTest, ASaleGivesTheResalePriceAndCannotSellMoreThanHeld) {
    makePlayer();
    const Reply sold = trade("1700000000::sell::1::101::4");
    ASSERT_EQ(sold.code(), kResultOk) << sold.body;
    EXPECT_EQ(sold.info("coin"), 5000 + 4 * 325);
    EXPECT_EQ(JsonTools::integer(sold.json, "UnitBuyPopupType", -1), 1);
    EXPECT_EQ(JsonTools::integer(sold.member("unit_info")[0], "unit_count"), 6);

    EXPECT_EQ(trade("1700000000::sell::1::101::7").code(), kResultRefused);
    EXPECT_EQ(held(1, 101), 6);
}

TEST_F(UnitTradeTest, RefusalsChangeNothing) {
    makePlayer();
    // Commandos (1, 105): level 12, 12800 coin each; Cruisers (5, 505): level 18, 75 cash.
    struct Case {
        const char* token;
        int64_t code;
        const char* userInfo;
    };
    const Case cases[] = {
        {"1700000000::buy::1::101::0", kResultInvalidParameter, "{}"},
        {"1700000000::buy::1::101::1001", kResultInvalidParameter, "{}"},
        {"1700000000::buy::1::101", kResultInvalidParameter, "{}"},
        {"1700000000::buy::1::101::2::1::101::2", kResultInvalidParameter, "{}"},
        {"1700000000::sell::1::101::1::2::201::1", kResultInvalidParameter, "{}"},
        {"1700000000::steal::1::101::1", kResultInvalidParameter, "{}"},
        {"later::buy::1::101::1", kResultInvalidParameter, "{}"},
        {"1700000000::buy::1::x::1", kResultInvalidParameter, "{}"},
        {"1700000000::buy::1::999::1", kResultRefused, "{}"},
        {"1700000000::buy::2::101::1", kResultRefused, "{}"},
        {"1700000000::buy::1::105::1", kResultRefused, "{}"},
        {"1700000000::buy::1::101::8", kResultCoin, "{}"},
        {"1700000000::buy::1::105::8", kResultCoin, R"({"level":12,"coin":100000})"},
        {"1700000000::buy::5::505::2", kResultCash, R"({"level":18,"coin":100000})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        ASSERT_TRUE(server().mergeUserInfo(kDeviceText, c.userInfo));
        const int64_t coin = act("user/main").info("coin");
        const Reply reply = trade(c.token);
        EXPECT_EQ(reply.code(), c.code) << reply.body;
        EXPECT_FALSE(JsonTools::text(reply.json, "result_msg").empty());
        EXPECT_EQ(act("user/main").info("coin"), coin);
        EXPECT_EQ(held(1, 101), 10);
        EXPECT_EQ(held(2, 201), 4);
    }
    EXPECT_EQ(act("unit/buy_sell_proc").code(), kResultInvalidParameter);
    EXPECT_EQ(act("unit/buy_sell_proc", "action=00FF").code(), kResultInvalidAction);
}

}  // namespace
}  // namespace gameserver::test

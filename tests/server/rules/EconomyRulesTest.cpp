/*
 * Checks the trade rules for buildings and wonders by sending enciphered action tokens to the
 * routes and reading codes, balances and records from the replies. A test sends its token through
 * actWith, then often asks a main route again to see what the server has kept. Clock, server and
 * player are shared within a test, so a later step builds on the balances and times left by the
 * earlier ones. The price series and the finishing cost are also tested as plain functions, with
 * no server or player behind them.
 */
#include "tests/server/ServerTestFixture.h"

#include "server/rules/BuildingRules.h"
#include "server/rules/WonderRules.h"

#include <string>

namespace gameserver::test {
namespace {

// The leading field of most tokens repeats this instant or follows the clock from it. The collect
// tokens that start with a bare 1 are accepted too, so a collect does not hang on that field
// matching.
constexpr int64_t kStart = 1'700'000'000;

class EconomyRulesTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // The clock is set before the player is made, so nothing about the player dates from
        // another time than kStart.
        server().clock().set(kStart);
        makePlayer();
    }
    // The route with the plain token enciphered as the client sends it.
    Reply actWith(const std::string& route, const std::string& plainToken) {
        return act(route, "action=" + server().cipher().encipherWithBase64(plainToken));
    }
    // Overwrites chosen fields of the player's stored record. A failed ASSERT ends only this
    // helper: the test body goes on, with the failure recorded.
    void setInfo(const std::string& json) {
        ASSERT_TRUE(server().mergeUserInfo(kDeviceText, json));
    }
    // A record of a main list by type and id texts, or null.
    static const rapidjson::Value* listed(const Reply& reply, const char* list, const char* type,
                                          const char* id) {
        // The pointer leads into the reply's own JSON, so the reply has to outlive its use. A type
        // that is not listed ends the search here, before the id is looked up.
        const auto* group = JsonTools::member(reply.member(list), type);
        return group ? JsonTools::member(*group, id) : nullptr;
    }
    // Asks the server again on each call, so the relative times are those of the present clock. A
    // missing record or member gives -999 and not 0, because 0 is a real reading, for instance of
    // collect_time.
    int64_t wonderField(const char* id, const char* member) {
        const Reply main = act("wonder/main");
        const auto* record = listed(main, "wonder_list", "1", id);
        return record ? JsonTools::integer(*record, member, -999) : -999;
    }
};

// The new player holds two markets (type 1, id 1) and has 5000 coin at level 1.
TEST_F(EconomyRulesTest, BuildingsAreListedByTypeAndIdWithTheCountsHeld) {
    const Reply main = act("building/main");
    ASSERT_EQ(main.code(), kResultOk) << main.body;
    const auto* market = listed(main, "building_list", "1", "1");
    ASSERT_NE(market, nullptr);
    EXPECT_EQ(JsonTools::integer(*market, "building_count"), 2);
    // The base refund, without the growth for the number held: by the series tested below, selling
    // one of two would pay 1000 x 1.1 = 1,100.
    EXPECT_EQ(JsonTools::integer(*market, "resold_coin"), 1000);
    // A building the player does not hold is listed as well, with a count of 0.
    const auto* tower = listed(main, "building_list", "1", "6");
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(JsonTools::integer(*tower, "building_count"), 0);
}

TEST_F(EconomyRulesTest, BuyingChargesEachNextPriceAndSellingRefundsTheLastOnes) {
    setInfo(R"({"level":12,"coin":100000})");
    // Three markets from two held: 2000 x (1.2 + 1.3 + 1.4).
    const Reply bought = actWith("building/buy_sell_proc", "1700000000::buy::1::1::3");
    ASSERT_EQ(bought.code(), kResultOk) << bought.body;
    EXPECT_EQ(bought.info("coin"), 100000 - 7800);
    // Income covers the markets held before as well as the new ones: five at 60 each.
    EXPECT_EQ(bought.info("income"), 5 * 60);
    // The default of -1 keeps a missing member apart from the 0 that a purchase must give; a sale
    // gives 1.
    EXPECT_EQ(JsonTools::integer(bought.json, "BuildingBuyPopupType", -1), 0);
    // The answer is an array holding just the traded building, with its new total: two held and
    // three bought make 5. A wonder's answer is a single object instead.
    const auto& info = bought.member("building_info");
    ASSERT_TRUE(info.IsArray());
    ASSERT_EQ(info.Size(), 1u);
    EXPECT_EQ(JsonTools::text(info[0], "building_type"), "1");
    EXPECT_EQ(JsonTools::text(info[0], "building_id"), "1");
    EXPECT_EQ(JsonTools::integer(info[0], "building_count"), 5);

    // Two of the five sold: 1000 x (1.4 + 1.3).
    const Reply sold = actWith("building/buy_sell_proc", "1700000001::sell::1::1::2");
    ASSERT_EQ(sold.code(), kResultOk) << sold.body;
    // The refund runs down from the last market bought: the fifth counts 1.4 and the fourth 1.3,
    // so 92,200 + 2,700 = 94,900.
    EXPECT_EQ(sold.info("coin"), 100000 - 7800 + 2700);
    EXPECT_EQ(JsonTools::integer(sold.json, "BuildingBuyPopupType", -1), 1);
    // After a restart the count of 3 can only come from what was stored, not from the memory of
    // the server that made the trades.
    restartServer();
    EXPECT_EQ(JsonTools::integer(*listed(act("building/main"), "building_list", "1", "1"),
                                 "building_count"),
              3);
}

TEST_F(EconomyRulesTest, BuildingTradesOutsideTheRulesAreRefused) {
    struct Case {
        const char* token;
        int64_t code;
    };
    // A token reads time, action, type, id and count. The first four cases fail as tokens (no
    // count, an unknown action, a zero count, a count that is no number); the others are well
    // formed and break a rule of the trade.
    const Case cases[] = {
        {"1700000000::buy::1::1", kResultInvalidParameter},
        {"1700000000::build::1::1::1", kResultInvalidParameter},
        {"1700000000::buy::1::1::0", kResultInvalidParameter},
        {"1700000000::buy::1::1::x", kResultInvalidParameter},
        {"1700000000::buy::2::1::1", kResultRefused},     // the market is of type 1
        {"1700000000::buy::1::99::1", kResultRefused},    // no such building
        {"1700000000::buy::1::1::1001", kResultRefused},  // more than the popup offers
        {"1700000000::buy::1::2::1", kResultRefused},     // level 2 needed
        {"1700000000::buy::1::1::3", kResultCoin},        // 7,800 against 5,000
        {"1700000000::sell::1::1::3", kResultRefused},    // two held
        {"1700000000::sell::1::3::1", kResultRefused},    // none held
    };
    for (const Case& c : cases) {
        const Reply reply = actWith("building/buy_sell_proc", c.token);
        EXPECT_EQ(reply.code(), c.code) << c.token << ": " << reply.body;
        // The refusal has to carry a text as well as a code.
        EXPECT_FALSE(JsonTools::text(reply.json, "result_msg").empty()) << c.token;
    }
    EXPECT_EQ(act("building/buy_sell_proc").code(), kResultInvalidParameter);
    // No refused trade may touch the balance, so the player still has the starting coin.
    EXPECT_EQ(act("user/main").info("coin"), 5000);
}

TEST(BuildingRulesTest, SeriesAreExactAndHeldWithin64Bits) {
    // The arguments are base price, number held and number bought. Each unit held adds a tenth of
    // the base: 100 x (1.2 + 1.3 + 1.4) = 390.
    EXPECT_EQ(BuildingRules::purchasePrice(100, 2, 3), 390);
    // 15 x 1.3 = 19.5 is rounded down to 19.
    EXPECT_EQ(BuildingRules::purchasePrice(15, 3, 1), 19);
    // Selling down to none ends at the plain base: 50 x (1.3 + 1.2 + 1.1 + 1.0) = 230.
    EXPECT_EQ(BuildingRules::saleRefund(50, 4, 4), 230);
    // The factors from 1.0 to 2000.9 add up to 20,019,000, and 110,000 times that is the figure
    // expected, well beyond 32 bits.
    EXPECT_EQ(BuildingRules::saleRefund(110000, 20000, 20000), 2'202'090'000'000);
    // The factors 1.0 + 1.1 + 1.2 make 3.3 halves of the largest value, so the sum does not fit
    // and the answer is no price instead of a wrapped one.
    EXPECT_EQ(BuildingRules::purchasePrice(INT64_MAX / 2, 0, 3), std::nullopt);
}

// The Signal Mast (id 6) is open at level 1 for 5,000 coin and takes 600 s; the mint (101)
// yields 2 cash a level every 4 hours. The new player has one builder.
TEST_F(EconomyRulesTest, AWonderIsBuiltByAFreeBuilderAndFinishedForTheTimeLeft) {
    setInfo(R"({"level":12,"coin":100000,"cash":100})");
    const Reply built = actWith("wonder/buy_sell_proc", "1700000000::buy::1::6::1");
    ASSERT_EQ(built.code(), kResultOk) << built.body;
    EXPECT_EQ(built.info("coin"), 100000 - 5000);
    const auto& info = built.member("wonder_info");
    EXPECT_EQ(JsonTools::text(info, "wonder_type"), "1");
    EXPECT_EQ(JsonTools::integer(info, "is_progress"), 1);
    // Times are sent as the clock minus the moment: 0 for a start just now, and below zero for an
    // end still to come.
    EXPECT_EQ(JsonTools::integer(info, "start_time"), 0);
    EXPECT_EQ(JsonTools::integer(info, "end_time"), -600);

    // The only builder is at work.
    const Reply second = actWith("wonder/buy_sell_proc", "1700000000::buy::1::101::1");
    EXPECT_EQ(second.code(), kResultBuilder) << second.body;

    server().clock().advance(240);
    // Both readings move with the clock while the stored moments stay put: 240 seconds since the
    // start, and 240 - 600 = -360 to the end.
    EXPECT_EQ(wonderField("6", "start_time"), 240);
    EXPECT_EQ(wonderField("6", "end_time"), -360);
    // Six minutes left: 20 x 0.1^0.8, rounded up.
    const Reply finished = actWith("wonder/buy_sell_proc", "1700000240::finish::1::6::1");
    ASSERT_EQ(finished.code(), kResultOk) << finished.body;
    EXPECT_EQ(finished.info("cash"), 100 - 4);
    EXPECT_EQ(JsonTools::integer(finished.member("wonder_info"), "wonder_level"), 1);
    EXPECT_EQ(JsonTools::integer(finished.member("wonder_info"), "is_progress"), 0);
    // The next level costs and takes twice as much.
    EXPECT_EQ(JsonTools::integer(finished.member("wonder_info"), "coin"), 10000);
    EXPECT_EQ(wonderField("6", "upgrade_time"), 1200);
    // Once finished, nothing is in progress, so a repeated request is refused and cannot charge
    // the cash again.
    EXPECT_EQ(actWith("wonder/buy_sell_proc", "1700000240::finish::1::6::1").code(),
              kResultRefused);
}

TEST_F(EconomyRulesTest, WonderActionsOutsideTheRulesAreRefused) {
    // Level and balances are chosen so that each case meets its own obstacle: level 12 is below
    // 14, 3,000 coin is below 5,000, and 10 cash is below 50.
    setInfo(R"({"level":12,"coin":3000,"cash":10})");
    struct Case {
        const char* token;
        int64_t code;
    };
    const Case cases[] = {
        {"1700000000::buy::1::6::2", kResultInvalidParameter},  // one level at a time
        {"1700000000::upgrade::1::6::1", kResultInvalidParameter},
        {"1700000000::buy::2::6::1", kResultRefused},        // of type 1
        {"1700000000::buy::1::5::1", kResultRefused},        // level 14 needed
        {"1700000000::buy::1::6::1", kResultCoin},           // 5,000 against 3,000
        {"1700000000::buy::1::103::1", kResultCash},         // 50 cash against 10
        {"1700000000::finish::1::6::1", kResultRefused},     // nothing being built
        {"1700000000::collect::1::101::1", kResultRefused},  // not built
        {"1700000000::collect::1::1::1", kResultRefused},    // yields nothing
    };
    for (const Case& c : cases) {
        const Reply reply = actWith("wonder/buy_sell_proc", c.token);
        EXPECT_EQ(reply.code(), c.code) << c.token << ": " << reply.body;
    }
    EXPECT_EQ(act("user/main").info("coin"), 3000);
}

TEST_F(EconomyRulesTest, CollectableWondersYieldOncePerPeriod) {
    // A second builder, so that the mint (cash every 4 hours) and the derrick (oil every day)
    // are built together.
    setInfo(R"({"level":20,"coin":500000,"cash":50,"oil":0})");
    ASSERT_EQ(act("shop/buy_item", "item_id=22").code(), kResultOk);
    // Both are bought at the same second, so the second purchase passes only because another
    // builder is free.
    for (const char* token : {"1700000000::buy::1::101::1", "1700000000::buy::1::111::1"}) {
        ASSERT_EQ(actWith("wonder/buy_sell_proc", token).code(), kResultOk) << token;
    }
    server().clock().advance(7200);  // both done; completing them costs nothing
    for (const char* token : {"1700007200::finish::1::101::1", "1700007200::finish::1::111::1"}) {
        ASSERT_EQ(actWith("wonder/buy_sell_proc", token).code(), kResultOk) << token;
    }
    // The period counts from the finish. Counted from the purchase, the 7,200 seconds of building
    // would already let the collect below pass.
    EXPECT_EQ(wonderField("101", "collect_time"), 0);

    // One second short of the period is still too early; the full 14,400 seconds are enough.
    server().clock().advance(4 * 3600 - 1);
    EXPECT_EQ(actWith("wonder/buy_sell_proc", "1::collect::1::101::1").code(), kResultRefused);
    server().clock().advance(1);
    const Reply cash = actWith("wonder/buy_sell_proc", "1::collect::1::101::1");
    ASSERT_EQ(cash.code(), kResultOk) << cash.body;
    // The 50 cash was spent on the way here, so the balance is the yield of a level 1 mint alone.
    EXPECT_EQ(cash.info("cash"), 2);
    // Collecting starts the period anew, which is why a second collect at the same second is
    // refused.
    EXPECT_EQ(JsonTools::integer(cash.member("wonder_info"), "collect_time"), 0);
    EXPECT_EQ(actWith("wonder/buy_sell_proc", "1::collect::1::101::1").code(), kResultRefused);

    server().clock().advance(24 * 3600);
    const Reply oil = actWith("wonder/buy_sell_proc", "1::collect::1::111::1");
    ASSERT_EQ(oil.code(), kResultOk) << oil.body;
    EXPECT_EQ(oil.info("oil"), 100);
    // Six periods of the mint have passed by now, yet its cash has not moved: a yield comes only
    // by collecting that very wonder.
    EXPECT_EQ(oil.info("cash"), 2);
}

// A wonder's collect period is the catalogue's own: no answer carries it.
TEST_F(EconomyRulesTest, WonderAnswersLeaveTheCollectPeriodOut) {
    const Reply main = act("wonder/main");
    ASSERT_EQ(main.code(), kResultOk) << main.body;
    const auto& types = main.member("wonder_list");
    ASSERT_TRUE(types.IsObject()) << main.body;
    // The list nests by type and then by id, so two loops reach each wonder.
    for (const auto& type : types.GetObject()) {
        for (const auto& wonder : type.value.GetObject()) {
            EXPECT_FALSE(wonder.value.HasMember("collect_period")) << wonder.name.GetString();
        }
    }
}

TEST(WonderRulesTest, FinishingCostsTwentyAnHourAndLessPerHourForLongerTimes) {
    struct Case {
        int64_t seconds;
        int64_t cash;
    };
    // The cost is 20 x hours^0.8, rounded up: two hours give 34.8 and so 35, a day 254.3 and so
    // 255, and a single second still costs 1. Zero or less costs nothing, which makes an overdue
    // wonder free to finish.
    for (const Case& c :
         {Case{0, 0}, Case{-5, 0}, Case{1, 1}, Case{3600, 20}, Case{7200, 35}, Case{86400, 255}}) {
        EXPECT_EQ(WonderRules::finishCash(c.seconds), c.cash) << c.seconds;
    }
}

TEST_F(EconomyRulesTest, ItemsAreNotUsedFromTheShop) {
    // Items 6 and 29 are known but refused here, while an unknown or missing id is an invalid
    // parameter.
    EXPECT_EQ(act("shop/use_item", "item_id=6").code(), kResultRefused);
    EXPECT_EQ(act("shop/use_item", "item_id=29").code(), kResultRefused);
    EXPECT_EQ(act("shop/use_item", "item_id=999").code(), kResultInvalidParameter);
    EXPECT_EQ(act("shop/use_item").code(), kResultInvalidParameter);
}

}  // namespace
}  // namespace gameserver::test

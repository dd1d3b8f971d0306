// The bank and the hospital as the local server's rules play them.

#include "tests/server/ServerTestFixture.h"

#include <string>

#include "server/rules/BankRules.h"

namespace gameserver::test {
namespace {

// Seats a player at level 12 with 40 health missing, 5000 coins in the purse and 2000 in the bank.
// The expected figures below depend on these values.
class BankRulesTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        makePlayer();
        ASSERT_TRUE(server().mergeUserInfo(
            kDeviceText, R"({"coin": 5000, "bank_coin": 2000, "level": 12, "health": 60,
                             "max_health": 100})"));
    }
};

TEST_F(BankRulesTest, DepositsPayTheFeeAndWithdrawalsComeBackWhole) {
    struct Case {
        std::string coin;
        int64_t code;
        int64_t purse;
        int64_t bank;
    };
    // Cases run on one player, so each starts from the balances the last one left. Depositing 1005
    // takes 1005 from the purse and adds 1005 - 100 = 905 to the bank, giving 2905. A negative
    // amount withdraws: -2906 is one coin too many, while -2905 empties the bank and brings the
    // purse to 3995 + 2905 = 6900.
    const Case cases[] = {
        {"0", kResultInvalidParameter, 5000, 2000},
        {"abc", kResultInvalidParameter, 5000, 2000},
        {"1000000000000000000000000", kResultInvalidParameter, 5000, 2000},
        {"5001", kResultCoin, 5000, 2000},
        {"1005", kResultOk, 3995, 2905},  // a fee of 100, rounded down
        {"-2906", kResultRefused, 3995, 2905},
        {"-2905", kResultOk, 6900, 0},
        {"9", kResultOk, 6891, 9},  // no fee below ten coins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coin);
        const Reply reply = act("user/bank", "coin=" + c.coin);
        EXPECT_EQ(reply.code(), c.code) << reply.body;
        // Read back separately, so a refused case also proves that neither balance moved.
        const Reply main = act("user/main");
        EXPECT_EQ(main.info("coin"), c.purse);
        EXPECT_EQ(main.info("bank_coin"), c.bank);
        if (c.code == kResultOk) {
            EXPECT_EQ(reply.info("bank_coin"), c.bank);
        }
    }
}

TEST_F(BankRulesTest, TheHospitalHealsForThePriceFromTheBank) {
    // Level 12 with 40 points missing: 40 x 0.005 x 12 x 12 x 12 = 345.6.
    EXPECT_EQ(BankRules::curePrice(12, 100, 60), 345);
    EXPECT_EQ(BankRules::curePrice(3, 100, 41), 294) << "levels up to 10 pay as 10";
    EXPECT_EQ(act("user/hospital", "cure_type=2").code(), kResultInvalidParameter);
    // One coin short of the price of 345, so the cure is refused and health stays at 60.
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"bank_coin": 344})"));
    const Reply short_ = act("user/hospital", "cure_type=1");
    EXPECT_EQ(short_.code(), kResultCoin);
    EXPECT_EQ(short_.info("health"), 60);
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"bank_coin": 1000})"));
    const Reply cured = act("user/hospital", "cure_type=1");
    ASSERT_EQ(cured.code(), kResultOk) << cured.body;
    EXPECT_EQ(cured.info("health"), 100);
    // 1000 - 345 = 655.
    EXPECT_EQ(cured.info("bank_coin"), 655);
    EXPECT_EQ(act("user/hospital", "cure_type=1").code(), kResultRefused) << "at full health";
}

}  // namespace
}  // namespace gameserver::test

// The hospital: the price of a full cure, the bank button when the bank cannot pay, and a cure
// on the local server.

#include <string>

#include "economy/HospitalLayer.h"
#include "engine/Label.h"
#include "popups/FailurePopup.h"
#include "tests/scenes/DialogTestFixture.h"
#include "engine/MenuItemSprite.h"
#include "ui/CommonButton.h"

namespace {

using dialogs::DialogTest;

// Opens the hospital page for a player described by JSON changes and compares its labels, buttons
// and requests with worked prices. The price rule is tested first by calling curePrice directly.
// The other tests open the page through openHospital, act on it or on the stored player, and then
// read the labels and the server's log. The returned page belongs to the view just opened, so a
// test that opens another must use the new pointer.
class HospitalLayerTest : public DialogTest {
protected:
    HospitalLayer* openHospital(const std::string& changes) {
        MainView* view = openWithPlayer(changes, kPageIndexHospital);
        auto* hospital = dynamic_cast<HospitalLayer*>(view->getCurrentScreen());
        // EXPECT is used because an ASSERT returns without a value, which does not compile in a
        // function returning a pointer. A wrong page gives null.
        EXPECT_NE(hospital, nullptr);
        return hospital;
    }
    void tapCure(HospitalLayer* hospital) {
        scrollTo(hospital->getCureButton()->getItem());
        app->tap(hospital->getCureButton()->getItem());
        // A failed ASSERT leaves this helper but not the calling test, which carries on.
        ASSERT_TRUE(settle());
    }
};

TEST_F(HospitalLayerTest, ThePriceGrowsWithTheLevelCubedInDoublePrecision) {
    struct Case {
        int level;
        int missing;
        int64_t price;
    };
    // The expected price is half the cubed level times the missing share of health, cut to a whole
    // number. Level 12 with 40 of 100 missing gives 1728 / 2 x 0.4 = 345.6, so 345.
    const Case cases[] = {
        {12, 40, 345},                // 345.6
        {10, 40, 200}, {3, 40, 200},  // levels up to 10 pay as 10
        {10, 59, 294},                // 294.99999999999994
        {10, 1, 5},    {11, 1, 6},    // 6.655
        {12, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.missing));
        EXPECT_EQ(HospitalLayer::curePrice(c.level, 100, 100 - c.missing), c.price);
    }
    // Figures a broken answer could hold never leave 64 bits.
    EXPECT_EQ(HospitalLayer::curePrice(INT32_MAX, INT32_MAX, INT32_MIN), INT64_MAX);
}

TEST_F(HospitalLayerTest, ABankThatCannotPayPutsTheBankButtonBesideTheCure) {
    struct Case {
        int64_t bank;
        bool bankButton;
        float cureX;
    };
    // A bank of 100 is short of the price; 200 equals it exactly and counts as enough. The cure
    // button stands at 320 alone and moves to 420 when the bank button appears.
    for (const Case& c : {Case{100, true, 420.0f}, Case{200, false, 320.0f}}) {
        SCOPED_TRACE(c.bank);
        // Level 10 with 40 points missing: 200.
        HospitalLayer* hospital = openHospital(R"({"level":10,"health":60,"max_health":100,)"
                                               R"("bank_coin":)" +
                                               std::to_string(c.bank) + "}");
        EXPECT_EQ(hospital->getPriceLabel()->getString(), "$ 200");
        EXPECT_EQ(hospital->getCureButton()->getPositionX(), c.cureX);
        ASSERT_EQ(hospital->getBankButton() != nullptr, c.bankButton);
        if (!c.bankButton) continue;
        EXPECT_EQ(hospital->getBankButton()->getPositionX(), 220.0f);
        EXPECT_EQ(hospital->getBankButton()->getPositionY(),
                  hospital->getCureButton()->getPositionY());
        // The cure still goes to the server, which says the bank is short.
        tapCure(hospital);
        ASSERT_TRUE(settle());
        ASSERT_EQ(requestsTo("user/hospital").size(), 1u);
        const auto popups = engine::headless::NodeFinder::byType<FailurePopup>(
            MainView::runningMainView()->getCanvas());
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0]->getKind(), FailurePopup::kKindCoin);
        popups[0]->close();
        app->tap(hospital->getBankButton()->getItem());
        ASSERT_TRUE(settle());
        EXPECT_EQ(screenCaption(MainView::runningMainView()), "BankLayer(26)");
    }
}

TEST_F(HospitalLayerTest, ACureFillsHealthAndShowsTheNewBank) {
    HospitalLayer* hospital =
        openHospital(R"({"level":12,"health":60,"max_health":100,"bank_coin":1000})");
    EXPECT_EQ(hospital->getBankLabel()->getString(), "$ 1,000");
    EXPECT_EQ(hospital->getPriceLabel()->getString(), "$ 345");
    tapCure(hospital);
    ASSERT_TRUE(settle());
    const auto sent = requestsTo("user/hospital");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("cure_type"), "1");
    // 1000 - 345 = 655, and with no health missing the next price is 0.
    EXPECT_EQ(hospital->getBankLabel()->getString(), "$ 655");
    EXPECT_EQ(hospital->getPriceLabel()->getString(), "$ 0");
    EXPECT_EQ(*serverInfo("health"), 100);
    // At full health the cure sends nothing.
    server->clearLog();
    tapCure(hospital);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(requestsTo("user/hospital").empty());
}

TEST_F(HospitalLayerTest, ThePriceFollowsHealthEverySecond) {
    HospitalLayer* hospital =
        openHospital(R"({"level":12,"health":60,"max_health":100,"bank_coin":1000})");
    // Just the client's copy of the player changes, with no request and no call to the page, so a
    // new price has to come from the page's own timer.
    GameData::getInstance()->m_userDoc["g_user_info"]["health"].SetInt(99);
    app->step(0.9);
    EXPECT_EQ(hospital->getPriceLabel()->getString(), "$ 345");
    app->step(0.2);
    // 1.1 seconds have now passed. One missing point at level 12 costs 1728 / 2 x 0.01 = 8.64,
    // shown as 8.
    EXPECT_EQ(hospital->getPriceLabel()->getString(), "$ 8");
    EXPECT_EQ(hospital->getBankLabel()->getString(), "$ 1,000");
}

}  // namespace

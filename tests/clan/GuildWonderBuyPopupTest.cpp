/*
 * Opens the popup for buying or upgrading a wonder over an empty scene and checks its texts, its
 * price and the action it hands back. The wonders come from a clan document parsed in SetUp, so no
 * server takes part. The popup passes an enciphered token to a callback, which deciphers it and
 * collects it for comparison. The clock is fixed because the token begins with the time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clan/GuildWonderBuyPopupLayer.h"
#include "core/GameData.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/headless/NodeFinder.h"
#include "server/http/RequestCipher.h"
#include "tests/support/GameTest.h"

namespace {

using engine::headless::NodeFinder;

// The popup over a bare scene, drawn from a clan document of three wonders; every text is its
// key but "Level".
class GuildWonderBuyPopupTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useLanguageTable({{"Level", "Lv"}});
        ASSERT_TRUE(useClientCipher());
        engine::Clock::setUnixTime(1'700'000'000);
        // The outer key "1" is the one that open passes on, and the inner keys are the wonder ids.
        // Level 3 makes an upgrade, level 0 a first build.
        GameData::getInstance()->m_clanDoc.Parse(R"({"wonder_list": {"1": {
            "1": {"wonder_id": 1, "wonder_level": 3, "effect_value": 5, "cash": 900,
                  "upgrade_time": 5400, "wonder_name": "Hall", "description": "Gift %d"},
            "2": {"wonder_id": 2, "wonder_level": 3, "effect_value": 5, "cash": 1200,
                  "description": "Attack +%d%%"},
            "3": {"wonder_id": 3, "wonder_level": 3, "effect_value": 5, "description": "+%d"},
            "7": {"wonder_id": 7, "wonder_level": 3, "effect_value": 5, "description": "%d/%d"},
            "101": {"wonder_id": 101, "wonder_level": 0, "effect_value": 5, "cash": 1500,
                    "upgrade_time": 3600, "description": "Cash %d~%d"}}}})");
        app = std::make_unique<engine::headless::HeadlessApp>();
        scene = engine::Scene::create();
        app->runScene(scene);
    }
    void TearDown() override {
        // The fixed time is set through a static call and would otherwise last into later tests.
        engine::Clock::useSystemTime();
        GameTest::TearDown();
    }

    // Adds a popup without removing an earlier one or clearing sent, so a test that opens several
    // has to do both itself. The second of stepping lets the entry animation finish before texts
    // are read or tapped.
    GuildWonderBuyPopupLayer* open(const std::string& id) {
        popup = GuildWonderBuyPopupLayer::create(0, "1", id, [this](const std::string& action) {
            // A token that cannot be deciphered is still recorded, as a text that matches no
            // expected token.
            sent.push_back(cipher.decipherWithBase64(action).value_or("(undecipherable)"));
        });
        scene->addChild(popup.get(), 6);
        popup->enterAni();
        app->step(1.0);
        return popup.get();
    }
    bool shows(const std::string& text) const { return app->findShownText(text) != nullptr; }

    engine::Scene* scene = nullptr;
    // Held, so that a closed popup can still be asked where it stands.
    engine::RefPtr<GuildWonderBuyPopupLayer> popup;
    std::vector<std::string> sent;
    gameserver::RequestCipher cipher{testsupport::kCipherKey, testsupport::kCipherIv};
};

TEST_F(GuildWonderBuyPopupTest, ABuiltWonderShowsItsEffectNowAndAfterTheUpgrade) {
    // Effect value and level are the same in all four, so the different figures come from the
    // wonder's id. Wonder 7 fills two numbers: 15 and 30 at level 3, 20 and 40 at level 4. The
    // doubled percent sign in wonder 2's text prints as one.
    const struct {
        const char* id;
        std::vector<const char*> lines;
    } cases[] = {
        {"1", {"Gift 20", "Gift 30"}},
        {"2", {"Attack +25%", "Attack +30%"}},
        {"3", {"+45", "+50"}},
        {"7", {"15/30", "20/40"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        open(c.id);
        for (const char* line : c.lines) EXPECT_TRUE(shows(line)) << line;
        EXPECT_TRUE(shows("upgrade_title"));
        EXPECT_TRUE(shows("do_you_upgrade"));
        EXPECT_TRUE(shows("Lv 3 -> Lv 4"));
        EXPECT_TRUE(shows("Lv: 3"));
        EXPECT_TRUE(shows("Lv: 4"));
        EXPECT_TRUE(shows("Upgrade"));
        // Taken off the scene so that the next case cannot find its texts, such as "Lv: 3", in the
        // popup before it.
        popup->removeFromParentAndCleanup(true);
    }
    open("1");
    // 5400 seconds are one hour and 30 minutes.
    EXPECT_TRUE(shows("Upgrade Time: 1h 30m"));
    EXPECT_EQ(popup->getPriceLabel()->getString(), "900");
}

TEST_F(GuildWonderBuyPopupTest, AFirstBuildShowsOnlyTheNextLevelRaised) {
    open("101");
    EXPECT_TRUE(shows("build_title"));
    EXPECT_TRUE(shows("do_you_build"));
    EXPECT_TRUE(shows("Lv 1"));
    // Level 0 has no effect to compare with, so the column for the present level is left out.
    EXPECT_FALSE(shows("Lv: 0"));
    const auto next = NodeFinder::byText(popup.get(), "Lv: 1");
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next.front()->getPositionY(), 95.0f);
    engine::Node* effect = app->findShownText("Cash 5~10");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getPosition(), engine::Vec2(75.0f, 65.0f)) << "after its icon";
    EXPECT_EQ(popup->getPriceLabel()->getString(), "1,500");
    EXPECT_TRUE(shows("Build"));
}

TEST_F(GuildWonderBuyPopupTest, BuildHandsOverOneBuyTokenAndClosesCloseSendsNothing) {
    open("101");
    ASSERT_TRUE(app->tapText("Build"));
    // The parts are the fixed time, the verb, the outer key, the wonder's id and the quantity.
    EXPECT_EQ(sent, (std::vector<std::string>{"1700000000::buy::1::101::1"}));
    EXPECT_EQ(popup->getParent(), nullptr);

    // The callback appends to one list across popups, so the buy token has to go before the empty
    // check means anything.
    sent.clear();
    open("7");
    ASSERT_TRUE(app->tapText("CLOSE"));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(GuildWonderBuyPopupTest, AMissingRecordDrawsAsLevelMinusOne) {
    // No record has the id 55. Level and price both read as -1, and the next level is therefore
    // shown as 0.
    open("55");
    EXPECT_TRUE(shows("Lv -1 -> Lv 0"));
    EXPECT_EQ(popup->getPrice(), -1);
}

// Neither the sale nor the stepper has a control: the stepper stays at one within its maximum
// of one, and the sale hands over one sell token of that quantity and closes.
TEST_F(GuildWonderBuyPopupTest, SaleHandsOverASellTokenAndTheStepperStaysAtOne) {
    open("1");
    // Steps up, down and by three at once: whatever the direction, the quantity stays at 1 and the
    // step is back at 0 after each call.
    for (int direction : {1, 1, -1, -1, -1, 3}) {
        popup->clickQty(direction);
        EXPECT_EQ(popup->getQuantity(), 1) << direction;
        EXPECT_EQ(popup->getQuantityStep(), 0) << direction;
    }
    popup->clickSell(nullptr);
    EXPECT_EQ(sent, (std::vector<std::string>{"1700000000::sell::1::1::1"}));
    EXPECT_EQ(popup->getParent(), nullptr);
}

}  // namespace

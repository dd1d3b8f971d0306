// The wonder tab's actions against the local game server: build and upgrade through the
// popup, finish after a question, complete and collect at once, and the refusals.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "EconomyTestFixture.h"
#include "economy/BuildingLayer.h"
#include "economy/WonderBuyLayer.h"
#include "economy/WonderBuyPopupLayer.h"
#include "economy/WonderRow.h"
#include "engine/MenuItemSprite.h"
#include "engine/RecordingAudioEngine.h"
#include "popups/BuilderPopup.h"
#include "popups/ConfirmPopup.h"
#include "popups/FailurePopup.h"
#include "scenes/PageIndex.h"
#include "ui/CommonButton.h"

namespace {

using economy::EconomyTest;

// Plays the wonder tab through building, finishing, completing and collecting, checking each step
// in the request sent, the row's nodes and the server's balances. The server's clock starts at a
// fixed time and is moved by hand, so waiting for an hour costs nothing. A moved clock reaches the
// rows when showWonders loads the list again, and its result must replace the old tab pointer.
// Sounds are read from a recording that keeps growing, so tests compare the hint count before and
// after an action.
constexpr int64_t kStart = 1'700'000'000;
constexpr const char* kHint = "sound/effect/hint.mp3";

class WonderActionsTest : public EconomyTest {
protected:
    // The base set-up runs first, then the clock is set, so every advance in a test counts from
    // kStart.
    void SetUp() override {
        EconomyTest::SetUp();
        server->clock().set(kStart);
    }
    // The player on the buildings page, the Wonder tab touched.
    WonderBuyLayer* openWonders(const std::string& player) {
        m_view = openWithPlayer(player, kPageIndexBuilding);
        return showWonders();
    }
    // The Wonder tab chosen again: the list built anew from wonder/main.
    WonderBuyLayer* showWonders() {
        // The tab captions are at the top of the page, and an earlier tapMain may have scrolled
        // them away.
        scrollToTop(m_view);
        auto* screen = dynamic_cast<BuildingLayer*>(m_view->getCurrentScreen());
        if (!screen) return nullptr;
        // Leaving for the Building tab first makes the next tap a real change of tab, which is
        // what loads the list anew.
        if (screen->getWonderScreen()) app->tapText("Building");
        EXPECT_TRUE(settle());
        app->tapText("Wonder");
        EXPECT_TRUE(settle());
        app->stepFrames(1);
        return screen->getWonderScreen();
    }
    WonderRow::Nodes nodes(WonderBuyLayer* tab, int id) const {
        // A wonder without a row gives default Nodes, so tapMain can report a missing button
        // instead of reading an empty optional.
        return WonderRow::Nodes::find(tab->getNodes(), id).value_or(WonderRow::Nodes{});
    }
    // Taps a row's main button, scrolled into view.
    void tapMain(WonderBuyLayer* tab, int id) {
        CommonButton* button = nodes(tab, id).mainButton;
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(scrollToNode(button->getItem()));
        app->tap(button->getItem());
        app->step(1.0);
    }
    // Counts the hint sounds recorded so far, over the whole test.
    size_t hints() const {
        size_t count = 0;
        for (const auto& call : audio().callsOf(engine::RecordingAudioEngine::Op::PlayEffect)) {
            if (call.path == kHint) ++count;
        }
        return count;
    }

    MainView* m_view = nullptr;
};

TEST_F(WonderActionsTest, BuiltThroughThePopupThenFinishedForCashAfterAQuestion) {
    // The mint (id 101) takes an hour; the player has one builder.
    WonderBuyLayer* tab = openWonders(R"({"level":12,"coin":100000,"cash":500})");
    ASSERT_NE(tab, nullptr);
    tapMain(tab, 101);
    auto* popup = popupOf<WonderBuyPopupLayer>(m_view);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPriceLabel()->getString(), "$ 40,000");
    tapAndSettle("Build");

    // The regex has to match the whole text. The leading number varies, so any digits will do; 101
    // is the wonder's id.
    EXPECT_THAT(lastAction("wonder/buy_sell_proc"),
                ::testing::MatchesRegex("[0-9]+::buy::1::101::1"));
    EXPECT_EQ(serverInfo("coin"), 100000 - 40000);
    // The nodes are copied once and read to the end of the test, which works because the row
    // changes its existing nodes in place.
    const WonderRow::Nodes mint = nodes(tab, 101);
    EXPECT_EQ(mint.mainButton->getLabel()->getString(), "Finish");
    EXPECT_EQ(mint.progressLabel->getString(), "01:00:00");
    EXPECT_TRUE(mint.progressFrame->isVisible());
    EXPECT_EQ(mint.cash->getString(), "20");  // an hour left
    EXPECT_FALSE(mint.collect->isVisible());
    // The first figure is the free builders: 0 of 1 while the mint is going up, and 1 of 1 again
    // after the finish.
    EXPECT_FALSE(engine::headless::NodeFinder::byText(tab, "Builder : 0 / 1").empty());
    app->step(1.0);
    // Below an hour the text changes form, from 01:00:00 to minutes and seconds.
    EXPECT_EQ(mint.progressLabel->getString(), "59m 59s");

    // Finish asks; Cancel sends nothing, OK sends the finish without the hint.
    const size_t hintsBefore = hints();
    server->clearLog();
    tapMain(tab, 101);
    ASSERT_NE(popupOf<ConfirmPopup>(m_view), nullptr);
    EXPECT_NE(app->findShownText("wonder_finish_?"), nullptr);
    EXPECT_NE(app->findShownText("Mint"), nullptr);
    app->tapText("Cancel");
    // The log was emptied before the tap, so the build request cannot be mistaken for one sent by
    // Cancel.
    EXPECT_TRUE(requestsTo("wonder/buy_sell_proc").empty());
    tapMain(tab, 101);
    tapAndSettle("OK");
    EXPECT_THAT(lastAction("wonder/buy_sell_proc"),
                ::testing::MatchesRegex("[0-9]+::finish::1::101::1"));
    EXPECT_EQ(hints(), hintsBefore);
    // The price shown on the row, 20, is what the server takes: 500 - 20 = 480.
    EXPECT_EQ(serverInfo("cash"), 500 - 20);
    EXPECT_EQ(mint.mainButton->getLabel()->getString(), "Upgrade");
    EXPECT_EQ(mint.level->getString(), "Level: 1");
    EXPECT_FALSE(mint.progressFrame->isVisible());
    EXPECT_EQ(mint.coin->getString(), "$ 80,000");
    EXPECT_TRUE(mint.collect->isVisible());
    // The mint has only just been finished, so Collect is shown but stays off beside its remaining
    // time.
    EXPECT_FALSE(mint.collect->isEnabled());
    EXPECT_TRUE(mint.collectTime->isVisible());
    EXPECT_FALSE(engine::headless::NodeFinder::byText(tab, "Builder : 1 / 1").empty());
}

TEST_F(WonderActionsTest, NoFreeBuilderOffersOneAndKeepsTheRow) {
    WonderBuyLayer* tab = openWonders(R"({"level":12,"coin":100000})");
    ASSERT_NE(tab, nullptr);
    // This build takes the player's one builder and costs 5000.
    tapMain(tab, 6);
    tapAndSettle("Build");
    ASSERT_EQ(nodes(tab, 6).mainButton->getLabel()->getString(), "Finish");

    tapMain(tab, 1);
    tapAndSettle("Build");
    // Both builds reach the server, so the lack of a builder comes back as its answer. The second
    // changes neither the coin nor its row.
    EXPECT_EQ(requestsTo("wonder/buy_sell_proc").size(), 2u);
    EXPECT_NE(popupOf<BuilderPopup>(m_view), nullptr);
    EXPECT_EQ(nodes(tab, 1).mainButton->getLabel()->getString(), "Build");
    EXPECT_EQ(serverInfo("coin"), 100000 - 5000);
    EXPECT_EQ(tab->getBusyBuilders(), 1);
}

TEST_F(WonderActionsTest, CompleteAndCollectSendAtOnceWithTheHint) {
    WonderBuyLayer* tab = openWonders(R"({"level":12,"coin":100000,"cash":10})");
    ASSERT_NE(tab, nullptr);
    tapMain(tab, 101);
    tapAndSettle("Build");
    // Exactly the mint's building time, so the end of the hour already counts as over.
    server->clock().advance(3600);
    tab = showWonders();
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(nodes(tab, 101).mainButton->getLabel()->getString(), "Complete");
    // With no time left there is nothing to speed up, and the cash price is hidden.
    EXPECT_FALSE(nodes(tab, 101).cash->isVisible());

    const size_t hintsBefore = hints();
    server->clearLog();
    tapMain(tab, 101);
    ASSERT_TRUE(settle());
    // The same finish action as the paid one is sent, but without a question and with the hint
    // sound.
    EXPECT_EQ(popupOf<ConfirmPopup>(m_view), nullptr);
    EXPECT_THAT(lastAction("wonder/buy_sell_proc"),
                ::testing::MatchesRegex("[0-9]+::finish::1::101::1"));
    EXPECT_EQ(hints(), hintsBefore + 1);
    EXPECT_EQ(serverInfo("cash"), 10);  // the time was over: nothing to pay

    // Four hours on, the mint yields its figure at level 1.
    server->clock().advance(4 * 3600);
    tab = showWonders();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(nodes(tab, 101).collect->isEnabled());
    // tapMain handles the main button alone, so Collect is scrolled to and tapped here.
    CommonButton* collect = nodes(tab, 101).collect;
    ASSERT_TRUE(scrollToNode(collect->getItem()));
    app->tap(collect->getItem());
    ASSERT_TRUE(settle());
    EXPECT_THAT(lastAction("wonder/buy_sell_proc"),
                ::testing::MatchesRegex("[0-9]+::collect::1::101::1"));
    // Counted from before Complete: one hint for it and one for Collect.
    EXPECT_EQ(hints(), hintsBefore + 2);
    EXPECT_EQ(serverInfo("cash"), 10 + 2);
    // Collecting starts the wait again, so a second collect cannot follow at once.
    EXPECT_FALSE(nodes(tab, 101).collect->isEnabled());
}

TEST_F(WonderActionsTest, RefusedAndUnreadableAnswersLeaveTheRowAsItWas) {
    struct Case {
        const char* what;
        const char* answer;
        const char* shown;  // null: a shortage popup instead of an alert
    };
    // Two codes stand for a shortage and open a popup of their own. Another refusal shows the
    // server's message, and an answer without a usable wonder_info counts as a network error.
    const Case cases[] = {
        {"short of coin", R"({"result_code":9003,"result_msg":"x"})", nullptr},
        {"short of cash", R"({"result_code":9004,"result_msg":"x"})", nullptr},
        {"refused", R"({"result_code":-7,"result_msg":"Not today"})", "Not today"},
        {"garbage", "garbage", "Network Error"},
        {"no wonder_info", R"({"result_code":0,"g_user_info":{"coin":1}})", "Network Error"},
        {"wonder_info not a record", R"({"result_code":0,"wonder_info":[1]})", "Network Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the answer of the case before. Only the purchase route is replaced, so the list
        // itself still loads from the server.
        server->clearOverrides();
        answerWith("wonder/buy_sell_proc", c.answer);
        WonderBuyLayer* tab = openWonders(R"({"level":12,"coin":100000})");
        ASSERT_NE(tab, nullptr);
        tapMain(tab, 6);
        tapAndSettle("Build");
        app->step(1.0);
        if (c.shown) {
            EXPECT_NE(app->findShownText(c.shown), nullptr);
            app->tapText("OK");
        } else {
            EXPECT_NE(popupOf<FailurePopup>(m_view), nullptr);
        }
        // The row may change only on a good answer, so it still offers Build and shows no
        // progress.
        EXPECT_EQ(nodes(tab, 6).mainButton->getLabel()->getString(), "Build");
        EXPECT_FALSE(nodes(tab, 6).progressFrame->isVisible());
        // The case without wonder_info carries a coin of 1. Finding 100000 here proves that no
        // part of a broken answer is taken over.
        EXPECT_EQ(testsupport::userInt("coin"), 100000);
        // A failed request must also take down the loading layer.
        EXPECT_EQ(m_view->getLoadingLayer(), nullptr);
    }
}

}  // namespace

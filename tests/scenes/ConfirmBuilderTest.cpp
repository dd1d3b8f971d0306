// The yes-or-no question, the builder offer and the special-item purchases of the main scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestFixture.h"
#include "popups/BuilderPopup.h"
#include "popups/ConfirmPopup.h"
#include "scenes/MainViewPageRow.h"

namespace {

using dialogs::DialogTest;

// Checks the popups from three sides: what is on the canvas, what reaches the local server, and
// what the shop document in the store says. The offer can be tested from a hand-written document
// alone, while purchases go through the server and are read back from its request log.
class ConfirmBuilderTest : public DialogTest {
protected:
    // Searches the canvas afresh on each call, so a popup that has left it no longer counts.
    std::vector<ConfirmPopup*> confirms(MainView* view) const {
        return engine::headless::NodeFinder::byType<ConfirmPopup>(view->getCanvas());
    }
    // shop/main's builder item with this count and price in the shop document.
    static void setBuilderItem(const std::string& members) {
        // The members follow the item's id directly, so a non-empty string has to begin with a
        // comma. The whole shop document is replaced, not merged.
        testsupport::setDocument(GameData::getInstance()->m_shopDoc,
                                 R"({"result_code":0,"shop_data":[{"item_id":6,"item_count":1},)"
                                 R"({"item_id":22)" +
                                     members + "}]}");
    }
};

TEST_F(ConfirmBuilderTest, ConfirmRunsItsActionBeforeItGoesAndCancelOnlyCloses) {
    MainView* view = openWithPlayer();
    std::vector<std::string> seen;
    // The action notes whether the question is still on the canvas at the moment it runs, which is
    // how the order of acting and closing becomes visible.
    MainView::showConfirm("Buy?", "Really buy it?", [&] {
        seen.push_back(confirms(view).size() == 1 ? "ok while shown" : "ok after");
    });
    ASSERT_EQ(confirms(view).size(), 1u);
    EXPECT_EQ(confirms(view)[0]->getLocalZOrder(), MainView::kPopupZOrder);
    EXPECT_EQ(confirms(view)[0]->getFillColor().a, 0);
    // The box pops in over time, so its texts and buttons are looked for only after a second has
    // been played.
    app->step(1.0);
    EXPECT_NE(app->findShownText("Really buy it?"), nullptr);
    EXPECT_EQ(app->findShownText("CLOSE"), nullptr);
    app->tapText("OK");
    EXPECT_EQ(seen, std::vector<std::string>{"ok while shown"});
    EXPECT_TRUE(confirms(view).empty());

    // The last two arguments replace the button texts, so OK must be gone. Tapping No must leave
    // the list at the one entry from the first question.
    MainView::showConfirm(
        "Buy?", "Really?", [&] { seen.push_back("cancelled ran it"); }, "Yes", "No");
    app->step(1.0);
    EXPECT_EQ(app->findShownText("OK"), nullptr);
    app->tapText("No");
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(confirms(view).empty());

    // An empty action is allowed: OK then just closes the question instead of calling it.
    MainView::showConfirm("Buy?", "Really?", {});
    app->step(1.0);
    app->tapText("OK");
    EXPECT_TRUE(confirms(view).empty());
}

TEST_F(ConfirmBuilderTest, BuilderCostDoublesWithEveryBuilderBought) {
    struct Case {
        const char* item;  // the members of item 22, or null for a shop without it
        int count;
        long long cost;
    };
    // The cost is the price doubled once per builder held: 250 with 3 held is 250 * 8 = 2000. An
    // item without a count reads as -1 and is not doubled, and a shop without the item still
    // offers count 0 at 250.
    const Case cases[] = {
        {R"(,"item_count":0,"price":250)", 0, 250},
        {R"(,"item_count":3,"price":250)", 3, 2000},
        {R"(,"item_count":5,"price":250)", 5, 32 * 250},
        {R"(,"price":250)", -1, 250},
        {nullptr, 0, 250},
        // Far past any real count: held at the 64-bit limit rather than wrapped.
        {R"(,"item_count":200,"price":250)", 200, 9223372036854775807LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        if (c.item) {
            setBuilderItem(c.item);
        } else {
            testsupport::setDocument(GameData::getInstance()->m_shopDoc,
                                     R"({"result_code":0,"shop_data":[]})");
        }
        const BuilderPopup::Offer offer = BuilderPopup::offerOf(
            GameData::getSubDictionary_json(GameData::getInstance()->m_shopDoc, "shop_data"));
        EXPECT_EQ(offer.count, c.count);
        EXPECT_EQ(offer.cost, c.cost);
    }

    MainView* view = openWithPlayer();
    // Has to come after openWithPlayer, which loads the shop document from the server and would
    // overwrite this item.
    setBuilderItem(R"(,"item_count":3,"price":250)");
    // The reference keeps the popup alive after CLOSE takes it off the canvas, so that its parent
    // can still be read below.
    const engine::RefPtr<engine::LayerColor> popup(view->showBuilderPopup());
    ASSERT_NE(popup.get(), nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), MainView::kOverlayZOrder);
    EXPECT_EQ(popup->getFillColor().a, 100);
    app->step(1.0);
    EXPECT_NE(app->findShownText("Builder\n3 / 5"), nullptr);
    EXPECT_NE(app->findShownText("2000"), nullptr);
    app->tapText("CLOSE");
    EXPECT_EQ(popup->getParent(), nullptr);
    // openWithPlayer emptied the log, so an empty log here means that showing and closing the
    // offer sent nothing.
    EXPECT_TRUE(server->requestLog().empty());
}

TEST_F(ConfirmBuilderTest, BuyingABuilderReopensTheWonderPageWithTheNewCount) {
    // The new player holds one builder; the next costs twice the price list's 25.
    MainView* view = openWithPlayer();
    view->showBuilderPopup();
    app->step(1.0);
    EXPECT_NE(app->findShownText("Builder\n1 / 5"), nullptr);
    // Tapped without settling, because the missing overlay can only be observed while the request
    // is still under way.
    app->tapText("OK");
    EXPECT_EQ(view->getLoadingLayer(), nullptr);  // sent without the overlay
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    ASSERT_EQ(requestsTo("shop/buy_item").size(), 1u);
    EXPECT_EQ(requestsTo("shop/buy_item")[0].field("item_id"), "22");
    EXPECT_EQ(view->getPageIndex(), kPageIndexWonder);
    // Read from the store's document, so this also shows that the store was brought up to date
    // after the purchase: 1 builder before, 2 now.
    EXPECT_EQ(BuilderPopup::offerOf(
                  GameData::getSubDictionary_json(GameData::getInstance()->m_shopDoc, "shop_data"))
                  .count,
              2);

    // A refusal is explained, and the page stays.
    ASSERT_TRUE(server->mergeUserInfo(kDevice, R"({"cash":0})"));
    // The cash was taken away on the server only; the test does not reload the store before it
    // opens the offer again.
    view->showBuilderPopup();
    app->step(1.0);
    tapAndSettle("OK");
    EXPECT_EQ(view->getPageIndex(), kPageIndexWonder);
    EXPECT_NE(app->findShownText("failure_cash_title"), nullptr);
}

TEST_F(ConfirmBuilderTest, SpecialItemPurchasesSendTheirItemsBehindTheOverlay) {
    MainView* view = openWithPlayer(R"({"cash":1000})");
    struct Case {
        std::function<void()> request;
        const char* itemId;
        const char* extraField;
        const char* extraValue;
    };
    // The name is sent without its surrounding blanks and tab, and the character type as decimal
    // text. The last purchase has no field of its own, so its null entries skip that check.
    const Case cases[] = {
        {[view] { view->requestChangeName(nullptr, "  New Name\t"); }, "14", "un", "New Name"},
        {[view] { view->requestChangeChrType(nullptr, 4); }, "15", "chr", "4"},
        {[view] { view->requestInitSkill(nullptr); }, "16", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemId);
        // Emptied on each pass, so that the single expected request is the one this pass sent.
        server->clearLog();
        c.request();
        // The overlay has to be up as soon as the request is made, and gone once the answer has
        // been handled.
        EXPECT_NE(view->getLoadingLayer(), nullptr);
        ASSERT_TRUE(settle());
        EXPECT_EQ(view->getLoadingLayer(), nullptr);
        const auto sent = requestsTo("shop/buy_item");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].field("item_id"), c.itemId);
        if (c.extraField) {
            EXPECT_EQ(sent[0].field(c.extraField), c.extraValue);
        }
        app->stepFrames(1);
        engine::Node* done = app->findShownText("item_buy_success");
        ASSERT_NE(done, nullptr);
        // The message is closed before the next pass. Left open, it would satisfy the next pass's
        // search for the same text.
        app->step(1.0);
        app->tapText("OK");
    }
    // Compares the server's cash after the three purchases together with the 1000 the player began
    // with; the single prices are not checked.
    EXPECT_EQ(serverInfo("cash").value_or(0) < 1000, true);
}

}  // namespace

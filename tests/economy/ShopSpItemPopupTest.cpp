// The special-item popup: a new name confirmed before it is bought, a nation picked from the
// offered ones, and the resets bought at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyTestFixture.h"
#include "economy/ShopItemRow.h"
#include "economy/ShopSpItemPopup.h"
#include "engine/EditBox.h"
#include "engine/MenuItemSprite.h"
#include "scenes/GameStart.h"
#include "scenes/PageIndex.h"
#include "ui/CommonButton.h"

namespace {

using economy::EconomyTest;

// Drives the special-item popup from a tap on a shop row to the purchase request and its effect on
// the player. openItem opens a new main view, taps the row and returns the popup, or null if none
// came up, so callers check it before use. The tests then type or pick, press OK and look at the
// server's log, where a purchase appears as shop/buy_item. m_view holds the view in which popups
// are looked up and must be set before popupOf is called.
class ShopSpItemPopupTest : public EconomyTest {
protected:
    // The shop, and the special item's BUY tapped.
    ShopSpItemPopup* openItem(int itemId, const std::string& player = R"({"cash":1000})") {
        m_view = openWithPlayer(player, kPageIndexShopItem);
        tapRowButton(itemId);
        return popupOf<ShopSpItemPopup>(m_view);
    }
    // The BUY of an item's row, scrolled into view and tapped.
    void tapRowButton(int itemId) {
        // An id without a row taps nothing and fails nothing here; it shows up later as a missing
        // popup or an unchanged balance.
        for (auto* row : app->findByType<ShopItemRow>()) {
            if (row->getItemId() != itemId) continue;
            auto buttons = engine::headless::NodeFinder::byType<CommonButton>(row);
            // The row must hold exactly one button, or front() could be something other than BUY.
            // The failure ends this helper, not the test.
            ASSERT_EQ(buttons.size(), 1u);
            ASSERT_TRUE(scrollToNode(buttons.front()->getItem()));
            app->tap(buttons.front()->getItem());
            app->step(1.0);
        }
    }
    // Nation symbols are told apart by their tag, which is the nation's number. Gives null when no
    // menu item carries it.
    engine::MenuItem* symbolOf(ShopSpItemPopup* popup, int nation) const {
        for (auto* item : engine::headless::NodeFinder::byType<engine::MenuItem>(popup)) {
            if (item->getTag() == nation) return item;
        }
        return nullptr;
    }

    MainView* m_view = nullptr;
};

TEST_F(ShopSpItemPopupTest, ANewNameIsTrimmedConfirmedAndOnlyThenBought) {
    // The %s lets the test see which name the question was built with. Without such a table the
    // tests find texts by their keys.
    useLanguageTable({{"do_change_name", "Call yourself %s?"}});
    ShopSpItemPopup* popup = openItem(ShopSpItemPopup::kRenameItem);
    ASSERT_NE(popup, nullptr);
    // The box takes the typing below without being tapped first.
    engine::EditBox* box = engine::headless::NodeFinder::byType<engine::EditBox>(popup).front();

    // Blanks only: the popup stays as it was.
    app->typeText("   ");
    app->tapText("OK");
    EXPECT_EQ(popup->getRenameStep(), 0);
    EXPECT_TRUE(app->isShown(box));

    app->typeText("  Bob  ");
    app->tapText("OK");
    // The first OK moves to step 1: the trimmed name is written back to the box, the box is hidden
    // and the question takes its place.
    EXPECT_EQ(popup->getRenameStep(), 1);
    EXPECT_EQ(box->getText(), "Bob");
    EXPECT_FALSE(box->isVisible());
    EXPECT_NE(app->findShownText("Call yourself Bob?"), nullptr);
    ASSERT_TRUE(settle());
    // Settling first gives a request sent too early time to reach the log.
    EXPECT_TRUE(requestsTo("shop/buy_item").empty());

    tapAndSettle("OK");
    EXPECT_EQ(popupOf<ShopSpItemPopup>(m_view), nullptr);
    const auto bought = requestsTo("shop/buy_item");
    ASSERT_EQ(bought.size(), 1u);
    // The vectors are compared whole, so an extra, missing or reordered field fails as well.
    EXPECT_EQ(bought[0].fieldNames(),
              (std::vector<std::string>{"device", "item_id", "un", "device_os", "device_lang",
                                        "app_version"}));
    EXPECT_EQ(bought[0].field("item_id"), "14");
    EXPECT_EQ(bought[0].field("un"), "Bob");
    EXPECT_EQ(testsupport::userInfo()["user_name"].GetString(), std::string("Bob"));
}

TEST_F(ShopSpItemPopupTest, OnlyTheUnlockedExtraNationsMayBePicked) {
    // The Desert League (item 29) bought from its row unlocks nation 102 alone.
    m_view = openWithPlayer(R"({"cash":1000})", kPageIndexShopItem);
    tapRowButton(29);
    tapAndSettle("OK");
    // 1000 - 300 for item 29. This also proves that the purchase went through before the nations
    // are examined.
    ASSERT_EQ(serverInfo("cash"), 700);
    app->tapText("OK");  // the message of the purchase
    tapRowButton(ShopSpItemPopup::kNationItem);
    ShopSpItemPopup* popup = popupOf<ShopSpItemPopup>(m_view);
    ASSERT_NE(popup, nullptr);
    for (int nation : {1, 8, 101, 102, 103}) {
        SCOPED_TRACE(nation);
        ASSERT_NE(symbolOf(popup, nation), nullptr);
        // Nations below 100 are open to pick; of the three above, just 102 is, so 1, 8 and 102 are
        // enabled while 101 and 103 are not.
        EXPECT_EQ(symbolOf(popup, nation)->isEnabled(), nation < 100 || nation == 102);
    }
    app->tap(symbolOf(popup, 101));
    // The tap on a disabled symbol leaves the selection at 0, which stands for no nation.
    EXPECT_EQ(popup->getSelectedNation(), 0);

    // OK without a nation only closes.
    server->clearLog();
    app->tapText("OK");
    EXPECT_EQ(popupOf<ShopSpItemPopup>(m_view), nullptr);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(requestsTo("shop/buy_item").empty());
}

TEST_F(ShopSpItemPopupTest, APickedNationIsShownThenBought) {
    ShopSpItemPopup* popup = openItem(ShopSpItemPopup::kNationItem);
    ASSERT_NE(popup, nullptr);
    app->tap(symbolOf(popup, 5));
    EXPECT_EQ(popup->getSelectedNation(), 5);
    EXPECT_NE(app->findShownText("nation_05"), nullptr);
    EXPECT_NE(app->findShownText("nation_05_benefit"), nullptr);
    EXPECT_FLOAT_EQ(symbolOf(popup, 5)->getScale(), 1.1f);
    app->tap(symbolOf(popup, 3));
    // Picking 3 returns the symbol of 5 to normal size, so one symbol is enlarged at a time.
    // Picking 5 again shows that the last choice is the one bought.
    EXPECT_FLOAT_EQ(symbolOf(popup, 5)->getScale(), 1.0f);
    app->tap(symbolOf(popup, 5));
    tapAndSettle("OK");
    const auto bought = requestsTo("shop/buy_item");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].field("item_id"), "15");
    EXPECT_EQ(bought[0].field("chr"), "5");
    EXPECT_EQ(serverInfo("nation_id"), 5);
}

TEST_F(ShopSpItemPopupTest, TheResetsAreBoughtAtTheFirstOk) {
    ShopSpItemPopup* popup = openItem(ShopSpItemPopup::kSkillResetItem);
    ASSERT_NE(popup, nullptr);
    tapAndSettle("OK");
    ASSERT_EQ(requestsTo("shop/buy_item").size(), 1u);
    EXPECT_EQ(requestsTo("shop/buy_item")[0].field("item_id"), "16");
    app->tapText("OK");  // the message of the purchase

    popup = openItem(ShopSpItemPopup::kAccountResetItem);
    ASSERT_NE(popup, nullptr);
    tapAndSettle("OK");
    // The log still holds the skill reset, so the newest entry is the one to read.
    EXPECT_EQ(requestsTo("shop/buy_item").back().field("item_id"), "17");
    app->step(1.0);
    // The account reset leaves the main view altogether: a second later none is running and the
    // start scene is there.
    EXPECT_EQ(MainView::runningMainView(), nullptr);
    EXPECT_FALSE(app->findByType<GameStart>().empty());
}

}  // namespace

// The economy members that no control calls: a row of the buildings screen removed, the
// building tab set up again and its group changed, the wonder popup's quantity step and the
// wonder tab's request with its popup, an item used from its shop row, and the transfer page's
// bank answer and coin figures.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "EconomyTestFixture.h"
#include "core/ActionToken.h"
#include "economy/BuildingBuyLayer.h"
#include "economy/BuildingLayer.h"
#include "economy/ShopItemRow.h"
#include "economy/TransferLayer.h"
#include "economy/WonderBuyLayer.h"
#include "economy/WonderBuyPopupLayer.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/WeakRef.h"
#include "scenes/TopUserInfoLayer.h"

namespace {

using economy::EconomyTest;
using engine::headless::NodeFinder;

class EconomyEntryPointsTest : public EconomyTest {
protected:
    BuildingLayer* openBuildings(const std::string& player = R"({"level":12})") {
        m_view = openWithPlayer(player, kPageIndexBuilding);
        EXPECT_TRUE(settle());
        return dynamic_cast<BuildingLayer*>(m_view->getCurrentScreen());
    }
    MainView* m_view = nullptr;
};

// A row of the screen goes with its height; the tab's screen removed so is forgotten and made
// anew by its tab; a node of another parent stays where it is.
TEST_F(EconomyEntryPointsTest, BuildingsScreenRemovesItsOwnRowsOnly) {
    BuildingLayer* screen = openBuildings();
    ASSERT_NE(screen, nullptr);
    BuildingBuyLayer* tab = screen->getBuildingScreen();
    ASSERT_NE(tab, nullptr);
    const float height = screen->getContentSize().height;
    const float tabHeight = tab->getContentSize().height;

    engine::RefPtr<engine::Node> stranger(engine::Node::create());
    m_view->getCanvas()->addChild(stranger.get());
    screen->removeChildView(stranger.get());
    screen->removeChildView(nullptr);
    EXPECT_EQ(stranger->getParent(), m_view->getCanvas());
    EXPECT_EQ(screen->getContentSize().height, height);

    engine::WeakRef<BuildingBuyLayer> removed(tab);
    screen->removeChildView(tab);
    EXPECT_EQ(removed.get(), nullptr);
    EXPECT_EQ(screen->getBuildingScreen(), nullptr);
    EXPECT_EQ(screen->getContentSize().height, height - tabHeight);

    server->clearLog();
    screen->selectIndex(kPageIndexBuilding);
    ASSERT_TRUE(settle());
    EXPECT_NE(screen->getBuildingScreen(), nullptr);
    EXPECT_EQ(requestsTo("building/main").size(), 1u);
}

// Set up again the tab has no list, no named nodes and group 1; a tagged sender changes the
// group and only takes the overlay away.
TEST_F(EconomyEntryPointsTest, BuildingTabSetsItselfUpAgainAndTakesAGroupFromATag) {
    BuildingLayer* screen = openBuildings();
    ASSERT_NE(screen, nullptr);
    BuildingBuyLayer* tab = screen->getBuildingScreen();
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->getList(), nullptr);
    ASSERT_GT(tab->getNodes().size(), 0u);
    const float withList = screen->getContentSize().height;
    const float listHeight = tab->getList()->getContentSize().height;

    engine::RefPtr<engine::Node> sender(engine::Node::create());
    sender->setTag(2);
    m_view->loadingStart(true);
    server->clearLog();
    tab->clickType(sender.get());
    EXPECT_EQ(tab->getGroup(), 2);
    EXPECT_EQ(m_view->getLoadingLayer(), nullptr);
    EXPECT_NE(tab->getList(), nullptr) << "the list is not rebuilt";
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server->requestLog().empty());

    tab->renderInit();
    EXPECT_EQ(tab->getList(), nullptr);
    EXPECT_EQ(tab->getNodes().size(), 0u);
    EXPECT_EQ(tab->getGroup(), BuildingBuyLayer::kGroup);
    EXPECT_EQ(tab->getContentSize().height, 0.0f);
    EXPECT_EQ(screen->getContentSize().height, withList - listHeight);
}

// The wonder popup's stepper keeps the one level an action asks for; the tab's own request
// sends the token it is given and takes the popup away.
TEST_F(EconomyEntryPointsTest, WonderPopupStepsWithinOneLevelAndTheTabSendsAGivenToken) {
    server->clock().set(1'700'000'000);
    BuildingLayer* screen = openBuildings(R"({"level":12,"coin":100000,"cash":500})");
    ASSERT_NE(screen, nullptr);
    app->tapText("Wonder");
    ASSERT_TRUE(settle());
    WonderBuyLayer* tab = screen->getWonderScreen();
    ASSERT_NE(tab, nullptr);

    WonderBuyPopupLayer* popup =
        WonderBuyPopupLayer::create(0, "1", "101", [](const std::string&) {});
    ASSERT_NE(popup, nullptr);
    m_view->getCanvas()->addChild(popup, MainView::kPopupZOrder);
    for (int direction : {1, 1, -1, -1, -1, 7}) {
        popup->clickQty(direction);
        EXPECT_EQ(popup->getQuantity(), 1) << direction;
    }
    engine::RefPtr<WonderBuyPopupLayer> shown(popup);

    server->clearLog();
    tab->requestWonderBuy(popup, ActionToken::buy("1", "101", popup->getQuantity()));
    EXPECT_EQ(shown->getParent(), nullptr);
    EXPECT_NE(m_view->getLoadingLayer(), nullptr);
    ASSERT_TRUE(settle());
    EXPECT_THAT(lastAction("wonder/buy_sell_proc"),
                ::testing::MatchesRegex("[0-9]+::buy::1::101::1"));
    EXPECT_EQ(serverInfo("coin"), 100000 - 40000);
    EXPECT_EQ(m_view->getLoadingLayer(), nullptr);

    // Without a popup the token goes all the same.
    server->clearLog();
    tab->requestWonderBuy(nullptr, ActionToken::collect(1, 101, 1));
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsTo("wonder/buy_sell_proc").size(), 1u);
}

// An item used from its row: shop/use_item with the row's item; the top bar is redrawn only
// after a result code of 0.
TEST_F(EconomyEntryPointsTest, ShopRowUsesItsItemAndRedrawsTheTopBarOnSuccess) {
    MainView* view = openWithPlayer(R"({"cash":100})", kPageIndexShopItem);
    ShopItemRow* row = nullptr;
    for (auto* found : app->findByType<ShopItemRow>()) {
        if (found->getItemId() == 6) row = found;
    }
    ASSERT_NE(row, nullptr);
    engine::Label* cash = view->getTopUserInfoLayer()->getCashLabel();
    ASSERT_EQ(cash->getString(), "100");

    struct Case {
        const char* answer;
        const char* shownCash;
    };
    const Case cases[] = {
        {R"({"result_code":5,"result_msg":"No"})", "100"},
        {R"({"result_code":0,"result_msg":""})", "90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        answerWith("shop/use_item", c.answer);
        // The player's figures as another answer left them, not drawn yet.
        testsupport::setDocument(GameData::getInstance()->m_userDoc,
                                 R"({"result_code":0,"g_user_info":{"cash":90}})");
        server->clearLog();
        row->doUseItem();
        ASSERT_TRUE(settle());
        const auto used = requestsTo("shop/use_item");
        ASSERT_EQ(used.size(), 1u);
        EXPECT_EQ(used[0].field("item_id"), "6");
        EXPECT_EQ(cash->getString(), c.shownCash);
    }
}

// The bank answer reached from the transfer page: the overlay goes, a refusal shows its result,
// and the top bar shows the coin either way.
TEST_F(EconomyEntryPointsTest, TransferPageTakesABankAnswer) {
    MainView* view = openWithPlayer(R"({"coin":500})", kPageIndexTransfer);
    auto* transfer = dynamic_cast<TransferLayer*>(view->getCurrentScreen());
    ASSERT_NE(transfer, nullptr);
    answerWith("user/bank", R"({"result_code":9003,"result_msg":""})");
    view->loadingStart(true);
    GameData::getInstance()->getBankDo([transfer](bool ok) { transfer->doResponseInput(ok); },
                                       1000);
    ASSERT_TRUE(settle());
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
    EXPECT_FALSE(canvasLayersAt(view, MainView::kPopupZOrder).empty()) << "the coin popup";

    testsupport::setDocument(GameData::getInstance()->m_userDoc,
                             R"({"result_code":0,"g_user_info":{"coin":250}})");
    transfer->doResponseInput(true);
    EXPECT_EQ(view->getTopUserInfoLayer()->getCoinLabel()->getString(), "$ 250");
}

// The page's three coin figures: powers of two of 10000 and 4000, held at the 32-bit ends.
TEST_F(EconomyEntryPointsTest, TransferCoinFiguresFollowTheBankLevel) {
    struct Case {
        int32_t n;
        int32_t limit;
        int32_t upgrade;
    };
    const Case cases[] = {{0, 10000, 4000},
                          {1, 20000, 8000},
                          {3, 80000, 32000},
                          {-1, 5000, 2000},
                          {17, 1310720000, 524288000},
                          {18, INT32_MAX, 1048576000},
                          {40, INT32_MAX, INT32_MAX},
                          {-40, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(TransferLayer::getTransferCoinLimit(c.n), c.limit);
        EXPECT_EQ(TransferLayer::getUpgradeCoin(c.n), c.upgrade);
    }
    testsupport::setDocument(GameData::getInstance()->m_userDoc,
                             R"({"g_resource_info":{"bank_level":2,"bank_coin":15000}})");
    EXPECT_EQ(TransferLayer::getInputableCoin(), 40000 - 15000);
    testsupport::setDocument(GameData::getInstance()->m_userDoc,
                             R"({"g_resource_info":{"bank_level":"3","bank_coin":"90000"}})");
    EXPECT_EQ(TransferLayer::getInputableCoin(), -10000);
    testsupport::setDocument(
        GameData::getInstance()->m_userDoc,
        R"({"g_resource_info":{"bank_level":31,"bank_coin":-9223372036854775807}})");
    EXPECT_EQ(TransferLayer::getInputableCoin(), INT32_MAX);
}

}  // namespace

// The item shop: its rows, prices and counts, and purchases through the rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyTestFixture.h"
#include "economy/ShopItemRow.h"
#include "economy/ShopLayer.h"
#include "engine/Application.h"
#include "engine/MenuItemSprite.h"
#include "popups/ConfirmPopup.h"
#include "popups/LottoResultPopup.h"
#include "scenes/PageIndex.h"
#include "ui/CommonButton.h"

namespace {

using economy::EconomyTest;

// Checks the item shop both as a list and as a place to buy. Some tests replace the shop/main
// answer with rows built by shop(), which must be done before openShop because the page is filled
// when it opens; others use the local server's own catalogue. Purchases go through tapBuy and a
// confirming OK, after which the server's player, the labels on screen and the client's stored
// shop are compared. Row pointers belong to the opened page, so they are looked up again after
// each openShop.
class ShopTest : public EconomyTest {
protected:
    MainView* openShop(const std::string& player = "{}") {
        return openWithPlayer(player, kPageIndexShopItem);
    }
    // Searches the rows now in the scene and gives null when the item is not listed.
    ShopItemRow* rowOf(int itemId) const {
        for (auto* row : app->findByType<ShopItemRow>()) {
            if (row->getItemId() == itemId) return row;
        }
        return nullptr;
    }
    // Keeps the order in which the rows are found, which the order test relies on.
    std::vector<int> rowIds() const {
        std::vector<int> ids;
        for (auto* row : app->findByType<ShopItemRow>()) ids.push_back(row->getItemId());
        return ids;
    }
    static CommonButton* buyButtonOf(ShopItemRow* row) {
        auto buttons = engine::headless::NodeFinder::byType<CommonButton>(row);
        // Null unless the row has exactly one button, so a changed row layout cannot lead to a tap
        // on the wrong one.
        return buttons.size() == 1 ? buttons.front() : nullptr;
    }
    // Taps the row's BUY, scrolled into view.
    void tapBuy(int itemId) {
        ShopItemRow* row = rowOf(itemId);
        ASSERT_NE(row, nullptr);
        CommonButton* buy = buyButtonOf(row);
        ASSERT_NE(buy, nullptr);
        ASSERT_TRUE(scrollToNode(buy->getItem()));
        app->tap(buy->getItem());
        app->step(1.0);
    }
    // Wraps the given rows in a successful answer. The items are bare JSON objects separated by
    // commas, without the brackets.
    static std::string shop(const std::string& items) {
        return R"({"result_code":0,"result_msg":"","shop_data":[)" + items + "]}";
    }
};

TEST_F(ShopTest, AKoreanDeviceListsNoIslandCrownAndKeepsTheOrder) {
    openShop();
    const std::vector<int> everywhere = rowIds();
    ASSERT_EQ(everywhere.size(), 24u);  // the server's catalogue
    // The language is set before the shop is opened again, since the page already open was listed
    // without it.
    engine::Application::instance().setLanguage(engine::Language::Korean);
    openShop();
    std::vector<int> expected = everywhere;
    // Taking 31 out of the first list leaves the others in place, so the comparison below covers
    // the missing row and the order at once.
    std::erase(expected, 31);
    EXPECT_EQ(rowIds(), expected);
}

TEST_F(ShopTest, RowsShowTheirPriceDiscountAndHeldCount) {
    // The four rows cover a price that grows with the held count, a discount, an item already held
    // that cannot be bought twice, and the same kind of item not yet held.
    answerWith("shop/main",
               shop(R"({"item_id":22,"item_name":"Builder","price":100,"price_origin":100,)"
                    R"("discount_rate":0,"item_count":3,"item_flag":1},)"
                    R"({"item_id":30,"item_name":"Box","price":80,"price_origin":100,)"
                    R"("discount_rate":20,"item_count":0,"item_flag":0},)"
                    R"({"item_id":29,"item_name":"Desert","price":300,"price_origin":300,)"
                    R"("discount_rate":0,"item_count":1,"item_flag":1},)"
                    R"({"item_id":28,"item_name":"North","price":300,"price_origin":300,)"
                    R"("discount_rate":0,"item_count":0,"item_flag":1})"));
    openShop();
    struct Row {
        int itemId;
        const char* price;  // null: none shown
        bool buy;
        std::vector<std::string> texts;  // among the row's texts
    };
    // The builder's price doubles with each one held. The box costs 80 after 20% off 100, and its
    // row shows both figures.
    const Row rows[] = {
        {22, "800", true, {"item_hold: 3 / 5"}},  // 100 x 2^3
        {30, "80", true, {"100", "(20% OFF)", "-"}},
        {29, nullptr, false, {"item_hold: 1"}},
        {28, "300", true, {"item_hold: 0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.itemId);
        ShopItemRow* shown = rowOf(row.itemId);
        ASSERT_NE(shown, nullptr);
        // A row that cannot be bought has no price label at all, not an empty one, so the label is
        // read only when a price is expected.
        EXPECT_EQ(shown->getPriceLabel() != nullptr, row.price != nullptr);
        if (row.price) {
            EXPECT_EQ(shown->getPriceLabel()->getString(), row.price);
        }
        EXPECT_EQ(buyButtonOf(shown)->isEnabled(), row.buy);
        for (const std::string& text : row.texts) {
            EXPECT_FALSE(engine::headless::NodeFinder::byText(shown, text).empty()) << text;
        }
    }

    // Every builder held: no price, Buy off.
    answerWith(
        "shop/main",
        shop(R"({"item_id":22,"price":100,"price_origin":100,"item_count":5,"item_flag":1})"));
    openShop();
    // At five of five the doubling would give 100 x 2^5 = 3200, but the limit takes the price away
    // instead. The answer also leaves out the name and the discount, and the row is still built.
    EXPECT_EQ(rowOf(22)->getPriceLabel(), nullptr);
    EXPECT_FALSE(buyButtonOf(rowOf(22))->isEnabled());
    EXPECT_FALSE(engine::headless::NodeFinder::byText(rowOf(22), "item_hold: 5 / 5").empty());
}

TEST_F(ShopTest, ASpyBoughtFromItsRowRaisesTheHeldCountAndTakesTheCash) {
    MainView* view = openShop(R"({"cash":100})");
    auto* screen = dynamic_cast<ShopLayer*>(view->getCurrentScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getCashLabel()->getString(), "100");
    tapBuy(6);
    ASSERT_NE(popupOf<ConfirmPopup>(view), nullptr);
    EXPECT_NE(app->findShownText("item_buy_?"), nullptr);
    // BUY only asks; the purchase is sent by the OK of the confirmation.
    tapAndSettle("OK");

    ASSERT_EQ(requestsTo("shop/buy_item").size(), 1u);
    EXPECT_EQ(requestsTo("shop/buy_item")[0].field("item_id"), "6");
    EXPECT_EQ(serverInfo("cash"), 70);
    // The shop is not opened again, so the row and the cash label must have been updated by the
    // purchase answer. The spy cost 30: 100 - 70.
    EXPECT_EQ(rowOf(6)->getHoldLabel()->getString(), "item_hold: 2");
    EXPECT_EQ(screen->getCashLabel()->getString(), "70");
    EXPECT_NE(app->findShownText("item_buy_success"), nullptr);
    // Starts at -1 so that an item missing from the stored shop fails the check. The stored count
    // has to follow the row, or the two would disagree.
    int stored = -1;
    for (const auto& item : GameData::getInstance()->m_shopDoc["shop_data"].GetArray()) {
        if (getInt(item["item_id"]) == 6) stored = getInt(item["item_count"]);
    }
    EXPECT_EQ(stored, 2);
}

TEST_F(ShopTest, AUnitBoxOpensItsResultAfterTheBoxAnimation) {
    MainView* view = openShop(R"({"cash":100})");
    tapBuy(3);
    tapAndSettle("OK");
    // The cash is taken and shown before the result opens, so the animation delays nothing but the
    // popup.
    EXPECT_EQ(serverInfo("cash"), 70);
    EXPECT_EQ(dynamic_cast<ShopLayer*>(view->getCurrentScreen())->getCashLabel()->getString(),
              "70");
    app->step(2.1);
    // After 2.1 seconds the box is still playing; the result must be there by 2.3.
    EXPECT_EQ(popupOf<LottoResultPopup>(view), nullptr);
    app->step(0.2);
    EXPECT_NE(popupOf<LottoResultPopup>(view), nullptr);
}

TEST_F(ShopTest, TheRadarRowCountsItsTimeDown) {
    openShop(R"({"radar_time":3600})");
    ShopItemRow* radar = rowOf(ShopItemRow::kRadarItemId);
    ASSERT_NE(radar, nullptr);
    ASSERT_NE(radar->getRadarLabel(), nullptr);
    const std::string first = radar->getRadarLabel()->getString();
    app->step(1.0);
    // The text is compared with its earlier value instead of a fixed time, so the check does not
    // depend on the exact second.
    EXPECT_NE(radar->getRadarLabel()->getString(), first);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(radar->getRadarLabel()->getString().rfind("remain_time ", 0), 0u);

    openShop(R"({"radar_time":0})");
    radar = rowOf(ShopItemRow::kRadarItemId);
    ASSERT_NE(radar, nullptr);
    EXPECT_EQ(radar->getRadarLabel(), nullptr);
    app->step(2.0);
    // With no time left there is no label, and the row's ticking must not create one later.
    EXPECT_EQ(radar->getRadarLabel(), nullptr);
}

}  // namespace

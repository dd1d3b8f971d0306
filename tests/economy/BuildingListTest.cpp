// The buildings tab: which buildings the list shows, their prices and buttons, and the answers of
// a purchase or sale.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyTestFixture.h"
#include "economy/BuildingBuyLayer.h"
#include "economy/BuildingBuyPopupLayer.h"
#include "economy/BuildingLayer.h"
#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "popups/FailurePopup.h"
#include "scenes/PageIndex.h"
#include "ui/CommonButton.h"
#include "ui/QuantityStepper.h"

namespace {

using economy::EconomyTest;

// One building of group 1 of a building/main answer.
std::string building(int id, int count, int minLevel, long long coin, long long refund = 5) {
    // The id serves both as the member's key and as its building_id. The result is one member
    // without braces around it, so callers join several with commas and pass them to buildingList.
    const std::string number = std::to_string(id);
    return "\"" + number + "\":{\"building_id\":" + number +
           ",\"building_type\":1,\"building_name\":\"B" + number +
           "\",\"building_count\":" + std::to_string(count) +
           ",\"min_level\":" + std::to_string(minLevel) + ",\"coin\":" + std::to_string(coin) +
           ",\"resold_coin\":" + std::to_string(refund) + ",\"plus_point\":10}";
}

std::string buildingList(const std::string& members) {
    return R"({"result_code":0,"result_msg":"","building_list":{"1":{)" + members + "}}}";
}

class BuildingListTest : public EconomyTest {
protected:
    // Gives null when the current screen is not the buildings tab, so tests assert on the result
    // before they use it.
    BuildingBuyLayer* buildingScreen(MainView* view) const {
        auto* screen = dynamic_cast<BuildingLayer*>(view->getCurrentScreen());
        return screen ? screen->getBuildingScreen() : nullptr;
    }
    // Finds a row's button by its name, such as btn_buy_3; null means that the list registered no
    // such button.
    CommonButton* button(BuildingBuyLayer* list, const std::string& name) const {
        return list->getNodes().find<CommonButton>(name);
    }
    // The marker tells a label that does not exist from one whose text is empty.
    std::string label(BuildingBuyLayer* list, const std::string& name) const {
        auto* found = list->getNodes().find<engine::Label>(name);
        return found ? found->getString() : "(none)";
    }
};

TEST_F(BuildingListTest, ShowsWhatTheLevelOpensAndAnnouncesOnlyTheNextBuildingToUnlock) {
    // The pattern is needed to see the level in the shown text; without an entry the key itself is
    // shown, as the next test expects.
    useLanguageTable({{"open_building_limit_level", "Opens at level %d"}});
    // At level 10: open, first locked and unowned, later locked and unowned, owned but locked,
    // open without a price.
    answerWith("building/main", buildingList(building(1, 3, 1, 15) + "," + building(2, 0, 20, 100) +
                                             "," + building(3, 0, 30, 100) + "," +
                                             building(4, 2, 25, 100) + "," + building(5, 1, 1, 0)));
    MainView* view = openWithPlayer(R"({"level":10})", kPageIndexBuilding);
    BuildingBuyLayer* list = buildingScreen(view);
    ASSERT_NE(list, nullptr);

    struct Row {
        int id;
        bool drawn;
        bool buy;
        bool sell;
        const char* price;
    };
    // Each building held adds a tenth of the base coin to the price, so building 4 with two held
    // costs 100 x 1.2 = 120. It can be sold because it is owned, but not bought, since its level
    // 25 is above the player's 10.
    const Row rows[] = {
        {1, true, true, true, "$ 20"},  // 15 x 1.3 = 19.5, rounded
        {2, false, false, false, "(none)"},
        {3, false, false, false, "(none)"},
        {4, true, false, true, "$ 120"},
        {5, true, true, true, "(none)"},  // no price label: "Not available" instead
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const std::string id = std::to_string(row.id);
        CommonButton* buy = button(list, "btn_buy_" + id);
        CommonButton* sell = button(list, "btn_sell_" + id);
        ASSERT_EQ(buy != nullptr, row.drawn);
        ASSERT_EQ(sell != nullptr, row.drawn);
        // Rows that are not drawn have null buttons, so the checks below must not be reached for
        // them.
        if (!row.drawn) continue;
        EXPECT_EQ(buy->isEnabled(), row.buy);
        EXPECT_EQ(sell->isEnabled(), row.sell);
        EXPECT_EQ(label(list, "building_coin_" + id), row.price);
    }
    EXPECT_EQ(engine::headless::NodeFinder::byText(list, "Not available").size(), 1u);
    EXPECT_EQ(engine::headless::NodeFinder::byText(list, "Opens at level 20").size(), 1u);
    EXPECT_TRUE(engine::headless::NodeFinder::byText(list, "Opens at level 30").empty());
    EXPECT_NE(app->findShownText("Income: $120"), nullptr);  // the new player's two markets
}

TEST_F(BuildingListTest, AListOfLockedBuildingsShowsOnlyTheFirstOfThemGreyed) {
    answerWith("building/main",
               buildingList(building(7, 0, 20, 100) + "," + building(8, 0, 30, 100)));
    MainView* view = openWithPlayer(R"({"level":10})", kPageIndexBuilding);
    BuildingBuyLayer* list = buildingScreen(view);
    ASSERT_NE(list, nullptr);
    // The greyed row for the next building registers no named nodes, so it has to be found by its
    // text and picture.
    EXPECT_EQ(list->getNodes().size(), 0u);
    EXPECT_EQ(engine::headless::NodeFinder::byText(list, "open_building_limit_level").size(), 1u);
    // Stays false if the picture is never found, so a missing picture fails the test just as an
    // ungreyed one does.
    bool greyPicture = false;
    for (auto* sprite : engine::headless::NodeFinder::byType<engine::Sprite>(list)) {
        if (sprite->getFile() == "image/building/building_7.png") {
            greyPicture = sprite->getColor() == engine::Color3B(100, 100, 100);
        }
        EXPECT_NE(sprite->getFile(), "image/building/building_8.png");
    }
    EXPECT_TRUE(greyPicture);
}

TEST(QuantityStepperTest, WalksItsStepsUpToTheMaximumAndRoundAgain) {
    struct Case {
        const char* what;
        int maximum;
        std::vector<int> presses;  // 1 plus, -1 minus
        std::vector<int> quantities;
    };
    const std::vector<int> plus16(16, 1);
    // The steps run by ones to 5, by tens to 50, by hundreds to 500 and then to 1000, cut off at
    // the maximum, which is itself the last step. With a maximum of 7 the walk goes from 5 to 7
    // and then back to 1, and minus at 1 jumps to the maximum. A maximum of 0 stays at 0 in both
    // directions.
    const Case cases[] = {
        {"buying, plus",
         1000,
         plus16,
         {2, 3, 4, 5, 10, 20, 30, 40, 50, 100, 200, 300, 400, 500, 1000, 1}},
        {"buying, minus at the first step", 1000, {-1, -1, 1}, {1000, 500, 1000}},
        {"selling 7", 7, {1, 1, 1, 1, 1, 1, -1}, {2, 3, 4, 5, 7, 1, 7}},
        {"selling 1500", 1500, {-1, -1, 1, 1}, {1500, 1000, 1500, 1}},
        {"selling the last", 1, {1, -1}, {1, 1}},
        {"nothing left to sell", 0, {1, -1}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuantityStepper stepper(c.maximum);
        std::vector<int> shown;
        for (int press : c.presses) shown.push_back(stepper.step(press));
        EXPECT_EQ(shown, c.quantities);
    }
}

// The popup opened from a row: its opening total, then the total after the stepper's presses.
TEST_F(BuildingListTest, PopupTotalsFollowTheStepperWithoutWrappingPastThirtyTwoBits) {
    struct Case {
        const char* what;
        std::string record;
        const char* button;
        std::vector<int> presses;
        const char* opening;
        const char* total;
    };
    // Prices form a series. Buying at coin 100 with 2 held starts at 120, and three cost 120 + 130
    // + 140 = 390. A sale counts the buildings left after it, so refund 50 with 4 held starts at
    // 50 x 1.3 = 65. In the coin 15 case plus and minus lead back to a quantity of 1, yet 19.5
    // shows as 20 on opening and as 19 after the stepper.
    const Case cases[] = {
        {"buy, coin 100, 2 held", building(1, 2, 1, 100), "BUY", {1, 1}, "$ 120", "$ 390"},
        {"sell, refund 50, 4 held", building(1, 4, 1, 100, 50), "SELL", {1, 1, 1}, "$ 65", "$ 229"},
        {"buy, coin 15, 3 held: rounded, then truncated",
         building(1, 3, 1, 15),
         "BUY",
         {1, -1},
         "$ 20",
         "$ 19"},
        {"sell 20,000 towers",
         building(6, 20000, 1, 220000, 110000),
         "SELL",
         {-1},
         "$ 220,099,000",
         "$ 2,202,090,000,000"},
        {"buy beyond 64 bits",
         building(1, 3, 1, 4000000000000000000LL),
         "BUY",
         {1},
         "$ 5,200,000,000,000,000,000",
         "Not available"},
    };
    // The large cases test the width of the total. Minus at 1 selects all 20,000 towers, and
    // 110,000 x 20,000 x 1000.95 is far past 32 bits. In the last case one building at 4e18 x 1.3
    // = 5.2e18 still fits into 64 bits, but the second adds 5.6e18 and takes the sum over the
    // signed limit of about 9.22e18, so no figure is shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answerWith("building/main", buildingList(c.record));
        MainView* view = openWithPlayer(R"({"level":10})", kPageIndexBuilding);
        ASSERT_TRUE(scrollToText(c.button));
        app->tapText(c.button);
        app->step(1.0);
        auto* popup = popupOf<BuildingBuyPopupLayer>(view);
        ASSERT_NE(popup, nullptr);
        // Read before any press, because the opening total and the total after a press can differ
        // for the same quantity.
        EXPECT_EQ(popup->getTotalLabel()->getString(), c.opening);
        for (int press : c.presses) {
            tapImage(press == 1 ? "image/mission/tap_right.png" : "image/mission/tap_left.png");
        }
        EXPECT_EQ(popup->getTotalLabel()->getString(), c.total);
        EXPECT_EQ(popup->getQuantityLabel()->getString(),
                  "X" + std::to_string(popup->getQuantity()));
        app->tapText("CLOSE");
        EXPECT_EQ(popupOf<BuildingBuyPopupLayer>(view), nullptr);
        // Opening the popup, stepping and closing it send nothing; a purchase or sale is sent only
        // from the popup's own button.
        EXPECT_TRUE(requestsTo("building/buy_sell_proc").empty());
    }
}

// Buys 10 of the refinery (type 1, id 3) through the row's BUY and the popup's stepper.
TEST_F(BuildingListTest, TenBoughtThroughThePopupChargeTheSeriesAndReopenItInTheAnswersMode) {
    MainView* view = openWithPlayer(R"({"level":12,"coin":1000000})", kPageIndexBuilding);
    BuildingBuyLayer* list = buildingScreen(view);
    ASSERT_NE(list, nullptr);
    CommonButton* buy = button(list, "btn_buy_3");
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(scrollToNode(buy->getItem()));
    app->tap(buy->getItem());
    app->step(1.0);
    // Five presses walk through 2, 3, 4 and 5 to 10.
    for (int i = 0; i < 5; ++i) tapImage("image/mission/tap_right.png");
    ASSERT_NE(app->findShownText("X10"), nullptr);
    tapAndSettle("BUY");

    // The action text ends with the mode, the building type, the building id and the quantity, in
    // that order.
    EXPECT_THAT(lastAction("building/buy_sell_proc"),
                ::testing::MatchesRegex("[0-9]+::buy::1::3::10"));
    // 15,000 x 10 x (1 + 0.1 x 4.5): each of the ten a tenth dearer than the one before.
    EXPECT_EQ(serverInfo("coin"), 1000000 - 217500);
    // The player's coin is checked in the server's record and again in the client's copy, which
    // must have taken over the answer.
    EXPECT_EQ(testsupport::userInt("coin"), 1000000 - 217500);
    EXPECT_EQ(label(list, "building_count_3"), "10");
    // The row now shows the price of the eleventh: 15,000 x (1 + 0.1 x 10).
    EXPECT_EQ(label(list, "building_coin_3"), "$ 30,000");
    // Two markets and ten refineries.
    EXPECT_EQ(serverInfo("income"), 2 * 60 + 10 * 320);
    EXPECT_FALSE(engine::headless::NodeFinder::byText(list, "Income: $3,320").empty());
    EXPECT_FALSE(engine::headless::NodeFinder::byText(list, "$ 3,320").empty());
    // The popup is looked up again after the answer, since the one on screen now is a new one that
    // shows the count from that answer.
    auto* reopened = popupOf<BuildingBuyPopupLayer>(view);
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(engine::headless::NodeFinder::byText(reopened, "buy_title").empty());
    EXPECT_FALSE(engine::headless::NodeFinder::byText(reopened, "Hold : 10").empty());

    // Selling them all reopens the popup as a sale, with nothing left to sell.
    app->tapText("CLOSE");
    app->tap(button(list, "btn_sell_3")->getItem());
    app->step(1.0);
    // One press of minus at quantity 1 jumps to the maximum, which in a sale is the number held,
    // here 10.
    tapImage("image/mission/tap_left.png");
    ASSERT_NE(app->findShownText("X10"), nullptr);
    tapAndSettle("SELL");
    EXPECT_THAT(lastAction("building/buy_sell_proc"),
                ::testing::MatchesRegex("[0-9]+::sell::1::3::10"));
    EXPECT_EQ(label(list, "building_count_3"), "0");
    EXPECT_FALSE(button(list, "btn_sell_3")->isEnabled());
    reopened = popupOf<BuildingBuyPopupLayer>(view);
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(engine::headless::NodeFinder::byText(reopened, "sell_title").empty());
    EXPECT_EQ(reopened->getMaximum(), 0);
}

TEST_F(BuildingListTest, RefusedAndUnreadableAnswersChangeNothing) {
    struct Case {
        const char* what;
        const char* answer;  // null: the server's own answer (a shortage of coin)
        const char* shown;
        bool coinShortage;
    };
    // The answers range from a proper refusal to text that is no JSON and to success answers whose
    // building_info is absent or holds a number in place of a record. The last three must end in
    // the same network error.
    const Case cases[] = {
        {"short of coin", nullptr, nullptr, true},
        {"refused", R"({"result_code":-7,"result_msg":"Closed for the night"})",
         "Closed for the night", false},
        {"garbage", "garbage", "Network Error", false},
        {"success without building_info", R"({"result_code":0,"g_user_info":{"coin":1}})",
         "Network Error", false},
        {"building_info not an array of a record", R"({"result_code":0,"building_info":[7]})",
         "Network Error", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case needs the server's own answer, and a canned answer set for one case must
        // not carry over into the next.
        server->clearOverrides();
        if (c.answer) answerWith("building/buy_sell_proc", c.answer);
        MainView* view = openWithPlayer(R"({"level":12,"coin":100})", kPageIndexBuilding);
        BuildingBuyLayer* list = buildingScreen(view);
        ASSERT_NE(list, nullptr);
        app->tap(button(list, "btn_buy_1")->getItem());
        app->step(1.0);
        tapAndSettle("BUY");
        ASSERT_EQ(requestsTo("building/buy_sell_proc").size(), 1u);
        app->step(1.0);
        if (c.shown) {
            EXPECT_NE(app->findShownText(c.shown), nullptr);
            app->tapText("OK");
        }
        // A shortage of coin opens its own popup, while the other cases show a plain alert, closed
        // above with OK.
        EXPECT_EQ(popupOf<FailurePopup>(view) != nullptr, c.coinShortage);
        EXPECT_EQ(popupOf<BuildingBuyPopupLayer>(view), nullptr);
        EXPECT_EQ(label(list, "building_count_1"), "2");
        // The success answer without building_info carries a coin of 1, so finding 100 here shows
        // that no part of an answer is taken over unless its building record can be read.
        EXPECT_EQ(testsupport::userInt("coin"), 100);
        // The loading layer has to go away after a bad answer too, or it would stay over the
        // screen.
        EXPECT_EQ(view->getLoadingLayer(), nullptr);
    }
}

}  // namespace

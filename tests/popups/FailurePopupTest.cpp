// The shortage dialogs the shared result codes open: what each shows, and what its OK buys on
// the local game server.

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "popups/FailurePopup.h"
#include "tests/scenes/DialogTestFixture.h"
#include "ui/CommonButton.h"

namespace {

using engine::headless::NodeFinder;

std::vector<std::string> textsOf(const engine::Node* popup) {
    std::vector<std::string> texts;
    for (auto* label : NodeFinder::byType<engine::Label>(popup))
        texts.push_back(label->getString());
    return texts;
}

bool has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

struct ShortageCase {
    int code;
    int kind;
    std::vector<std::string> shown;
    // The server's figure the purchase changes, and its value afterwards; null: OK is refused
    // or there is no OK.
    const char* figure;
    long long after;
    long long cashAfter;
};

using FailurePopupTest = dialogs::DialogTest;

TEST_F(FailurePopupTest, ShortageCodesShowTheirOfferAndOkBuysTheKind) {
    // A player short of everything, with 1000 cash and a coin refill of 1,234,567.
    const std::string player =
        R"({"cash":1000,"coin":5,"refill_coin":1234567,"energy":1,"stamina":0,"health":2})";
    const ShortageCase cases[] = {
        {9003,
         9,
         {"failure_gold_title", "failure_gold_desc", "$ 1,234,567", "Recharge", "100"},
         "coin",
         5 + 1234567,
         900},
        {9000,
         10,
         {"failure", "failure_mission_energy_desc", "Energy Drink", "12"},
         "energy",
         -1,
         988},
        {9001,
         12,
         {"failure_health_title", "failure_health_desc", "go_hospital", "Move", "First Aid Kit",
          "8"},
         "health",
         -1,
         992},
        {9002, 11, {"failure", "failure_stamina_desc", "Ammo Crate", "12"}, "stamina", -1, 988},
        {9006,
         21,
         {"failure_battle_point_title", "failure_battle_point_desc", "PointRecharge", "100"},
         "cash",
         900,
         900},
        // The player takes part in no clan war: the server refuses the refill and keeps the cash.
        {9008, 30, {"PointRecharge", "100"}, nullptr, 0, 1000},
        {9004, 100, {"failure_cash_title", "failure_cash_desc"}, nullptr, 0, 1000},
        // No such shop item: no name and no price, and the server refuses the purchase.
        {9010, 9010, {"failure", "Cost: "}, nullptr, 0, 1000},
    };
    for (const ShortageCase& c : cases) {
        SCOPED_TRACE(c.code);
        MainView* view = openWithPlayer(player);
        // In the server's running team battle, whose points item 21 refills.
        GameData::getInstance()->getTeamBattleView([](const std::string&) {}, 702);
        ASSERT_TRUE(settle());
        server->clearLog();
        const auto maximum = serverInfo((std::string("max_") + (c.figure ? c.figure : "")).c_str());
        view->renderCommonResult(c.code, "ignored");
        app->step(1.0);
        auto popups = NodeFinder::byType<FailurePopup>(view->getCanvas());
        ASSERT_EQ(popups.size(), 1u);
        FailurePopup* popup = popups[0];
        EXPECT_EQ(popup->getKind(), c.kind);
        const auto texts = textsOf(popup);
        for (const auto& text : c.shown) EXPECT_TRUE(has(texts, text)) << text;
        EXPECT_FALSE(has(texts, "ignored"));
        EXPECT_EQ(popup->getHospitalButton() != nullptr, c.kind == 12);
        if (c.kind == 100) {
            EXPECT_EQ(popup->getRechargeButton(), nullptr) << "title, text and CLOSE only";
            app->tapText("CLOSE");
            continue;
        }
        ASSERT_NE(popup->getRechargeButton(), nullptr);
        app->tap(popup->getRechargeButton()->getItem());
        ASSERT_TRUE(settle());
        app->step(1.0);
        const auto bought = requestsTo("shop/buy_item");
        ASSERT_EQ(bought.size(), 1u);
        EXPECT_EQ(bought[0].field("item_id"), std::to_string(c.kind));
        EXPECT_EQ(serverInfo("cash"), c.cashAfter);
        if (c.figure) {
            EXPECT_EQ(serverInfo(c.figure), c.after < 0 ? *maximum : c.after) << c.figure;
            EXPECT_TRUE(app->findShownText("item_buy_success"));
        } else {
            EXPECT_TRUE(app->findShownText("failed_title")) << "the refusal is shown";
        }
    }
}

// The health dialog's Move closes it and opens the hospital, buying nothing.
TEST_F(FailurePopupTest, MoveClosesTheHealthDialogAndOpensTheHospital) {
    MainView* view = openWithPlayer(R"({"cash":1000,"health":2})");
    view->renderCommonResult(9001, "");
    app->step(1.0);
    ASSERT_EQ(NodeFinder::byType<FailurePopup>(view->getCanvas()).size(), 1u);
    app->tapText("Move");
    ASSERT_TRUE(settle());
    app->step(1.0);
    EXPECT_TRUE(NodeFinder::byType<FailurePopup>(view->getCanvas()).empty());
    EXPECT_EQ(view->getPageIndex(), kPageIndexHospital);
    EXPECT_TRUE(requestsTo("shop/buy_item").empty());
    EXPECT_EQ(serverInfo("cash"), 1000);
}

}  // namespace

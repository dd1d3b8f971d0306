// The completions of purchases made from the main scene's dialogs.

#include <gtest/gtest.h>

#include <string>

#include "DialogTestFixture.h"
#include "engine/Label.h"
#include "engine/WeakRef.h"
#include "popups/FailurePopup.h"
#include "popups/LottoResultPopup.h"
#include "scenes/GameStart.h"
#include "ui/CommonButton.h"

namespace {

using dialogs::DialogTest;

// An event record with 3 of 10 battle points.
constexpr const char* kEventRecord = R"({"battle_point":3,"max_battle_point":10})";

// Buys shop items the way a player does and checks what the completion leaves behind: the cash,
// the dialog shown, the event records and the page. A test opens the main view with a player, may
// pin the answer of shop/buy_item with an override, then taps OK in a shortage popup or calls the
// store's purchase request directly. The override has to be in place before the tap, because the
// request leaves at once. After settle() has let the answer arrive, the tests read the shared
// GameData documents and the nodes on the view's canvas.
class PurchaseTest : public DialogTest {
protected:
    // Searches the view's canvas, where the dialogs are placed, so an empty result means that no
    // dialog of type T is open.
    template <class T>
    std::vector<T*> onCanvas(MainView* view) const {
        return engine::headless::NodeFinder::byType<T>(view->getCanvas());
    }

    // The recharge offer of the team battle's shortage popup, bought with its OK button.
    void buyFromShortagePopup(MainView* view, int kind) {
        // The kind decides which offer the popup makes. For the event refills it is also the item
        // number, so callers may pass 21, 30 or 32 directly.
        view->showFailure(kind);
        app->step(1.0);
        app->tapText("OK");
        // A failed assertion leaves only this helper, not the calling test, which goes on with its
        // own checks.
        ASSERT_TRUE(settle());
        app->step(1.0);
    }

    // The player takes part in the server's running team battle, whose points item 21 refills.
    void joinTeamBattle() {
        // The callback is empty because the test needs only the effect of the request on the
        // server and the store, not a screen built from it.
        GameData::getInstance()->getTeamBattleView([](const std::string&) {}, 702);
        ASSERT_TRUE(settle());
    }

    // Reads the points of one event record in a store document. A record without battle_point
    // gives -1, which keeps "missing" apart from a real count of 0.
    static int battlePoints(rapidjson::Document& document, const char* record) {
        return getInt(GameData::getSubDictionary_json(
            GameData::getSubDictionary_json(document, record), "battle_point"));
    }
};

// Runs against the server's own purchase rules, without an override, which is why the player has
// to join the team battle first.
TEST_F(PurchaseTest, RechargeOfferBuysTheShortItem) {
    MainView* view = openWithPlayer();
    joinTeamBattle();
    // Drops the requests made while opening and joining, so that the log holds only what the popup
    // causes.
    server->clearLog();
    auto* popup =
        dynamic_cast<FailurePopup*>(view->showFailure(FailurePopup::kKindTeamBattlePoint));
    ASSERT_NE(popup, nullptr);
    app->step(1.0);
    EXPECT_NE(app->findShownText("PointRecharge"), nullptr);
    EXPECT_NE(app->findShownText("100"), nullptr);
    // The popup deletes itself on the tap, so a raw pointer could not be checked afterwards; the
    // weak reference turns null instead. Popup gone and loading layer up are checked before
    // settle(), while the answer is still outstanding.
    engine::WeakRef<FailurePopup> shown(popup);
    app->tapText("OK");
    EXPECT_EQ(shown.get(), nullptr);
    EXPECT_NE(view->getLoadingLayer(), nullptr);
    ASSERT_TRUE(settle());
    app->step(1.0);
    const auto sent = requestsTo("shop/buy_item");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("item_id"), "21");
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
    // The player starts with 100 cash and the offer costs 100, so nothing is left.
    EXPECT_EQ(mainscene::userInt("cash"), 0);
    EXPECT_NE(app->findShownText("Team Battle Refill"), nullptr);  // the message's title
    EXPECT_NE(app->findShownText("item_buy_success"), nullptr);
}

// This shortage is not solved by a purchase: its button reads "Move" and changes the page, and the
// popup has to be gone once the hospital is shown.
TEST_F(PurchaseTest, HealthShortageLeadsToTheHospital) {
    MainView* view = openWithPlayer();
    view->showFailure(FailurePopup::kKindHealth);
    app->step(1.0);
    EXPECT_NE(app->findShownText("failure_health_title"), nullptr);
    app->tapText("Move");
    settle();
    EXPECT_TRUE(onCanvas<FailurePopup>(view).empty());
    EXPECT_EQ(mainscene::MainSceneTest::screenCaption(view), "HospitalLayer()");
}

// One row for each way a purchase can end. The checks after the purchase test every dialog in
// every row, so a row fails both when its own dialog is missing and when another one appears as
// well.
TEST_F(PurchaseTest, AnswersTable) {
    enum class Shows { kNothing, kCashPopup, kAlert, kLottery, kMessage };
    struct AnswerCase {
        const char* name;
        gameserver::RouteOverride answer;
        Shows shows;
        const char* text;  // the alert's message or the message's title
        int cash;          // g_user_info.cash afterwards
    };
    // The shared start of the successful answers. It ends after a comma with the outer object
    // still open; each row adds its shop_data and the closing brace.
    const std::string ok = R"({"result_code":0,"result_msg":"","g_user_info":{"cash":61},)";
    const AnswerCase cases[] = {
        {"no answer", gameserver::RouteOverride::dropConnection(), Shows::kNothing, nullptr, 100},
        {"not enough cash",
         gameserver::RouteOverride::cannedText(
             R"({"result_code":9004,"result_msg":"","g_user_info":{"cash":3,"coin":12}})"),
         Shows::kCashPopup, nullptr, 3},
        {"refused",
         gameserver::RouteOverride::cannedText(R"({"result_code":-7,"result_msg":"Sold out"})"),
         Shows::kAlert, "Sold out", 100},
        {"unit box",
         gameserver::RouteOverride::cannedText(
             ok + R"("shop_data":{"item_id":3,"item_name":"Box","is_unit":true,)"
                  R"("lotto_unit":{"unit_id":101,"unit_type":1,"grade":7,"plus":0,)"
                  R"("unit_name":"Scout","attack":5,"defense":4}}})"),
         Shows::kLottery, nullptr, 61},
        {"refill",
         gameserver::RouteOverride::cannedText(
             ok + R"("shop_data":{"item_id":21,"item_name":"Team Battle Refill"}})"),
         Shows::kMessage, "Team Battle Refill", 61},
        {"other item",
         gameserver::RouteOverride::cannedText(
             ok + R"("shop_data":{"item_id":9,"item_name":"Coin Crate","is_unit":false}})"),
         Shows::kMessage, "Coin Crate", 61},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row opens the view anew with a fresh player. The "refused" row relies on it: it
        // expects 100 cash although the row before it ended with 3.
        MainView* view = openWithPlayer();
        server->setOverride("shop/buy_item", c.answer);
        buyFromShortagePopup(view, FailurePopup::kKindTeamBattlePoint);

        EXPECT_EQ(view->getLoadingLayer(), nullptr);
        EXPECT_EQ(mainscene::userInt("cash"), c.cash);
        const auto failures = onCanvas<FailurePopup>(view);
        // The popup the purchase was made from has closed by now, so a FailurePopup found here can
        // only be the one the answer opened.
        EXPECT_EQ(failures.size(), c.shows == Shows::kCashPopup ? 1u : 0u);
        if (c.shows == Shows::kCashPopup) {
            EXPECT_EQ(failures[0]->getKind(), FailurePopup::kKindCash);
            // A shortage answer carries figures too. They are merged although nothing was bought:
            // coin becomes 12 and cash 3.
            EXPECT_EQ(mainscene::userInt("coin"), 12);
        }
        EXPECT_EQ(app->findShownText("failed_title") != nullptr, c.shows == Shows::kAlert);
        EXPECT_EQ(onCanvas<LottoResultPopup>(view).size(), c.shows == Shows::kLottery ? 1u : 0u);
        EXPECT_EQ(app->findShownText("item_buy_success") != nullptr, c.shows == Shows::kMessage);
        // A dropped connection brings no purchase dialog, only the network error, and the cash
        // stays at 100.
        EXPECT_EQ(app->findShownText("Network Error") != nullptr, c.shows == Shows::kNothing);
        if (c.text) {
            EXPECT_NE(app->findShownText(c.text), nullptr);
        }
        server->clearOverrides();
    }
}

// Each refill item belongs to one event record. Buying it raises battle_point to max_battle_point,
// here from 3 to 10, but only in a document whose record already has the field.
TEST_F(PurchaseTest, RefillFillsTheEventRecordWhereItIs) {
    struct RefillCase {
        int itemId;
        const char* record;
    };
    for (const RefillCase& c :
         {RefillCase{21, "user_team_battle_info"}, RefillCase{30, "user_clan_war_info"},
          RefillCase{32, "user_tarvok_info"}}) {
        SCOPED_TRACE(c.record);
        MainView* view = openWithPlayer(R"({"cash":1000})");
        // The purchase as the server answers one of a player in the running event.
        server->setOverride("shop/buy_item",
                            gameserver::RouteOverride::cannedText(
                                R"({"result_code":0,"result_msg":"","g_user_info":{"cash":900},)"
                                R"("shop_data":{"item_id":)" +
                                std::to_string(c.itemId) + "}}"));
        GameData* store = GameData::getInstance();
        // Gives for item 21 {"user_team_battle_info":{"battle_point":3,"max_battle_point":10}}.
        // The answer above carries no points, so the 10 expected below must be worked out from
        // this record.
        mainscene::setDocument(store->m_commonDoc,
                               std::string(R"({")") + c.record + R"(":)" + kEventRecord + "}");
        // The battle document holds the record without battle_point, and another event's.
        mainscene::setDocument(store->m_battleProcDoc,
                               std::string(R"({")") + c.record + R"(":{"max_battle_point":10},)" +
                                   R"("user_other_info":{"battle_point":1,"max_battle_point":5}})");
        buyFromShortagePopup(view, c.itemId);

        EXPECT_EQ(battlePoints(store->m_commonDoc, c.record), 10);
        EXPECT_EQ(battlePoints(store->m_battleProcDoc, c.record), -1);  // still missing
        // Another event's record in the same document keeps its 1 of 5, so the refill goes by the
        // record's name and does not touch whatever has points.
        EXPECT_EQ(battlePoints(store->m_battleProcDoc, "user_other_info"), 1);
    }
}

// The popup asks for item 21 but the answer names item 17. The completion follows the item in the
// answer, which here leads out of the main scene instead of to the success message.
TEST_F(PurchaseTest, AccountResetStartsOverAtTheServerCheck) {
    MainView* view = openWithPlayer();
    server->setOverride("shop/buy_item", gameserver::RouteOverride::cannedText(
                                             R"({"result_code":0,"result_msg":"","g_user_info":{},)"
                                             R"("shop_data":{"item_id":17,"item_name":"Reset"}})"));
    buyFromShortagePopup(view, 21);
    EXPECT_EQ(app->findShownText("item_buy_success"), nullptr);
    app->step(1.0);  // the fade
    ASSERT_TRUE(settle());
    EXPECT_NE(dynamic_cast<GameStart*>(Common::runningRoot()), nullptr);
    EXPECT_FALSE(requestsTo("server_check.php").empty());
}

TEST_F(PurchaseTest, BuilderUpdatesEveryEntryAndReopensTheWonders) {
    MainView* view = openWithPlayer("{}", kPageIndexWonder);
    GameData* store = GameData::getInstance();
    // A second entry for the builder.
    rapidjson::Value copy;
    // The copy is only added after the loop, since PushBack may move the array's storage while it
    // is being walked. CopyFrom is needed because a rapidjson value cannot be copied by
    // assignment, and it uses the document's own allocator so that the copy lives as long as the
    // document.
    for (const auto& item : store->m_shopDoc["shop_data"].GetArray()) {
        if (getInt(item["item_id"]) == 22) copy.CopyFrom(item, store->m_shopDoc.GetAllocator());
    }
    store->m_shopDoc["shop_data"].PushBack(copy, store->m_shopDoc.GetAllocator());
    // The caption is the same before and after a rebuild, so only the end of the old screen node
    // can prove that the page was built again.
    engine::WeakRef<engine::Node> wonderScreen(view->getCurrentScreen());
    app->stepFrames(1);

    store->getDoBuyItemProcInfo([view](bool ok) { view->doResponseBuyBuilderItem(ok); }, 22);
    ASSERT_TRUE(settle());
    int entries = 0;
    for (const auto& item : store->m_shopDoc["shop_data"].GetArray()) {
        // Both entries must show the new count; an update that stopped at the first match would
        // leave the copy behind.
        if (getInt(item["item_id"]) != 22) continue;
        ++entries;
        EXPECT_EQ(getInt(item["item_count"]), 2);
    }
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(mainscene::userInt("cash"), 50);  // the second builder costs twice the price
    // The wonder tab built again, although it is the page shown.
    app->stepFrames(1);
    EXPECT_EQ(wonderScreen.get(), nullptr);
    EXPECT_EQ(mainscene::MainSceneTest::screenCaption(view), "BuildingLayer(48)");
}

// The request is for item 22 but the answer names item 9. The cash of 42 is still taken over,
// while the bank page stays open instead of giving way to the wonders.
TEST_F(PurchaseTest, BuilderAnswerForAnotherItemOnlyMergesTheFigures) {
    MainView* view = openWithPlayer();
    server->setOverride("shop/buy_item",
                        gameserver::RouteOverride::cannedText(
                            R"({"result_code":0,"result_msg":"","g_user_info":{"cash":42},)"
                            R"("shop_data":{"item_id":9,"item_count":1}})"));
    GameData::getInstance()->getDoBuyItemProcInfo(
        [view](bool ok) { view->doResponseBuyBuilderItem(ok); }, 22);
    ASSERT_TRUE(settle());
    EXPECT_EQ(mainscene::userInt("cash"), 42);
    EXPECT_EQ(mainscene::MainSceneTest::screenCaption(view), "BankLayer(26)");
}

}  // namespace

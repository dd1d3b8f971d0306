// The spy popup, the scouting report and the spy item's purchase, against the server's rules
// (and canned reports where a test needs exact strengths).

#include <gtest/gtest.h>

#include <string>

#include "DialogTestFixture.h"
#include "engine/WeakRef.h"
#include "popups/FailurePopup.h"
#include "popups/ScoutResultPopup.h"
#include "popups/SpyPopup.h"
#include "scenes/TopUserInfoLayer.h"
#include "ui/CommonButton.h"

namespace {

using dialogs::DialogTest;

// Follows a spy from the popup to the report and on to a battle, and covers buying another spy.
// The fixture creates a second player as the target, and the tests reach it through m_targetId.
// The view remembers the target when the spy popup opens, and the spy count lives in the shop
// document as the item_count of item 6, which the popup reads as it opens. Most tests use the
// server's own rules; canned answers replace them where a test needs exact strengths or a refusal.
constexpr const char* kTargetDevice = "scout target device";

// Spy popup (z 1000): cover > box > title bar, description, item picture, "Spy\nX <count>",
// spy_atk, spy_def, strip (buy_spy, cost line, OK), CLOSE.
class ScoutTest : public DialogTest {
protected:
    // The base class has to run first, since it provides the server on which the target is
    // created. The target's id is then read back from the server instead of being assumed.
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(server->createPlayer(kTargetDevice, "Target"));
        m_targetId = static_cast<int>(infoOf(kTargetDevice, "user_id"));
    }

    // Reads the server's own record of a player, not the client's copy. An unknown device is
    // parsed as an empty object, so the member simply counts as missing.
    long long infoOf(const std::string& device, const char* member) const {
        rapidjson::Document info;
        info.Parse(server->userInfo(device).value_or("{}").c_str());
        return getInt64(GameData::getSubDictionary_json(info, member));
    }

    static int shopSpyCount() {
        for (const auto& item : GameData::getInstance()->m_shopDoc["shop_data"].GetArray()) {
            if (getInt(GameData::getSubDictionary_json(item, "item_id")) == 6)
                return getInt(GameData::getSubDictionary_json(item, "item_count"));
        }
        // Differs from the -1 of a missing field, so a failed check tells a missing entry from an
        // entry without a count.
        return -99;
    }

    // Returns null if the view did not open a spy popup. Time is stepped before returning so that
    // callers can tap its buttons straight away.
    SpyPopup* openSpy(MainView* view, int target) {
        auto* popup = dynamic_cast<SpyPopup*>(view->showSpyPopup(target));
        app->step(1.0);
        return popup;
    }

    // A report with these strengths; the player's side scouts attack when attack is set.
    void cannedReport(long long playerTotal, int playerWonder, long long targetTotal,
                      int targetWonder, bool attack) {
        // Builds one side of the report with its object left open, because the enemy's side still
        // needs an id before the closing brace. Unit and skill add up to the total: a total of
        // 1000 gives unit 900 and skill 100.
        const auto side = [](const char* name, long long total, int wonder, bool isAtk) {
            return std::string(R"({"name":")") + name + R"(","unit_battle":12,"isAtk":)" +
                   (isAtk ? "true" : "false") + R"(,"skill":100,"unit":)" +
                   std::to_string(total - 100) + R"(,"nation":50,"total":)" +
                   std::to_string(total) + R"(,"wonder":)" + std::to_string(wonder);
        };
        server->setOverride(
            "user/scout",
            gameserver::RouteOverride::cannedText(
                R"({"result_code":0,"result_msg":"","item_info":{"item_id":6,"item_count":4},)"
                R"("scout_info":{"user_info":)" +
                side("Vell", playerTotal, playerWonder, attack) + R"(},"enemy_info":)" +
                side("Target", targetTotal, targetWonder, !attack) + R"(,"id":4321}}})"));
    }

    int m_targetId = 0;
};

// Opens the popup three times with the shop data changed in between: one spy, none, and no shop
// document at all. The last two both show a count of 0.
TEST_F(ScoutTest, SpyCountComesFromTheShopData) {
    MainView* view = openWithPlayer();
    SpyPopup* popup = openSpy(view, m_targetId);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), MainView::kOverlayZOrder);
    EXPECT_EQ(popup->getFillColor().a, 100);
    EXPECT_NE(app->findShownText("Spy\nX 1"), nullptr);
    EXPECT_TRUE(popup->getAttackScoutButton()->isEnabled());
    EXPECT_EQ(view->getSpyTargetId(), m_targetId);
    app->tapText("CLOSE");

    // Without a spy item the scout buttons are dimmed and inert; the offer still stands.
    for (auto& item : GameData::getInstance()->m_shopDoc["shop_data"].GetArray()) {
        // Changes the store's document in place. The popup opened next shows the new count,
        // without any request.
        if (getInt(item["item_id"]) == 6) item["item_count"].SetInt(0);
    }
    popup = openSpy(view, m_targetId);
    EXPECT_NE(app->findShownText("Spy\nX 0"), nullptr);
    EXPECT_FALSE(popup->getAttackScoutButton()->isEnabled());
    EXPECT_FALSE(popup->getDefenceScoutButton()->isEnabled());
    // Tapping the disabled buttons must neither send a request nor close the popup, so the log is
    // emptied just before.
    server->clearLog();
    app->tapText("spy_atk");
    app->tapText("spy_def");
    settle();
    EXPECT_TRUE(requestsTo("user/scout").empty());
    EXPECT_NE(popup->getParent(), nullptr);
    app->tapText("CLOSE");

    GameData::getInstance()->m_shopDoc.SetNull();  // no shop data at all
    openSpy(view, m_targetId);
    EXPECT_NE(app->findShownText("Spy\nX 0"), nullptr);
}

// Runs against the server's rules: the single spy the player starts with is used up, so the count
// in the shop data drops from 1 to 0.
TEST_F(ScoutTest, ScoutSpendsASpyAndShowsTheReport) {
    MainView* view = openWithPlayer();
    engine::WeakRef<SpyPopup> popup(openSpy(view, m_targetId));
    app->tapText("spy_def");
    EXPECT_EQ(popup.get(), nullptr);  // gone once the request has left
    EXPECT_NE(view->getLoadingLayer(), nullptr);
    ASSERT_TRUE(settle());
    app->step(1.0);

    const auto sent = requestsTo("user/scout");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("target_id"), std::to_string(m_targetId));
    EXPECT_EQ(sent[0].field("type"), "def");
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
    EXPECT_NE(app->findShownText("Scout Result"), nullptr);
    EXPECT_NE(app->findShownText("Tester"), nullptr);
    EXPECT_NE(app->findShownText("Target"), nullptr);
    EXPECT_NE(app->findShownText("def_value"), nullptr);
    EXPECT_EQ(shopSpyCount(), 0);
    // A defence scout never offers the attack.
    EXPECT_EQ(app->findShownText("Attack"), nullptr);
}

TEST_F(ScoutTest, ReportShowsTheWinChanceAndOffersTheAttackOnTheWinSide) {
    struct ReportCase {
        const char* name;
        long long playerTotal;
        int playerWonder;
        long long targetTotal;
        int targetWonder;
        bool attack;
        const char* line;
        bool offersAttack;
    };
    // Each side's strength ranges from total plus wonder percent to total plus twice that, and the
    // chance is how often the player's value wins if both are spread evenly. "target higher": 1100
    // to 1200 against 1155 to 1260 overlap by 45, so 45/100 * 45/105 / 2 = 9.64%. "player higher":
    // 1100 to 1200 against 1000 to 1200 averages 150/200 = 75%. "target inside": 1500 to 2000
    // against 1600 gives 400/500 = 80%. "player inside": 1000 against 990 to 1080 gives 10/90 =
    // 11.11%. Equal fixed totals count as a win.
    const ReportCase cases[] = {
        {"touching", 1000, 0, 1000, 0, true, "100.00% (sure_win)", true},
        {"even", 1000, 10, 1000, 10, true, "50.00% (not_sure_win)", true},
        {"target higher", 1000, 10, 1050, 10, true, "9.64% (not_sure_defeat)", false},
        {"player higher", 1000, 10, 800, 25, true, "75.00% (not_sure_win)", true},
        {"target inside", 1000, 50, 1600, 0, true, "80.00% (not_sure_win)", true},
        {"player inside", 1000, 0, 900, 10, true, "11.11% (not_sure_defeat)", false},
        {"out of reach", 1000, 0, 900, 20, true, "0.00% (sure_defeat)", false},
        {"defence scout", 1000, 0, 500, 0, false, "100.00% (sure_win)", false},
    };
    MainView* view = openWithPlayer();
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the previous row's report, so it has to come before the scout is sent.
        cannedReport(c.playerTotal, c.playerWonder, c.targetTotal, c.targetWonder, c.attack);
        view->clickScout(m_targetId, c.attack ? "atk" : "def");
        ASSERT_TRUE(settle());
        app->step(1.0);
        auto reports = engine::headless::NodeFinder::byType<ScoutResultPopup>(view->getCanvas());
        // Exactly one also proves that CLOSE removed the report of the row before.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0]->getLocalZOrder(), MainView::kOverlayZOrder);
        engine::Node* line = app->findShownText(c.line);
        ASSERT_NE(line, nullptr);
        // The label itself tells the side, as "defeat" does not contain "win". An even 50% is on
        // the win side.
        const bool winSide = std::string(c.line).find("win") != std::string::npos;
        EXPECT_EQ(line->getColor(),
                  winSide ? engine::Color3B(138, 255, 24) : engine::Color3B(255, 0, 0));
        // The attack needs two things, an attack scout and the win side. The defence row has a
        // 100% chance and still offers none.
        EXPECT_EQ(app->findShownText("Attack") != nullptr, c.offersAttack);
        // The player's bonus as the report prints it: 10 becomes "+10~20%", and 0 becomes a dash.
        std::string wonderText = "-";
        if (c.playerWonder) {
            wonderText = std::string("+").append(std::to_string(c.playerWonder)).append("~");
            wonderText.append(std::to_string(2 * c.playerWonder)).append("%");
        }
        EXPECT_NE(app->findShownText(wonderText), nullptr);
        app->tapText("CLOSE");
    }
}

// The canned report names enemy 4321, not m_targetId, so the request shows that the battle takes
// its opponent from the report. It carries no stamina field, unlike the raid.
TEST_F(ScoutTest, AttackFromTheReportStartsTheBattle) {
    MainView* view = openWithPlayer();
    cannedReport(2000, 0, 1000, 0, true);
    view->clickScout(m_targetId, "atk");
    ASSERT_TRUE(settle());
    app->step(1.0);
    server->clearLog();
    app->tapText("Attack");
    EXPECT_TRUE(engine::headless::NodeFinder::byType<ScoutResultPopup>(view->getCanvas()).empty());
    ASSERT_TRUE(settle());
    const auto sent = requestsTo("battle/battle_proc");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("enemy_id"), "4321");
    EXPECT_FALSE(sent[0].field("stamina").has_value());
}

// The spy is only taken off the count when the scout succeeds; a refusal shows the server's
// message and leaves 1.
TEST_F(ScoutTest, RefusedScoutIsShownAndKeepsTheCount) {
    MainView* view = openWithPlayer();
    server->setOverride("user/scout", gameserver::RouteOverride::cannedText(
                                          R"({"result_code":-4,"result_msg":"No such player"})"));
    view->clickScout(m_targetId, "atk");
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
    EXPECT_NE(app->findShownText("No such player"), nullptr);
    EXPECT_EQ(app->findShownText("Scout Result"), nullptr);
    EXPECT_EQ(shopSpyCount(), 1);
}

// The popup closes before the answer arrives, so the target has to be remembered elsewhere for it
// to reopen. A spy costs 30 here, taking the cash from 100 to 70 and the count from 1 to 2.
TEST_F(ScoutTest, BoughtSpyReopensThePopupWithTheNewCount) {
    MainView* view = openWithPlayer();
    openSpy(view, m_targetId);
    app->tapText("OK");
    EXPECT_NE(view->getLoadingLayer(), nullptr);
    EXPECT_TRUE(engine::headless::NodeFinder::byType<SpyPopup>(view->getCanvas()).empty());
    ASSERT_TRUE(settle());
    app->step(1.0);

    const auto sent = requestsTo("shop/buy_item");
    ASSERT_EQ(sent.size(), 1u);
    // The exact list in its order: the scouting target is not part of a purchase.
    EXPECT_EQ(sent[0].fieldNames(), (std::vector<std::string>{"device", "item_id", "device_os",
                                                              "device_lang", "app_version"}));
    EXPECT_EQ(sent[0].field("item_id"), "6");
    EXPECT_EQ(shopSpyCount(), 2);
    EXPECT_EQ(mainscene::userInt("cash"), 70);
    EXPECT_EQ(view->getTopUserInfoLayer()->getCashLabel()->getString(), "70");
    auto reopened = engine::headless::NodeFinder::byType<SpyPopup>(view->getCanvas());
    ASSERT_EQ(reopened.size(), 1u);
    EXPECT_TRUE(reopened[0]->getAttackScoutButton()->isEnabled());
    EXPECT_NE(app->findShownText("Spy\nX 2"), nullptr);
}

TEST_F(ScoutTest, CashShortageShowsThePopupWithTheAnswersFigures) {
    MainView* view = openWithPlayer();
    // A first purchase fills the purchase document; the shortage answer must not be hidden
    // behind it.
    openSpy(view, m_targetId);
    app->tapText("OK");
    ASSERT_TRUE(settle());
    app->step(1.0);
    app->tapText("CLOSE");
    ASSERT_EQ(mainscene::userInt("cash"), 70);
    // Changes the server's side only. The client still holds 70 cash, so the 12 and 777 expected
    // below can only have come with the shortage answer.
    ASSERT_TRUE(server->mergeUserInfo(kDevice, R"({"cash":12,"coin":777})"));

    openSpy(view, m_targetId);
    app->tapText("OK");
    ASSERT_TRUE(settle());
    app->step(1.0);
    auto failures = engine::headless::NodeFinder::byType<FailurePopup>(view->getCanvas());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0]->getKind(), FailurePopup::kKindCash);
    EXPECT_NE(app->findShownText("failure_cash_title"), nullptr);
    EXPECT_NE(app->findShownText("failure_cash_desc"), nullptr);
    EXPECT_EQ(mainscene::userInt("cash"), 12);
    EXPECT_EQ(mainscene::userInt("coin"), 777);
    EXPECT_TRUE(engine::headless::NodeFinder::byType<SpyPopup>(view->getCanvas()).empty());
    // The count stays at 2, from the first purchase; the refused one adds nothing.
    EXPECT_EQ(shopSpyCount(), 2);
}

// The popup reopens only after a successful purchase of item 6 with a valid target. Each row
// breaks one of these conditions.
TEST_F(ScoutTest, OtherPurchaseAnswersDoNotReopenThePopup) {
    struct AnswerCase {
        const char* name;
        int target;
        const char* answer;
        const char* shownText;  // null: nothing more than the figures
    };
    const AnswerCase cases[] = {
        {"refused", 0, R"({"result_code":-1,"result_msg":"Shop closed"})", "Shop closed"},
        {"another item", 0,
         R"({"result_code":0,"result_msg":"","g_user_info":{"cash":55},)"
         R"("shop_data":{"item_id":7,"item_count":1}})",
         nullptr},
        {"no target", -1,
         R"({"result_code":0,"result_msg":"","g_user_info":{"cash":44},)"
         R"("shop_data":{"item_id":6,"item_count":9}})",
         nullptr},
    };
    MainView* view = openWithPlayer();
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        server->setOverride("shop/buy_item", gameserver::RouteOverride::cannedText(c.answer));
        // A target of 0 in the table stands for the real one, whose id is only known at run time;
        // -1 is passed on as it is.
        openSpy(view, c.target == 0 ? m_targetId : c.target);
        app->tapText("OK");
        ASSERT_TRUE(settle());
        app->stepFrames(1);
        EXPECT_EQ(view->getLoadingLayer(), nullptr);
        EXPECT_TRUE(engine::headless::NodeFinder::byType<SpyPopup>(view->getCanvas()).empty());
        if (c.shownText) {
            EXPECT_NE(app->findShownText(c.shownText), nullptr);
            app->tapText("OK");  // the alert
        }
    }
    // The last row's figures are taken over even without a target, but its item_count of 9 is not:
    // the shop data still says 1.
    EXPECT_EQ(mainscene::userInt("cash"), 44);
    EXPECT_EQ(shopSpyCount(), 1);
}

// The sender carries everything the raid needs: its tag is the target's id and its user object is
// the popup to close.
TEST_F(ScoutTest, RaidTakesTheTargetFromTheSenderAndClosesItsPopup) {
    MainView* view = openWithPlayer();
    engine::WeakRef<engine::LayerColor> popup(view->showMessage("Profile", ""));
    // The reference keeps the node alive over the stepped frame, as it has no parent to hold it.
    engine::RefPtr<engine::Node> sender(engine::Node::create());
    sender->setTag(m_targetId);
    sender->setUserObject(popup.get());
    app->stepFrames(1);
    view->clickRaid(sender.get());
    // Checked before settle(), so the popup closes with the click and does not wait for the
    // battle's answer.
    EXPECT_EQ(popup.get(), nullptr);
    ASSERT_TRUE(settle());
    const auto sent = requestsTo("battle/battle_proc");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("enemy_id"), std::to_string(m_targetId));
    EXPECT_EQ(sent[0].field("stamina"), "50");
}

}  // namespace

// The alliance-revenge dialog against the local game server.

#include <string>

#include "engine/WeakRef.h"
#include "popups/AllianceRevengePopup.h"
#include "popups/FailurePopup.h"
#include "scenes/TopUserInfoLayer.h"
#include "tests/scenes/DialogTestFixture.h"

namespace {

using engine::headless::NodeFinder;
using gameserver::RouteOverride;

// Adds a second player on the server, so that the dialog has a real user id to name as the target
// of the revenge.
class AllianceRevengeTest : public dialogs::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(server->createPlayer("rival device", "Grim Rival", 2));
        rapidjson::Document info;
        // If the server has no answer, an empty object is parsed instead, so the document is valid
        // JSON either way. The check on the id below then stops a test that would run without a
        // target.
        info.Parse(server->userInfo("rival device").value_or("{}").c_str());
        rival = getInt(GameData::getSubDictionary_json(info, "user_id"));
        ASSERT_GT(rival, 0);
    }
    // The dialog for the rival, popped in.
    MainView* openDialog(const std::string& player) {
        MainView* view = openWithPlayer(player);
        EXPECT_NE(view->showAllianceRevenge(rival, "Grim Rival of the Long Northern Marches"),
                  nullptr);
        // Lets a second pass for the dialog to finish opening before a test taps its buttons.
        app->step(1.0);
        return view;
    }
    int rival = 0;
};

TEST_F(AllianceRevengeTest, CloseSendsNothing) {
    MainView* view = openDialog(R"({"cash":150})");
    // The long name must be found in full, so it may not be shortened to fit. The price shown is
    // 100, the amount the other tests count with.
    for (const char* text :
         {"Alliance Revenge", "Object", "Grim Rival of the Long Northern Marches",
          "alliance_revenge_desc", "Cost: ", "100", "OK", "CLOSE"}) {
        EXPECT_NE(app->findShownText(text), nullptr) << text;
    }
    EXPECT_EQ(NodeFinder::byType<AllianceRevengePopup>(view->getCanvas())[0]->getLocalZOrder(),
              MainView::kPopupZOrder);
    app->tapText("CLOSE");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(NodeFinder::byType<AllianceRevengePopup>(view->getCanvas()).empty());
    // An empty log together with the unchanged 150 shows that closing costs nothing.
    EXPECT_TRUE(server->requestLog().empty());
    EXPECT_EQ(serverInfo("cash"), 150);
}

TEST_F(AllianceRevengeTest, PostingLowersTheCashAtOnce) {
    MainView* view = openDialog(R"({"cash":150})");
    // The tap is expected to destroy the dialog. A weak reference then turns null, where a plain
    // pointer would be left dangling and could not be asked.
    engine::WeakRef<AllianceRevengePopup> dialog(
        NodeFinder::byType<AllianceRevengePopup>(view->getCanvas())[0]);
    app->tapText("OK");
    // Nothing is stepped or settled between the tap and these two checks, so they see the moment
    // before the answer: dialog gone, loading layer up.
    EXPECT_EQ(dialog.get(), nullptr) << "gone before the answer";
    EXPECT_NE(view->getLoadingLayer(), nullptr);
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    const auto sent = requestsTo("battle/alliance_revenge_ins");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("tid"), std::to_string(rival));
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
    // 150 less the price of 100 leaves 50, checked in three places: on the server, in the client's
    // own data and on the label at the top.
    EXPECT_EQ(serverInfo("cash"), 50);
    EXPECT_EQ(testsupport::userInt("cash"), 50);
    EXPECT_EQ(view->getTopUserInfoLayer()->getCashLabel()->getString(), "50");
    EXPECT_NE(app->findShownText("success_title"), nullptr);
    EXPECT_NE(app->findShownText("Your alliance will take revenge"), nullptr);
}

TEST_F(AllianceRevengeTest, ShortCashOpensTheCashDialogAndNoResult) {
    // One below the price of 100. The client sends the request all the same, and the refusal opens
    // the cash dialog in place of the usual result.
    MainView* view = openDialog(R"({"cash":99})");
    app->tapText("OK");
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    ASSERT_EQ(requestsTo("battle/alliance_revenge_ins").size(), 1u) << "the server checks the cash";
    const auto failures = NodeFinder::byType<FailurePopup>(view->getCanvas());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0]->getKind(), FailurePopup::kKindCash);
    EXPECT_EQ(app->findShownText("success_title"), nullptr);
    EXPECT_EQ(app->findShownText("failed_title"), nullptr);
    EXPECT_EQ(testsupport::userInt("cash"), 99);
}

// Three ways to fail: the server's own refusal, an answer that is not JSON, and a canned refusal
// whose message is shown as it came. In each the loading layer must go and the cash must stay at
// 150.
TEST_F(AllianceRevengeTest, RefusalsAndUnreadableAnswers) {
    struct Case {
        const char* answer;  // null: the server's own refusal of an unknown player
        const char* shown;
    };
    for (const Case& c :
         {Case{nullptr, "There is no such player"}, Case{"not json", "Network Error"},
          Case{R"({"result_code":-7,"result_msg":"Not in an alliance"})", "Not in an alliance"}}) {
        SCOPED_TRACE(c.shown);
        MainView* view = openWithPlayer(R"({"cash":150})");
        if (c.answer)
            server->setOverride("battle/alliance_revenge_ins", RouteOverride::cannedText(c.answer));
        // Without a canned answer the real server has to refuse, so the id is one that belongs to
        // no player.
        view->showAllianceRevenge(c.answer ? rival : 999999, "Nobody");
        app->step(1.0);
        app->tapText("OK");
        ASSERT_TRUE(settle());
        app->stepFrames(1);
        EXPECT_NE(app->findShownText(c.shown), nullptr);
        EXPECT_EQ(view->getLoadingLayer(), nullptr);
        EXPECT_EQ(testsupport::userInt("cash"), 150);
        // The canned answer must not reach the next round, which opens the view again and may need
        // the server's own answers.
        server->clearOverrides();
    }
}

}  // namespace

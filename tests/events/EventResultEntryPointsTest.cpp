// The named attack-again and back of the team battle's and the arena's result screens: each
// sends its event's request with the stored event id (the arena with no opponent).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EventTestFixture.h"
#include "events/TarvokResultLayer.h"
#include "events/TeamBattleResultLayer.h"
#include "tests/support/StoreDocuments.h"

namespace {

using events::EventTest;

// Runs the result screens' buttons as a table of cases: a result document is stored, its page
// opened, one click handler called directly and the logged request compared. All cases share one
// main view, so each request is answered with a refusal and the next case opens its own page over
// the old one.
class EventResultEntryPointsTest : public EventTest {};

TEST_F(EventResultEntryPointsTest, AttackAgainAndBackSendTheStoredEventsRequests) {
    MainView* view = openWithPlayer();
    struct Case {
        const char* name;
        const char* answer;
        int page;
        std::function<void(engine::Node*)> action;
        const char* route;
        const char* idField;
    };
    const char* team = R"({"team_battle_result":{"team_battle_id":702}})";
    const char* arena = R"({"tarvok_result":{"tarvok_id":743}})";
    // Looked up at each call, since every case moves the view to a new page and a pointer kept
    // from an earlier case could be stale.
    const auto teamScreen = [view] {
        return dynamic_cast<TeamBattleResultLayer*>(view->getCurrentScreen());
    };
    const auto arenaScreen = [view] {
        return dynamic_cast<TarvokResultLayer*>(view->getCurrentScreen());
    };
    const Case cases[] = {
        {"team battle again", team, kPageIndexTeamBattleResult,
         [&](engine::Node* s) { teamScreen()->clickJoinTeamBattle(s); }, "teambattle/battle_proc",
         "tb_id"},
        {"team battle back", team, kPageIndexTeamBattleResult,
         [&](engine::Node* s) { teamScreen()->clickHistoryBack(s); }, "teambattle/view", "tb_id"},
        {"arena again", arena, kPageIndexTarvokResult,
         [&](engine::Node* s) { arenaScreen()->clickJoinTarvok(s); }, "tarvok/battle_proc",
         "tk_id"},
        {"arena back", arena, kPageIndexTarvokResult,
         [&](engine::Node* s) { arenaScreen()->clickHistoryBack(s); }, "tarvok/view", "tk_id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refused, so that the result screen stays for the next case.
        answerWith(c.route, R"({"result_code":5,"result_msg":"Not now"})");
        // The document has to be stored before the page opens. The two answers carry different
        // ids, 702 and 743, so a request built from the wrong event shows up.
        testsupport::setDocument(GameData::getInstance()->m_battleProcDoc, c.answer);
        view->movePage(c.page, true, -1, -1);
        app->stepFrames(1);
        ASSERT_NE(view->getCurrentScreen(), nullptr);
        // Emptied after the page is open, so the count of one below covers the click alone.
        server->clearLog();
        c.action(nullptr);
        ASSERT_TRUE(settle());
        const auto sent = requestsTo(c.route);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].field(c.idField),
                  std::string(c.page == kPageIndexTarvokResult ? "743" : "702"));
        if (std::string(c.route) == "tarvok/battle_proc") {
            EXPECT_EQ(sent[0].field("enemy_id"), "0");
        }
        // A refusal must also take the loading layer down and show the server's message.
        EXPECT_EQ(view->getLoadingLayer(), nullptr);
        EXPECT_NE(app->findShownText("Not now"), nullptr);
    }
}

}  // namespace

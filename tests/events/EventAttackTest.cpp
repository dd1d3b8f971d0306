// Attacks from the live views and the result screens, against the local game server.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventTestFixture.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/WeakRef.h"
#include "events/GuildWarResultLayer.h"
#include "events/TarvokResultLayer.h"
#include "events/TarvokViewLayer.h"
#include "events/TeamBattleResultLayer.h"
#include "events/TeamBattleViewLayer.h"
#include "popups/FailurePopup.h"
#include "tests/support/StoreDocuments.h"

namespace {

using events::EventTest;
using testsupport::jsonText;
using testsupport::setDocument;

// Exercises attacks end to end: a tap on Attack in a live view sends battle_proc to the local
// server, and the accepted answer is kept in m_battleProcDoc, from which the result screen is
// built. The tests follow that path through points, clocks, the Back button, refusals and repeated
// attacks. showResult skips the server by writing the document itself and moving to the page,
// which lets a test try answers of its own making. The server's clock, overrides and log last
// across the rounds of a loop, so the tests reset them before they rely on them.
class EventAttackTest : public EventTest {
protected:
    // The result page built from a stored answer, as an attack's answer opens it.
    template <class T>
    T* showResult(MainView* view, const std::string& answer, int page) {
        // The answer goes in before the page is opened, because the page is built from the stored
        // document; the frame after the move lets the new screen settle before it is looked up.
        setDocument(GameData::getInstance()->m_battleProcDoc, answer);
        view->movePage(page, true, -1, -1);
        app->stepFrames(1);
        return screen<T>(view);
    }
    // The picture of the result row: won or lost.
    std::string resultPicture() const {
        // Matches by the start of the path, so team_bg1.jpg and team_bg2.jpg both count. With no
        // result row on show the answer is "", which makes the caller's comparison fail.
        for (auto* sprite : app->findByType<engine::Sprite>()) {
            const std::string& file = sprite->getFile();
            if (file.find("image/team_battle/team_bg") == 0) return file;
        }
        return "";
    }
};

// One attack takes the points from 5 to 4. The clock label reads 9:59 at once because the tick
// that runs during the build has already taken a second off 10:00.
TEST_F(EventAttackTest, AnAttackShowsItsResultWithTheTickingPointsAndBackShowsTheNewRank) {
    MainView* view = openTeamBattleView();
    ASSERT_NE(screen<TeamBattleViewLayer>(view), nullptr);
    tapShown("Attack");
    ASSERT_EQ(requestsTo("teambattle/battle_proc").size(), 1u);
    EXPECT_EQ(field("teambattle/battle_proc", "tb_id"), "702");
    EXPECT_EQ(clicks(), 1u);

    auto* result = screen<TeamBattleResultLayer>(view);
    ASSERT_NE(result, nullptr);
    EXPECT_NE(app->findShownText("BattleResult"), nullptr);
    EXPECT_EQ(result->getBattlePointLabel()->getString(), "4/5");
    // The screen's first tick runs as it is built.
    EXPECT_EQ(result->getPointTimeLabel()->getString(), "9:59");
    app->step(1.0);
    EXPECT_EQ(result->getPointTimeLabel()->getString(), "9:58");
    // The server decides who wins, so the expected picture is worked out from the stored answer
    // and not fixed in the test.
    const rapidjson::Value& won = jsonMember(
        jsonMember(GameData::getInstance()->m_battleProcDoc, "team_battle_result"), "is_win");
    EXPECT_EQ(resultPicture(),
              won.GetBool() ? "image/team_battle/team_bg1.jpg" : "image/team_battle/team_bg2.jpg");

    // Without clearing the log, the view request that opened the event could be mistaken for the
    // one that Back sends.
    server->clearLog();
    view->getScrollView()->jumpToTop();
    app->stepFrames(1);
    tapImage("image/common/btn_back.png");
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    EXPECT_EQ(field("teambattle/view", "tb_id"), "702");
    auto* again = screen<TeamBattleViewLayer>(view);
    ASSERT_NE(again, nullptr);
    // The own record now comes from the view answer that Back asked for, so 4 points here show
    // that the server spent one too, not just the label.
    const rapidjson::Value* own = EventRecords::ownRecord(EventRecords::kTeamBattle);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(EventRecords::number(*own, "battle_point"), 4);
    EXPECT_NE(app->findShownText(std::to_string(EventRecords::number(*own, "rank"))), nullptr);
}

// Every refusal must leave the same things alone: the view object, its running clock and the
// stored result of an earlier attack. Only the message on top differs by case.
TEST_F(EventAttackTest, ARefusedAttackLeavesTheViewItsClockAndTheLastResult) {
    struct Case {
        const char* what;
        std::string answer;  // "" by the rules
        const char* shown;
        long long serverAdvance;
    };
    // An empty answer leaves the decision to the server, as in "event over", where the clock is
    // moved 10 seconds past the battle's end. Since "" is taken by that meaning, "\x01" marks the
    // case whose answer body is really empty. A 9006 written as text must lead to the same popup
    // as the number, and an answer without a result code counts as a failure.
    const std::vector<Case> cases = {
        {"no points", R"({"result_code":9006,"result_msg":"none left"})",
         "failure_battle_point_title", 0},
        {"event over", "", "failed_title", events::kBattleLeft + 10},
        {"not joined", R"({"result_code":-7,"result_msg":"You do not take part"})",
         "You do not take part", 0},
        {"an empty answer", "\x01", "Network Error", 0},
        {"no result code", R"({"result_msg":"odd"})", "failed_title", 0},
        {"9006 as text", R"({"result_code":"9006","result_msg":""})", "failure_battle_point_title",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both resets come before the view is opened: the clock moved by "event over" would
        // otherwise carry into the next round, as would the canned answer.
        server->clearOverrides();
        server->clock().set(events::kStart);
        MainView* view = openTeamBattleView();
        auto* teamView = screen<TeamBattleViewLayer>(view);
        ASSERT_NE(teamView, nullptr);
        // A marker stands in for the last result. If a refused answer were stored, it would
        // overwrite the marker and the comparison below would fail.
        setDocument(GameData::getInstance()->m_battleProcDoc, R"({"kept":1})");
        if (c.answer == "\x01") {
            server->setOverride("teambattle/battle_proc",
                                gameserver::RouteOverride::cannedText(""));
        } else if (!c.answer.empty()) {
            server->setOverride("teambattle/battle_proc",
                                gameserver::RouteOverride::cannedText(c.answer));
        }
        // The clock moves only after the view is open, so the screen still offers Attack while the
        // server already sees the battle as over.
        server->clock().advance(c.serverAdvance);
        tapShown("Attack");
        EXPECT_EQ(requestsTo("teambattle/battle_proc").size(), 1u);
        // Comparing the pointers shows that the screen was kept; a lookup by type alone would also
        // pass for a rebuilt view.
        EXPECT_EQ(screen<TeamBattleViewLayer>(view), teamView);
        EXPECT_NE(app->findShownText(c.shown), nullptr);
        EXPECT_EQ(jsonText(GameData::getInstance()->m_battleProcDoc), R"({"kept":1})");
        const std::string before = teamView->getTimeLabel()->getString();
        app->step(1.0);
        EXPECT_NE(teamView->getTimeLabel()->getString(), before) << "the clock runs on";
    }
}

// The points are spent by real attacks, 5 down to 0, so that the refusal of the sixth and the
// refill both rest on the server's own count.
TEST_F(EventAttackTest, TheShortagePopupRefillsThePointsOnTheServerAndAtTheNextTick) {
    MainView* view = openTeamBattleView();
    // The first round taps the view's button, and each later one taps the button of the result
    // screen that the round before opened.
    for (int i = 0; i < 5; ++i) {
        tapShown("Attack");
        ASSERT_NE(screen<TeamBattleResultLayer>(view), nullptr);
        view->getScrollView()->jumpToTop();
        app->stepFrames(1);
    }
    // Looked up after the loop, because every attack builds a new result screen and an earlier
    // pointer would be stale.
    auto* result = screen<TeamBattleResultLayer>(view);
    EXPECT_EQ(result->getBattlePointLabel()->getString(), "0/5");
    tapShown("Attack");
    ASSERT_NE(popupOf<FailurePopup>(view), nullptr);
    EXPECT_NE(app->findShownText("failure_battle_point_title"), nullptr);
    server->clearLog();
    tapAndSettle("OK");
    EXPECT_EQ(field("shop/buy_item", "item_id"), "21");
    // The purchase shows on the label with the next tick, hence the one-second step before reading
    // it. At 5 of 5 there is nothing to wait for, so the time reads MAX.
    app->step(1.0);
    EXPECT_EQ(result->getBattlePointLabel()->getString(), "5/5");
    EXPECT_EQ(result->getPointTimeLabel()->getString(), "MAX");
    // The server holds the same: a view answer brings them back full.
    view->requestTeamBattleView(events::kRunningBattle);
    ASSERT_TRUE(settle());
    // The record is read only after the new view answer has settled; before that it could still be
    // the client's own idea of the points.
    const rapidjson::Value* own = EventRecords::ownRecord(EventRecords::kTeamBattle);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(EventRecords::number(*own, "battle_point"), 5);
}

// The battle runs out on screen while the attack is unanswered. The view request this causes must
// wait for the attack's answer, and it is needed only if the attack is refused, since a result
// screen otherwise takes the view's place.
TEST_F(EventAttackTest, ABattleEndingWhileAnAttackIsAwaitedAsksForTheViewOnceAfterIt) {
    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "won or lost");
        server->clearOverrides();
        server->clock().set(events::kStart);
        MainView* view = openTeamBattleView();
        // Two seconds of battle left.
        server->clock().set(events::kStart + events::kBattleLeft - 2);
        // The second view answer restarts the countdown with 2 seconds left; the screen opened at
        // kStart still counted from the full time.
        view->requestTeamBattleView(events::kRunningBattle);
        ASSERT_TRUE(settle());
        app->stepFrames(1);
        server->clearLog();
        ASSERT_NE(screen<TeamBattleViewLayer>(view), nullptr);
        // Holding the answer keeps the attack in flight while the countdown is stepped to zero.
        server->setOverride("teambattle/battle_proc", gameserver::RouteOverride::held());
        // A view asked for now would stay in flight, so that the count below sees it.
        server->setOverride("teambattle/view", gameserver::RouteOverride::held());
        // The server's battle is over by the time the attack arrives, or not yet.
        if (refused) server->clock().advance(2);
        ASSERT_TRUE(scrollToText("Attack"));
        app->tapText("Attack");
        // Waits for the request to reach the server and no further, because its answer is held
        // until the release below.
        ASSERT_TRUE(waitFor([&] { return requestsTo("teambattle/battle_proc").size() == 1; }));
        app->step(1.0);
        app->step(1.0);  // the battle time runs out
        // One request in flight is the attack alone. A view asked for too early would be held as
        // well and make it two.
        EXPECT_EQ(engine::HttpClient::instance().requestsInFlight(), 1u)
            << "the view held back for the attack";
        server->release("teambattle/view");  // the one asked for after the attack's answer
        server->release("teambattle/battle_proc");
        ASSERT_TRUE(settle());
        app->stepFrames(1);
        // The order matters as much as the count: the attack first, then a single view. After an
        // accepted attack the list must end with the attack.
        const std::vector<std::string> sent = routes();
        if (refused) {
            ASSERT_EQ(sent,
                      (std::vector<std::string>{"teambattle/battle_proc", "teambattle/view"}));
            auto* ended = screen<TeamBattleViewLayer>(view);
            ASSERT_NE(ended, nullptr);
            EXPECT_EQ(ended->getStatus(), kTBStatusEnd);
        } else {
            EXPECT_EQ(sent, (std::vector<std::string>{"teambattle/battle_proc"}));
            EXPECT_NE(screen<TeamBattleResultLayer>(view), nullptr);
        }
    }
}

// Attacking from a result screen replaces it with another of the same type, so the test has to
// tell the two apart and make sure the first no longer ticks.
TEST_F(EventAttackTest, AttackAgainRebuildsTheResultAndStopsTheOldClockWithOneClickATap) {
    MainView* view = openTeamBattleView();
    tapShown("Attack");
    auto* first = screen<TeamBattleResultLayer>(view);
    ASSERT_NE(first, nullptr);
    // A plain pointer could not be asked whether its screen still exists. The weak reference gives
    // null once the object is destroyed, which makes the check below possible.
    engine::WeakRef<TeamBattleResultLayer> old(first);
    audio().clearCalls();
    server->clearLog();
    tapShown("Attack");
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(field("teambattle/battle_proc", "tb_id"), "702");
    auto* second = screen<TeamBattleResultLayer>(view);
    ASSERT_NE(second, nullptr);
    // Either outcome will do: the old screen may be destroyed already, or still be held somewhere
    // but out of the running scene.
    EXPECT_TRUE(!old.get() || !old.get()->isRunning()) << "the old screen is gone";
    // Two attacks from 5 points leave 3.
    EXPECT_EQ(second->getBattlePointLabel()->getString(), "3/5");

    // The arena's view and result always name no opponent; its push buttons click themselves.
    view->requestTarvokView(743);  // the open arena, which the player's joining starts
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    ASSERT_NE(screen<TarvokViewLayer>(view), nullptr);
    // The first round attacks from the arena's view, the second from the result screen that the
    // first one opened. Calls and log are cleared each time so that the counts belong to one tap.
    for (int attack = 0; attack < 2; ++attack) {
        SCOPED_TRACE(attack == 0 ? "from the view" : "again");
        audio().clearCalls();
        server->clearLog();
        tapShown("Attack");
        EXPECT_EQ(clicks(), 1u);
        EXPECT_EQ(field("tarvok/battle_proc", "tk_id"), "743");
        EXPECT_EQ(field("tarvok/battle_proc", "enemy_id"), "0");
        EXPECT_NE(screen<TarvokResultLayer>(view), nullptr);
    }
}

TEST_F(EventAttackTest, TheResultShowsWinOnlyForTrueAndTheCardsNameTheSides) {
    MainView* view = openWithPlayer();
    struct WinCase {
        const char* isWin;  // "" for none
        const char* picture;
    };
    // Only the JSON value true shows the winning picture. The number 1, the text "true" and a
    // missing member all show the lost one.
    const std::vector<WinCase> wins = {
        {"true", "image/team_battle/team_bg1.jpg"}, {"false", "image/team_battle/team_bg2.jpg"},
        {"1", "image/team_battle/team_bg2.jpg"},    {R"("true")", "image/team_battle/team_bg2.jpg"},
        {"", "image/team_battle/team_bg2.jpg"},
    };
    for (const WinCase& c : wins) {
        // Tests the first character, so "" leaves the member out altogether. For "true" the answer
        // becomes {"team_battle_result":{"is_win":true,"team_battle_id":702}}.
        const std::string win = *c.isWin ? std::string(R"("is_win":)") + c.isWin + "," : "";
        showResult<TeamBattleResultLayer>(
            view, R"({"team_battle_result":{)" + win + R"("team_battle_id":702}})",
            kPageIndexTeamBattleResult);
        EXPECT_EQ(resultPicture(), c.picture) << c.isWin;
    }
    struct TeamCase {
        const char* team;  // "" for none
        const char* side;
    };
    // Teams 1 to 3 have a name of their own; 4, 0 and a missing team all fall to East.
    const std::vector<TeamCase> teams = {{"1", "North"}, {"2", "South"}, {"3", "West"},
                                         {"4", "East"},  {"0", "East"},  {"", "East"}};
    for (const TeamCase& c : teams) {
        const std::string team = *c.team ? std::string(R"("team":)") + c.team + "," : "";
        auto* result = showResult<TeamBattleResultLayer>(
            view,
            R"({"team_battle_result":{"user_battle_info":{)" + team +
                R"("user_name":"Ada","guild_name":"Owls","unit":[]},)"
                R"("enemy_battle_info":{"team":2,"user_name":"Bo","guild_name":"","unit":[)"
                R"({"unit_id":101,"unit_type":1,"grade":2,"plus":0}]}},)"
                R"("user_team_battle_info":{"team_rank":2,"rank":7,"battle_point":4,)"
                R"("max_battle_point":5,"point_time":600}})",
            kPageIndexTeamBattleResult);
        ASSERT_NE(result, nullptr);
        // The card is made by a static method, apart from the screen on show, and takes its texts
        // from the answer stored just before. The order is side, guild, user name.
        EXPECT_EQ(labelTexts(TeamBattleResultLayer::createUserInfoNode()),
                  (std::vector<std::string>{c.side, "Owls", "Ada"}))
            << c.team;
    }
    // The screen of the last round is still up, and every round's answer held the same rank 7 and
    // 4 of 5 points.
    EXPECT_NE(app->findShownText("7"), nullptr);
    EXPECT_NE(app->findShownText("4/5"), nullptr);

    // The clan war's cards carry the clan and its symbol instead of the side.
    showResult<GuildWarResultLayer>(
        view,
        R"({"clan_war_result":{"user_battle_info":{"clan_name":"Owls","clan_logo":3,)"
        R"("user_name":"Ada"},"enemy_battle_info":{"clan_name":"Bats","clan_logo":0,)"
        R"("user_name":"Bo"}}})",
        kPageIndexGuildWarResult);
    engine::Sprite* userCard = GuildWarResultLayer::createUserInfoNode();
    EXPECT_EQ(labelTexts(userCard), (std::vector<std::string>{"Owls", "Ada"}));
    EXPECT_EQ(engine::headless::NodeFinder::byType<engine::Sprite>(userCard).size(), 3u)
        << "the box, the clan symbol and the nation";
    engine::Sprite* enemyCard = GuildWarResultLayer::createEnemyInfoNode();
    // The enemy's card is built from its own part of the answer, so neither "Owls" nor "Ada" may
    // turn up here.
    EXPECT_EQ(labelTexts(enemyCard), (std::vector<std::string>{"Bats", "Bo"}));
    EXPECT_EQ(engine::headless::NodeFinder::byType<engine::Sprite>(enemyCard).size(), 2u)
        << "no symbol for logo 0";
}

}  // namespace

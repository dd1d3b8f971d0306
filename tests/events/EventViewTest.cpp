// The live views as a player meets them: their status and clock from the view answer, the
// battle points, the end of the battle while the view is open, Back, and what a view answer
// leaves of the answers before it.

#include <optional>
#include <string>

#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "events/EventRecords.h"
#include "events/EventResultLayer.h"
#include "events/TarvokViewLayer.h"
#include "events/TeamBattleLayer.h"
#include "events/TeamBattleViewLayer.h"
#include "tests/events/EventScreenFixture.h"

namespace eventtest {
namespace {

// A team battle's view answer; `times` and `own` are members as JSON ("" leaves them out).
std::string teamView(const std::string& times, const std::string& own = "",
                     const std::string& extra = "") {
    std::string answer =
        R"({"result_code":0,"result_msg":"","team_battle_detail":{"team_battle_id":702)";
    if (!times.empty()) answer += "," + times;
    answer += R"(,"team1_point":10,"team2_point":20,"team3_point":30,"team4_point":40,)"
              R"("team1_count":1,"team2_count":2,"team3_count":3,"team4_count":4})";
    if (!own.empty()) answer += R"(,"user_team_battle_info":)" + own;
    return answer + extra + "}";
}

std::string times(int startTime, std::optional<int> endTime) {
    std::string text = R"("start_time":)" + std::to_string(startTime);
    if (endTime) text += R"(,"end_time":)" + std::to_string(*endTime);
    return text;
}

std::string ownRecord(int points, int max, int pointTime) {
    return R"({"team_battle_id":702,"team":3,"point":50,"team_rank":2,"rank":7,"battle_point":)" +
           std::to_string(points) + R"(,"max_battle_point":)" + std::to_string(max) +
           R"(,"point_time":)" + std::to_string(pointTime) + R"(,"reward":""})";
}

class EventViewTest : public EventScreenTest {
protected:
    TeamBattleViewLayer* teamBattleView() const { return screenAs<TeamBattleViewLayer>(); }
    static std::string text(engine::Label* label) { return label ? label->getString() : "(none)"; }
};

// The status and the clock by the view answer's offsets, the build and one tick later.
TEST_F(EventViewTest, TheClockFollowsTheOffsetsAndAsksForAFreshViewWhenTheBattleEnds) {
    struct Case {
        const char* name;
        int startTime;
        std::optional<int> endTime;
        int statusAtBuild;
        std::string labelAtBuild;
        // After one more second: the offsets in the stored detail, the label and the status.
        int startAfter;
        std::optional<int> endAfter;
        std::string labelAfter;
        int statusAfter;
        size_t viewRequests;
    };
    const Case cases[] = {
        {"to come", -1, -100, kTBStatusWait, "24:00:00", -1, -100, "24:00:00", kTBStatusWait, 0},
        {"begun at 0", 0, -10, kTBStatusBattle, "00:00:10", 1, -9, "00:00:09", kTBStatusBattle, 0},
        {"half the day", 43199, -100, kTBStatusBattle, "00:01:40", 43200, -99, "00:01:39",
         kTBStatusBattle, 0},
        {"the last second", 100, -1, kTBStatusBattle, "00:00:01", 101, 0, "00:00:00",
         kTBStatusBattle, 1},
        {"over at 0", 1, 0, kTBStatusEnd, "00:00:00", 1, 0, "00:00:00", kTBStatusEnd, 0},
        {"no end time", 5, std::nullopt, kTBStatusBattle, "00:00:01", 6, std::nullopt, "00:00:00",
         kTBStatusBattle, 0},
    };
    answerWith("teambattle/view", teamView(times(200, 5)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openView(kPageIndexTeamBattleView, teamView(times(c.startTime, c.endTime)));
        TeamBattleViewLayer* layer = teamBattleView();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getStatus(), c.statusAtBuild);
        EXPECT_EQ(text(layer->getTimeLabel()), c.labelAtBuild);
        stepSeconds(1);
        EXPECT_EQ(sent("teambattle/view").size(), c.viewRequests);
        if (c.viewRequests) {
            ASSERT_NE(teamBattleView(), nullptr);
            EXPECT_EQ(teamBattleView()->getStatus(), kTBStatusEnd) << "the fresh answer's view";
            EXPECT_TRUE(isOnScreen("team_battle_end_desc"));
            continue;
        }
        EXPECT_EQ(commonNumber("team_battle_detail", "start_time"), c.startAfter);
        EXPECT_EQ(commonNumber("team_battle_detail", "end_time"), c.endAfter.value_or(-1));
        EXPECT_EQ(text(layer->getTimeLabel()), c.labelAfter);
        EXPECT_EQ(layer->getStatus(), c.statusAfter);
        if (c.startAfter == 43200) {
            EXPECT_FLOAT_EQ(layer->getStatusBar()->getPercentage(), 50.0f);
        }
        stepSeconds(5);
        EXPECT_TRUE(sent("teambattle/view").empty()) << "never asks for itself again";
    }
}

TEST_F(EventViewTest, TheArenaWaitsThreeHours) {
    openView(kPageIndexTarvokView,
             R"({"result_code":0,"result_msg":"","tarvok_detail":{"tarvok_id":743,"map":2,)"
             R"("start_time":-1,"end_time":-10800}})");
    auto* layer = screenAs<TarvokViewLayer>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTimeLabel()->getString(), "03:00:00");
    EXPECT_TRUE(isOnScreen("tarvok_arena_wait_desc"));
    EXPECT_FALSE(layer->isScheduled(&EventViewLayer::BattleTimer));
}

// The battle points of a player who takes part: the view shows them one tick on at once, and
// the next tick a second later.
TEST_F(EventViewTest, BattlePointsComeBackEveryTenMinutesUpToTheCap) {
    struct Case {
        int points, max, pointTime;
        std::string pointsAtBuild, timeAtBuild;
        int storedPoints, storedTime;  // after the build's tick
        std::string timeAfter;         // one second later
    };
    const Case cases[] = {
        {1, 5, 3, "1/5", "0:02", 1, 2, "0:01"},
        {1, 5, 2, "1/5", "0:01", 1, 1, "10:00"},
        {1, 5, 1, "2/5", "10:00", 2, 600, "9:59"},
        {4, 5, 1, "5/5", "MAX", 5, 600, "MAX"},
        {7, 5, 30, "7/5", "MAX", 7, 30, "MAX"},
        {0, 5, 3602, "0/5", "01:00:01", 0, 3601, "60:00"},
        {0, 5, 600, "0/5", "9:59", 0, 599, "9:58"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointTime);
        openView(kPageIndexTeamBattleView,
                 teamView(times(100, -1000), ownRecord(c.points, c.max, c.pointTime)));
        TeamBattleViewLayer* layer = teamBattleView();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(text(layer->getBattlePointLabel()), c.pointsAtBuild);
        EXPECT_EQ(text(layer->getPointTimeLabel()), c.timeAtBuild);
        EXPECT_EQ(text(layer->getTimeLabel()), "00:16:39") << "one tick on at once";
        EXPECT_EQ(commonNumber("user_team_battle_info", "battle_point"), c.storedPoints);
        EXPECT_EQ(commonNumber("user_team_battle_info", "point_time"), c.storedTime);
        stepSeconds(1);
        EXPECT_EQ(text(layer->getPointTimeLabel()), c.timeAfter);
        EXPECT_EQ(text(layer->getTimeLabel()), "00:16:38");
    }
}

// A joined view built from a fresh answer asks for no view until its first real end, though its
// build's tick may bring the battle time to 0: the tick that reaches an end a second later does.
TEST_F(EventViewTest, AJoinedViewAsksForNoViewBeforeItsFirstRealEnd) {
    const struct {
        int endTime;
        const char* labelAtBuild;
        int quietSeconds;  // seconds without a view request after the build
    } cases[] = {{-1, "00:00:00", 0}, {-2, "00:00:01", 0}, {-10, "00:00:09", 8}};
    answerWith("teambattle/view", teamView(times(90000, 5), ownRecord(1, 5, 100)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endTime);
        openView(kPageIndexTeamBattleView, teamView(times(100, c.endTime), ownRecord(1, 5, 100)));
        ASSERT_NE(teamBattleView(), nullptr);
        EXPECT_EQ(text(teamBattleView()->getTimeLabel()), c.labelAtBuild);
        EXPECT_TRUE(sent("teambattle/view").empty()) << "none at build";
        stepSeconds(c.quietSeconds);
        EXPECT_TRUE(sent("teambattle/view").empty());
        ASSERT_EQ(teamBattleView()->getStatus(), kTBStatusBattle);
        stepSeconds(1);
        EXPECT_EQ(sent("teambattle/view").size(), 1u) << "at the real end";
        ASSERT_NE(teamBattleView(), nullptr);
        EXPECT_EQ(teamBattleView()->getStatus(), kTBStatusEnd) << "the fresh answer's view";
        stepSeconds(3);
        EXPECT_EQ(sent("teambattle/view").size(), 1u);
    }
}

// The live view and the attack result screen show the same record alike, one tick on.
TEST_F(EventViewTest, TheViewAndTheResultShowTheSameRecordAlike) {
    openView(kPageIndexTeamBattleView, teamView(times(100, -1000), ownRecord(3, 5, 600)));
    ASSERT_NE(teamBattleView(), nullptr);
    EXPECT_EQ(text(teamBattleView()->getPointTimeLabel()), "9:59");
    testsupport::setDocument(
        GameData::getInstance()->m_battleProcDoc,
        R"({"result_code":0,"result_msg":"","team_battle_result":{"is_win":true},)"
        R"("user_team_battle_info":)" +
            ownRecord(3, 5, 600) + "}");
    view()->movePage(kPageIndexTeamBattleResult, false, -1, -1);
    settle();
    auto* result = screenAs<EventResultLayer>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(text(result->getPointTimeLabel()), "9:59");
    EXPECT_EQ(text(result->getBattlePointLabel()), "3/5");
}

TEST_F(EventViewTest, TheOwnBoxFollowsTheStatusAndTheRecord) {
    struct Case {
        const char* name;
        std::string answer;
        bool joined;
        const char* shown;
        bool ticking;
    };
    const Case cases[] = {
        {"running, in it", teamView(times(10, -100), ownRecord(1, 5, 100)), true,
         "TeamRank: ", true},
        {"running, not in it", teamView(times(10, -100)), false, "no_team_desc", true},
        {"running, record as a list", teamView(times(10, -100), "[]"), false, "no_team_desc", true},
        {"over without points",
         teamView(times(90000, 10), R"({"team":2,"point":0,"team_rank":1,"rank":3,"reward":"{}"})"),
         false, "team_battle_not_join", false},
        {"over, reward not JSON",
         teamView(times(90000, 10), R"({"team":2,"point":9,"rank":3,"reward":"no"})"), true,
         "team_battle_end_desc", false},
        {"waiting", teamView(times(-50, -90000), ownRecord(1, 5, 100)), true,
         "team_battle_wait_desc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openView(kPageIndexTeamBattleView, c.answer);
        TeamBattleViewLayer* layer = teamBattleView();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->isJoined(), c.joined);
        EXPECT_TRUE(isOnScreen(c.shown));
        EXPECT_EQ(layer->isScheduled(&EventViewLayer::BattleTimer), c.ticking);
        EXPECT_EQ(layer->getBattlePointLabel() != nullptr,
                  c.joined && layer->getStatus() == kTBStatusBattle);
    }
}

// Against the server's own rules, its clock stepped with the scene's: the battle runs out while
// the view is open.
TEST_F(EventViewTest, TheBattleEndsWhileTheViewIsOpen) {
    constexpr int64_t kWorldStart = 1'700'000'000;
    server->clearOverrides();
    std::string error;
    ASSERT_TRUE(server->seatFixture("main scene test device", "veteran", error)) << error;
    server->clock().set(kWorldStart);
    openMainView(kPageIndexTeamBattle);
    // The running battle began an hour before the world was placed, and lasts a day.
    server->clock().set(kWorldStart + 82800 - 3);
    ASSERT_NE(screenAs<EventEntryLayer>(), nullptr);
    tapButton(screenAs<EventEntryLayer>()->getEventButton());
    ASSERT_NE(teamBattleView(), nullptr);
    EXPECT_EQ(teamBattleView()->getTimeLabel()->getString(), "00:00:02") << "one tick on";
    server->clearLog();
    // The view's clock, a tick ahead, runs out a second before the server's battle: the fresh
    // view still runs, at 00:00:00, and asks again only at its own first end, a second later.
    for (int second = 0; second < 2; ++second) {
        server->clock().advance(1);
        stepSeconds(1);
    }
    EXPECT_EQ(sent("teambattle/view").size(), 1u);
    ASSERT_NE(teamBattleView(), nullptr);
    EXPECT_EQ(teamBattleView()->getStatus(), kTBStatusBattle);
    EXPECT_EQ(teamBattleView()->getTimeLabel()->getString(), "00:00:00");
    server->clock().advance(1);
    stepSeconds(1);
    EXPECT_EQ(sent("teambattle/view").size(), 2u);
    ASSERT_NE(teamBattleView(), nullptr);
    EXPECT_EQ(teamBattleView()->getStatus(), kTBStatusEnd);
    EXPECT_TRUE(isOnScreen("team_battle_end_desc"));
    server->clearLog();
    for (int second = 0; second < 60; ++second) {
        server->clock().advance(1);
        stepSeconds(1);
    }
    EXPECT_TRUE(sent("teambattle/view").empty());
}

TEST_F(EventViewTest, WithoutAnEndTimeTheViewStaysAndBackOpensTheEntryPage) {
    answerWith("teambattle/main", R"({"result_code":0,"result_msg":"","team_battle_info":[]})");
    openView(kPageIndexTeamBattleView, teamView(times(5, std::nullopt), ownRecord(5, 5, 0)));
    stepSeconds(10);
    EXPECT_LE(sent("teambattle/view").size(), 1u);
    ASSERT_NE(teamBattleView(), nullptr);
    EXPECT_EQ(teamBattleView()->getTimeLabel()->getString(), "00:00:00");
    tapBack(teamBattleView());
    EXPECT_EQ(sent("teambattle/main").size(), 1u);
    EXPECT_NE(screenAs<TeamBattleLayer>(), nullptr);
    EXPECT_EQ(GameData::getInstance()->m_pageHistory.back(), kPageIndexTeamBattle);
}

TEST_F(EventViewTest, AViewAnswerIsReadAlone) {
    // A team battle's view with its players, and a login's g_user_info left in the document.
    openView(kPageIndexTeamBattleView,
             teamView(times(10, -100), ownRecord(1, 5, 100),
                      R"(,"battle_join_users_count":3,"battle_join_users":)" + joinRows(3)));
    testsupport::setDocument(common(),
                             R"({"result_code":0,"result_msg":"","g_user_info":{"coin":5}})");
    openView(kPageIndexTeamBattleView,
             teamView(times(10, -100), ownRecord(1, 5, 100),
                      R"(,"battle_join_users_count":3,"battle_join_users":)" + joinRows(3)));
    const std::string arenaDetail =
        R"({"result_code":0,"result_msg":"","tarvok_detail":{"tarvok_id":743,"map":2,)"
        R"("start_time":10,"end_time":-100})";
    // An arena the player takes part in...
    deliverView(kPageIndexTarvokView,
                arenaDetail + R"(,"user_tarvok_info":{"team":1,"point":5,"rank":2,)"
                              R"("battle_point":3,"max_battle_point":5,"point_time":100,)"
                              R"("reward":""}})");
    ASSERT_NE(screenAs<TarvokViewLayer>(), nullptr);
    ASSERT_TRUE(screenAs<TarvokViewLayer>()->isJoined());
    // ...then one whose answer carries neither players nor the player's record.
    deliverView(kPageIndexTarvokView, arenaDetail + "}");
    auto* arena = screenAs<TarvokViewLayer>();
    ASSERT_NE(arena, nullptr);
    EXPECT_FALSE(arena->isJoined()) << "the record of the view before is not this answer's";
    for (auto* sprite : NodeFinder::byType<engine::Sprite>(arena)) {
        EXPECT_EQ(sprite->getFile().find("image/leader/"), std::string::npos)
            << "no markers and no rows: " << sprite->getFile();
    }
    EXPECT_FALSE(isOnScreen("P1"));
    EXPECT_EQ(testsupport::userInt("coin"), 123456) << "the login's stale record was not merged";
}

}  // namespace
}  // namespace eventtest

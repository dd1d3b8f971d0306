// The entry screens of the timed events as a player meets them: the countdown of the current
// event and its button, the previous event's Result box, and the arena's choice of its current
// arena.

#include <functional>
#include <string>
#include <vector>

#include "events/GuildWarLayer.h"
#include "events/TarvokLayer.h"
#include "events/TeamBattleLayer.h"
#include "events/TeamBattleViewLayer.h"
#include "tests/events/EventScreenFixture.h"
#include "ui/CommonButton.h"

namespace eventtest {
namespace {

// Opens the entry screens on canned main answers and checks what they draw, how their countdowns
// tick and which event each button asks for. The times in these answers are relative seconds:
// positive means gone by, negative means still to come, so a start_time of -90 is a battle that
// begins in a minute and a half. The builders put together the JSON, the screen is opened on it,
// and stepSeconds then moves the clock the countdowns follow. EventEntryLayer is the shared base,
// so label, button and schedule are read the same way on all three screens.
std::string battleRecord(int id, int startTime, int endTime, const int (&counts)[4]) {
    return R"({"team_battle_id":)" + std::to_string(id) + R"(,"start_time":)" +
           std::to_string(startTime) + R"(,"end_time":)" + std::to_string(endTime) +
           R"(,"team1_count":)" + std::to_string(counts[0]) + R"(,"team2_count":)" +
           std::to_string(counts[1]) + R"(,"team3_count":)" + std::to_string(counts[2]) +
           R"(,"team4_count":)" + std::to_string(counts[3]) + "}";
}

// The list's name is a parameter because each event stores its records under another key. No
// records give "[]", the answer for a time without events.
std::string mainAnswer(const char* list, const std::vector<std::string>& records) {
    std::string answer = R"({"result_code":0,"result_msg":"",")" + std::string(list) + R"(":[)";
    for (size_t i = 0; i < records.size(); ++i) answer += (i ? "," : "") + records[i];
    return answer + "]}";
}

class EventEntryTest : public EventScreenTest {
protected:
    // The countdown text and the button's caption of the current box.
    struct Face {
        std::string label;
        std::string caption;
    };
    // Gives empty texts when the screen, its label or its button is missing, so that a test
    // without a box fails on a comparison and does not follow a null pointer.
    Face face() const {
        auto* entry = screenAs<EventEntryLayer>();
        if (!entry || !entry->getTimeLabel() || !entry->getEventButton()) return {};
        return {entry->getTimeLabel()->getString(),
                entry->getEventButton()->getLabel()->getString()};
    }
    // Asks for the method of the base class, under which every entry screen schedules its
    // countdown. False also when no entry screen is open.
    bool ticking() const {
        auto* entry = screenAs<EventEntryLayer>();
        return entry && entry->isScheduled(&EventEntryLayer::scheduleBattleTime);
    }
};

// Each case is looked at when built, after 89 seconds and after 90, so the last two checks stand
// on either side of the moment a 90-second countdown runs out.
TEST_F(EventEntryTest, TheCurrentBattleCountsDownFromItsMainAnswer) {
    struct Case {
        const char* name;
        int startTime;
        int endTime;
        int records;
        Face atBuild;
        Face after89;
        Face after90;
        bool tickingAfter90;
    };
    // Worked through: "running with the previous one" has 86400 - 3600 = 82800 s left, which is
    // 23:00:00, and 89 ticks later 82711 s, which is 22:58:31. The text takes the form with hours
    // only above 3600 s: 3600 reads 60:00 while 3601 reads 01:00:01. A battle built with nothing
    // left shows 0:00 first and turns to End as it ticks.
    const Case cases[] = {
        // The wait runs out on the 90th tick; the battle countdown then takes off the 90 s that
        // went by since the main answer.
        {"waiting",
         -90,
         -3690,
         1,
         {"wait_time: 1:30", "Join"},
         {"wait_time: 0:01", "Join"},
         {"end_time: 60:00", "Battle"},
         true},
        {"running with the previous one",
         3600,
         -86400 + 3600,
         2,
         {"end_time: 23:00:00", "Battle"},
         {"end_time: 22:58:31", "Battle"},
         {"end_time: 22:58:30", "Battle"},
         true},
        {"running out",
         1000,
         -90,
         3,
         {"end_time: 1:30", "Battle"},
         {"end_time: 0:01", "Battle"},
         {"End", "Result"},
         false},
        {"starting now",
         0,
         -3601,
         1,
         {"end_time: 01:00:01", "Battle"},
         {"end_time: 58:32", "Battle"},
         {"end_time: 58:31", "Battle"},
         true},
        {"over",
         86400,
         0,
         1,
         {"end_time: 0:00", "Battle"},
         {"End", "Result"},
         {"End", "Result"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The four team counts add up to the join count on the screen: 3 + 0 + 5 + 2 = 10.
        std::vector<std::string> records = {
            battleRecord(702, c.startTime, c.endTime, {3, 0, 5, 2})};
        // Older battles get the ids 701 and 700 and ended long ago, so the first record remains
        // the current one.
        for (int i = 1; i < c.records; ++i) {
            records.push_back(battleRecord(702 - i, 200000, 100000, {1, 1, 1, 1}));
        }
        openEntry(kPageIndexTeamBattle, "teambattle/main", mainAnswer("team_battle_info", records));
        ASSERT_NE(screenAs<TeamBattleLayer>(), nullptr);
        EXPECT_EQ(face().label, c.atBuild.label);
        EXPECT_EQ(face().caption, c.atBuild.caption);
        EXPECT_TRUE(isOnScreen("join_count: 10"));
        // The previous event's box needs a list of exactly two; the case with three records must
        // not show it.
        EXPECT_EQ(isOnScreen("TeamBattle Result"), c.records == 2) << "only beside exactly two";
        stepSeconds(89);
        EXPECT_EQ(face().label, c.after89.label);
        EXPECT_EQ(face().caption, c.after89.caption);
        stepSeconds(1);
        EXPECT_EQ(face().label, c.after90.label);
        EXPECT_EQ(face().caption, c.after90.caption);
        // Once End is reached the schedule must be gone, while a wait that runs out goes on
        // ticking as the battle's countdown.
        EXPECT_EQ(ticking(), c.tickingAfter90);
        EXPECT_TRUE(sent("teambattle/view").empty()) << "the entry screen asks for nothing";
    }
}

// Two events can stand on one screen, so each button must send the id of its own box: Result asks
// for 701, the current battle's button for 702.
TEST_F(EventEntryTest, ButtonsOpenTheViewOfTheirOwnEvent) {
    openEntry(kPageIndexTeamBattle, "teambattle/main",
              mainAnswer("team_battle_info", {battleRecord(702, 60, -600, {1, 2, 3, 4}),
                                              battleRecord(701, 90000, 3000, {1, 1, 1, 1})}));
    // The canned answer is in place before the tap, because the tap sends the request at once.
    answerWith("teambattle/view",
               R"({"result_code":0,"result_msg":"","team_battle_detail":{"team_battle_id":701,)"
               R"("start_time":90000,"end_time":3000}})");
    // The previous event's box lies below the current one, so it is scrolled into reach before the
    // tap.
    scrollToBottom();
    tapText("Result");
    ASSERT_EQ(sent("teambattle/view").size(), 1u);
    EXPECT_EQ(sent("teambattle/view")[0].field("tb_id"), "701");
    ASSERT_NE(screenAs<TeamBattleViewLayer>(), nullptr);
    // The view is entered as a page of its own, so it must be the latest entry of the history.
    EXPECT_EQ(GameData::getInstance()->m_pageHistory.back(), kPageIndexTeamBattleView);

    // Clears the first part's request; the count of one below would otherwise see two.
    server->clearLog();
    openEntry(kPageIndexTeamBattle, "teambattle/main",
              mainAnswer("team_battle_info", {battleRecord(702, 60, -600, {1, 2, 3, 4})}));
    // Taps the current box's button through its pointer, whatever its caption says at that moment.
    tapButton(screenAs<EventEntryLayer>()->getEventButton());
    ASSERT_EQ(sent("teambattle/view").size(), 1u);
    EXPECT_EQ(sent("teambattle/view")[0].field("tb_id"), "702");
    EXPECT_NE(screenAs<TeamBattleViewLayer>(), nullptr);
}

// Here the box shows the clan_count of the record as it stands, where the team battle adds up four
// counts.
TEST_F(EventEntryTest, TheClanWarCountsClansAndHoldsItsIdsFromTheBuild) {
    openEntry(
        kPageIndexGuildWar, "clanwar/main",
        mainAnswer("clan_war_info",
                   {R"({"clan_war_id":721,"start_time":-90,"end_time":-86490,"clan_count":25})",
                    R"({"clan_war_id":720,"start_time":90000,"end_time":3600,"clan_count":9})"}));
    ASSERT_NE(screenAs<GuildWarLayer>(), nullptr);
    EXPECT_TRUE(isOnScreen("Guild: 25"));
    EXPECT_TRUE(isOnScreen("GuildWar Result"));
    stepSeconds(90);
    // 86490 s to the end less the 90 s of waiting leave 86400 s, a full day.
    EXPECT_EQ(face().label, "end_time: 24:00:00");
    // The stored list changes under the screen: the buttons keep the ids they were built with.
    testsupport::setDocument(common(), mainAnswer("clan_war_info", {}));
    answerWith("clanwar/view", R"({"result_code":0,"result_msg":""})");
    scrollToBottom();
    tapText("Result");
    ASSERT_EQ(sent("clanwar/view").size(), 1u);
    // 720 is the id of the second record. The list is empty by now, so a button that looked its id
    // up at the tap could not have found it.
    EXPECT_EQ(sent("clanwar/view")[0].field("cw_id"), "720");
}

// An empty list is a normal answer: the screen must still open with its description, but without a
// button, and with nothing scheduled that would tick on a missing label.
TEST_F(EventEntryTest, AnEmptyListShowsThePictureWithoutButtonOrCountdown) {
    openEntry(kPageIndexTeamBattle, "teambattle/main", mainAnswer("team_battle_info", {}));
    ASSERT_NE(screenAs<TeamBattleLayer>(), nullptr);
    EXPECT_EQ(screenAs<EventEntryLayer>()->getEventButton(), nullptr);
    EXPECT_FALSE(ticking());
    EXPECT_FALSE(isOnScreen("Join"));
    EXPECT_TRUE(isOnScreen("team_battle_desc"));
}

// Each entry screen's named drawing of its boxes draws them from the main answer as stored when
// it is called: after an empty list, a list with one waiting event gives its box its button and
// its countdown.
TEST_F(EventEntryTest, EachEntryScreenDrawsItsEventBoxesFromTheStoredAnswer) {
    struct Case {
        const char* name;
        int page;
        const char* route;
        const char* list;
        std::string record;
        // A function and not a screen pointer, since the table is filled before the screen of its
        // case is opened.
        std::function<void()> render;
    };
    const Case cases[] = {
        {"team battle", kPageIndexTeamBattle, "teambattle/main", "team_battle_info",
         battleRecord(5, -90, -3690, {1, 2, 3, 4}),
         [this] { screenAs<TeamBattleLayer>()->renderTeamBattleInfo(); }},
        {"clan war", kPageIndexGuildWar, "clanwar/main", "clan_war_info",
         R"({"clan_war_id":9,"start_time":-90,"end_time":-3690,"clan_count":25})",
         [this] { screenAs<GuildWarLayer>()->renderGuildWarInfo(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openEntry(c.page, c.route, mainAnswer(c.list, {}));
        // Proves that the box starts out without a button, so the one found later can only come
        // from the call to render.
        ASSERT_EQ(screenAs<EventEntryLayer>()->getEventButton(), nullptr);
        // The document is replaced behind the screen's back. Nothing is redrawn by that alone; the
        // call that follows has to read it.
        testsupport::setDocument(GameData::getInstance()->m_commonDoc,
                                 mainAnswer(c.list, {c.record}));
        c.render();
        ASSERT_NE(screenAs<EventEntryLayer>()->getEventButton(), nullptr);
        EXPECT_EQ(face().label, "wait_time: 1:30");
        EXPECT_EQ(face().caption, "Join");
        EXPECT_TRUE(ticking());
    }
}

// The arena's boxes: which arena is current, what each box offers, and which countdown ticks.
TEST_F(EventEntryTest, TheArenaChoosesItsCurrentArena) {
    // Builds one arena record. The member count and the end time are what the cases vary.
    const auto arena = [](int id, int members, int endTime) {
        return R"({"tarvok_id":)" + std::to_string(id) + R"(,"map":1,"member_count":)" +
               std::to_string(members) + R"(,"end_time":)" + std::to_string(endTime) + "}";
    };
    // The answer carries two lists, the player's own arenas and all arenas, and the choice of the
    // current one depends on both.
    const auto lists = [](const std::string& mine, const std::string& all) {
        return R"({"result_code":0,"result_msg":"","my_arena_info":[)" + mine +
               R"(],"all_arena_info":[)" + all + "]}";
    };
    struct Case {
        const char* name;
        std::string answer;
        int current;
        std::vector<std::string> captions;  // of every box, top to bottom
        std::string countdownAfterOne;      // the current box's label after a tick ("" none)
    };
    // In the first case arena 741 stands in both lists yet gives one box, so there are two
    // captions and not three. In the second the player's arena ended 10 s ago: 743 becomes current
    // and comes first with Join, while 742 keeps a Result box below. In the last, an own arena of
    // four members with nothing in the other list gives the id 0 and no box at all.
    const Case cases[] = {
        {"my full running arena",
         lists(arena(741, 6, -300), arena(741, 6, -300) + "," + arena(743, 6, -900)),
         741,
         {"View", "View"},
         "end_time: 4:59"},
        {"my arena is over",
         lists(arena(742, 6, 10), arena(743, 5, -10800)),
         743,
         {"Join", "Result"},
         ""},
        {"five members",
         lists("", arena(743, 5, -10800) + "," + arena(744, 3, -10800)),
         743,
         {"Join"},
         ""},
        {"nothing at all", lists(arena(745, 4, -10800), ""), 0, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openEntry(kPageIndexTarvok, "tarvok/main", c.answer);
        auto* entry = screenAs<TarvokLayer>();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->getCurrentTarvokId(), c.current);
        std::vector<std::string> captions;
        // Collects the buttons of every box in the order the finder meets them, which the cases
        // list from top to bottom.
        for (auto* button : NodeFinder::byType<CommonButton>(entry)) {
            captions.push_back(button->getLabel()->getString());
        }
        EXPECT_EQ(captions, c.captions);
        stepSeconds(1);
        const bool ticks = !c.countdownAfterOne.empty();
        // A current arena that can still be joined has no countdown, so nothing may be scheduled
        // for it.
        EXPECT_EQ(entry->isScheduled(&EventEntryLayer::scheduleBattleTime), ticks);
        if (ticks) {
            EXPECT_EQ(face().label, c.countdownAfterOne);
            // The tick sets the caption as well as the time: the button said View when it was
            // built and says Battle one second later.
            EXPECT_EQ(face().caption, "Battle");
            EXPECT_TRUE(isOnScreen("end_time: 15:00")) << "another arena's countdown stands";
        }
    }
}

// With 2 seconds left, two ticks bring the countdown to its end. The caption changes then, but the
// button must keep the id 741 it was built with.
TEST_F(EventEntryTest, TheArenasCountdownEndsInResultAndItsButtonStillOpensItsView) {
    openEntry(kPageIndexTarvok, "tarvok/main",
              R"({"result_code":0,"result_msg":"","my_arena_info":[{"tarvok_id":741,"map":1,)"
              R"("member_count":6,"end_time":-2}],"all_arena_info":[]})");
    stepSeconds(2);
    EXPECT_EQ(face().label, "End");
    EXPECT_EQ(face().caption, "Result");
    // The schedule has to stop at the end, or further ticks would keep working on a finished
    // countdown.
    EXPECT_FALSE(screenAs<TarvokLayer>()->isScheduled(&EventEntryLayer::scheduleBattleTime));
    answerWith("tarvok/view", R"({"result_code":0,"result_msg":""})");
    tapText("Result");
    ASSERT_EQ(sent("tarvok/view").size(), 1u);
    EXPECT_EQ(sent("tarvok/view")[0].field("tk_id"), "741");
}

}  // namespace
}  // namespace eventtest

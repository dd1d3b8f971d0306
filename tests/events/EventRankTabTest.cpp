// The live views' rank tab as a player pages and switches it: the page buttons, the team and
// clan buttons, the numbering of ranked rows, and what the tab answers store.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/MenuItem.h"
#include "events/GuildWarViewLayer.h"
#include "events/TarvokViewLayer.h"
#include "events/TeamBattleViewLayer.h"
#include "tests/events/EventScreenFixture.h"
#include "ui/CommonTab2.h"
#include "ui/GroupMenu.h"

namespace eventtest {
namespace {

// Opens the live views on canned answers and works their rank tab the way a player does, then
// compares the rows on screen, the requests sent and the documents stored. A view answer carries
// the first page of players; later pages and other teams come from join_users, whose answers pass
// through the tab's own document and reach the shared one only while the rank tab is shown. The
// language table is replaced by short texts with a number in them, so that row numbers and player
// counts can be read back from the labels. The own record puts the player in team 3, the team
// marked at the start.
constexpr const char* kOwnRecord =
    R"({"team_battle_id":702,"team":3,"point":5,"team_rank":1,"rank":1,"battle_point":5,)"
    R"("max_battle_point":5,"point_time":0,"reward":""})";

// The count and the rows are given apart, because the count covers all players while the rows are
// one page of them. With joined false the own record is left out, as for a viewer who does not
// take part.
std::string teamView(int count, const std::string& rows, bool joined = true) {
    return R"({"result_code":0,"result_msg":"","team_battle_detail":{"team_battle_id":702,)"
           R"("start_time":10,"end_time":-1000},)" +
           std::string(joined ? R"("user_team_battle_info":)" + std::string(kOwnRecord) + ","
                              : "") +
           R"("battle_join_users_count":)" + std::to_string(count) + R"(,"battle_join_users":)" +
           rows + "}";
}

// The answer to a request for a page or a team: a count and rows without the event's details.
std::string joinUsers(int count, const std::string& rows) {
    return R"({"result_code":0,"result_msg":"","battle_join_users_count":)" +
           std::to_string(count) + R"(,"battle_join_users":)" + rows + "}";
}

// Clans get the ids 7800, 7801 and so on with falling points. The three players are fixed, and the
// one in the middle has 0 points, which the numbering test needs.
std::string clanWarView(int clans) {
    std::string ranking = "[";
    for (int i = 0; i < clans; ++i) {
        ranking += std::string(i ? "," : "") + R"({"clan_id":)" + std::to_string(7800 + i) +
                   R"(,"clan_name":"Clan )" + std::to_string(i) +
                   R"(","clan_logo":1,"clan_point":)" + std::to_string(1000 - i) +
                   R"(,"member_count":4})";
    }
    return R"({"result_code":0,"result_msg":"","clan_war_detail":{"clan_war_id":721,)"
           R"("start_time":10,"end_time":-1000},"clan_war_ranking":)" +
           ranking + R"(],"battle_join_users_count":3,"battle_join_users":[)" +
           R"({"user_name":"A","level":1,"nation_id":1,"point":50},)"
           R"({"user_name":"B","level":1,"nation_id":1,"point":0},)"
           R"({"user_name":"C","level":1,"nation_id":1,"point":30}]})";
}

class EventRankTabTest : public EventScreenTest {
protected:
    void SetUp() override {
        EventScreenTest::SetUp();
        useLanguageTable({{"Rank", "Rank %d"}, {"team_battle_join_rank", "Players: %d"}});
    }
    EventViewLayer* eventView() const { return screenAs<EventViewLayer>(); }
    // Tag 1 is the button to the previous page, tag 2 the one to the next. Null means that the
    // page offers no such button, or that no view is open.
    engine::Node* pageButton(int tag) const {
        return eventView() ? eventView()->getTabLayer()->getChildByTag(tag) : nullptr;
    }
    // The rank texts of the rows, top to bottom.
    std::vector<std::string> rankTexts() const {
        std::vector<std::string> ranks;
        for (const std::string& text : tabTexts(eventView())) {
            // Takes texts that begin with "Rank", and " - ", which the team battle shows in place
            // of a rank. The tab's caption "TabRank" does not begin that way and stays out.
            if (text.rfind("Rank", 0) == 0 || text == " - ") ranks.push_back(text);
        }
        return ranks;
    }
    // Names are told from the other texts by their shape alone: up to three characters with a
    // capital first. "Rank 1" is too long to pass, and new test names must keep to that shape.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const std::string& text : tabTexts(eventView())) {
            // The rows' names: "A" to "C", "P1" to "P99".
            if (!text.empty() && text.size() <= 3 &&
                std::isupper(static_cast<unsigned char>(text[0]))) {
                found.push_back(text);
            }
        }
        return found;
    }
    // The first group of buttons in the tab, one for each team or clan. A view must be open; null
    // means that the tab has no such group.
    GroupMenu* selector() const {
        const auto menus = NodeFinder::byType<GroupMenu>(eventView()->getTabLayer());
        return menus.empty() ? nullptr : menus.front();
    }
    void tapTab(const char* label) {
        auto* tabs = NodeFinder::byType<CommonTab2>(eventView()).front();
        // Taps the first match and leaves. The loop serves only to reach FAIL when the label is
        // not found.
        for (engine::Node* node : NodeFinder::byText(tabs, label)) {
            app->tap(node);
            settle();
            app->stepFrames(1);
            return;
        }
        FAIL() << "no tab " << label;
    }
};

TEST_F(EventRankTabTest, PageButtonsFollowTheCountAndAskForTheMarkedTeam) {
    struct Case {
        int count;
        int nexts;  // taps of Next before the check
        bool prev;
        bool next;
    };
    // A page holds 20 players. So 20 need no buttons, 21 need Next on page 1 and Previous on page
    // 2, and with 45 the second of three pages has both.
    const Case cases[] = {
        {0, 0, false, false}, {20, 0, false, false}, {21, 0, false, true},
        {21, 1, true, false}, {45, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " players, page " + std::to_string(c.nexts + 1));
        const int rows = std::min(c.count, 20);
        openView(kPageIndexTeamBattleView, teamView(c.count, joinRows(rows)));
        // The second page: for 21 players one row, for 45 a full 20, numbered from 21 on. Counts
        // up to 20 never ask for it, as those cases do not tap Next.
        answerWith("teambattle/join_users",
                   joinUsers(c.count, joinRows(std::min(c.count - 20, 20), 1 << 30, 21)));
        ASSERT_NE(eventView(), nullptr);
        EXPECT_EQ(eventView()->getSelectedTeam(), 3);
        EXPECT_TRUE(isOnScreen("Players: " + std::to_string(c.count)));
        for (int i = 0; i < c.nexts; ++i) {
            scrollToBottom();
            // The plain node is cast to the button type that tapButton takes.
            tapButton(dynamic_cast<CommonButton*>(pageButton(2)));
        }
        // Without a tap the list must be empty, which also shows that opening the view takes its
        // first rows from the view answer.
        const auto requests = sent("teambattle/join_users");
        ASSERT_EQ(requests.size(), static_cast<size_t>(c.nexts));
        if (c.nexts) {
            EXPECT_EQ(requests[0].field("tb_id"), "702");
            EXPECT_EQ(requests[0].field("team"), "3");
            EXPECT_EQ(requests[0].field("page"), "2");
            // Numbering goes on across pages and does not start again at 1.
            EXPECT_EQ(rankTexts().front(), "Rank 21");
        }
        EXPECT_EQ(pageButton(1) != nullptr, c.prev);
        EXPECT_EQ(pageButton(2) != nullptr, c.next);
    }
}

TEST_F(EventRankTabTest, RankedRowsAreNumberedByEachEventsRule) {
    openView(kPageIndexTeamBattleView,
             teamView(3, R"([{"user_name":"A","level":1,"nation_id":1,"point":50},)"
                         R"({"user_name":"B","level":1,"nation_id":1,"point":0},)"
                         R"({"user_name":"C","level":1,"nation_id":1,"point":30}])"));
    // The team battle numbers only players with points, so C follows A directly as Rank 2 although
    // B stands between them.
    EXPECT_EQ(rankTexts(), (std::vector<std::string>{"Rank 1", " - ", "Rank 2"}));

    openView(kPageIndexGuildWarView, clanWarView(3));
    // The clan war numbers by place in the list: B shows no number, but its place still counts and
    // C is Rank 3.
    EXPECT_EQ(rankTexts(), (std::vector<std::string>{"Rank 1", "Rank -", "Rank 3"}));

    // The arena draws its list from the end.
    openView(kPageIndexTarvokView,
             R"({"result_code":0,"result_msg":"","tarvok_detail":{"tarvok_id":743,"map":2,)"
             R"("start_time":10,"end_time":-100},"battle_join_users_count":3,)"
             R"("battle_join_users":)" +
                 joinRows(3) + "}");
    // The last record comes first on screen, and the ranks follow the drawn order, so P3 is Rank
    // 1.
    EXPECT_EQ(names(), (std::vector<std::string>{"P3", "P2", "P1"}));
    EXPECT_EQ(rankTexts(), (std::vector<std::string>{"Rank 1", "Rank 2", "Rank 3"}));
}

// 25 clans are sent but only the first 20 get a button. In five rows that makes four to a row, and
// a height of 400 gives each row 80.
TEST_F(EventRankTabTest, TwentyFiveClansGiveTwentyButtonsInFiveRows) {
    openView(kPageIndexGuildWarView, clanWarView(25));
    GroupMenu* clans = selector();
    ASSERT_NE(clans, nullptr);
    EXPECT_EQ(clans->getChildren().size(), 20u);
    EXPECT_FLOAT_EQ(clans->getContentSize().height, 400.0f);
    EXPECT_EQ(clans->getSelectedItem(), nullptr) << "a viewer without a record marks no clan";
    answerWith("clanwar/join_users", joinUsers(0, "[]"));
    // Each button's tag is its clan's id, so 7805 is the sixth clan. That same id is then sent as
    // clan_id and kept as the selected team.
    app->tap(clans->getChildByTag(7805));
    settle();
    const auto requests = sent("clanwar/join_users");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].field("clan_id"), "7805");
    // Another clan starts at its first page.
    EXPECT_EQ(requests[0].field("page"), "1");
    EXPECT_EQ(eventView()->getSelectedTeam(), 7805);
}

TEST_F(EventRankTabTest, OnlyTheRankTabsAnswersMoveIntoTheSharedDocument) {
    openView(kPageIndexTeamBattleView, teamView(3, joinRows(3)));
    tapTab("Reward");
    EXPECT_TRUE(server->requestLog().empty()) << "the reward tab asks for nothing";
    EXPECT_EQ(eventView()->getTabIndex(), EventViewLayer::kTabReward);
    // Plays an answer that arrives after the player has left the rank tab. The tab's document
    // takes it, with a count of 9, while the shared one must keep the 3 players that the rank tab
    // will draw.
    eventView()->responseBattleTab(joinUsers(9, joinRows(1)));
    EXPECT_EQ(getInt(GameData::getSubDictionary_json(eventView()->getTabDocument(),
                                                     "battle_join_users_count")),
              9);
    EXPECT_EQ(getInt(GameData::getSubDictionary_json(common(), "battle_join_users_count")), 3);
    EXPECT_EQ(GameData::getSubDictionary_json(common(), "battle_join_users").Size(), 3u);

    // Back on the rank tab: page 1 of the team still marked; an answer with a count alone keeps
    // the stored rows.
    answerWith("teambattle/join_users", R"({"result_code":0,"battle_join_users_count":4})");
    tapTab("TabRank");
    const auto requests = sent("teambattle/join_users");
    ASSERT_EQ(requests.size(), 1u);
    // Passing through the reward tab must not lose the marked team.
    EXPECT_EQ(requests[0].field("team"), "3");
    EXPECT_EQ(requests[0].field("page"), "1");
    EXPECT_TRUE(isOnScreen("Players: 4"));
    EXPECT_EQ(names(), (std::vector<std::string>{"P1", "P2", "P3"}));
    // A shorter list replaces the stored one whole.
    answerWith("teambattle/join_users", joinUsers(4, joinRows(1)));
    app->tap(selector()->getChildByTag(2));
    settle();
    // One row and not three: the new list takes the place of the old and is not merged into it.
    EXPECT_EQ(GameData::getSubDictionary_json(common(), "battle_join_users").Size(), 1u);
    EXPECT_EQ(names(), (std::vector<std::string>{"P1"}));
}

// The last argument leaves the own record out. The whole log is checked, so a request on any route
// would fail the test, and the rank rows must stay because no chat takes their place.
TEST_F(EventRankTabTest, TheChatTabOfAPlayerWithoutARecordAsksForNothing) {
    openView(kPageIndexTeamBattleView, teamView(3, joinRows(3), false));
    tapTab("Chat");
    EXPECT_TRUE(server->requestLog().empty());
    EXPECT_EQ(names(), (std::vector<std::string>{"P1", "P2", "P3"})) << "the rows stay";
}

// The number may go into a text only when its placeholder fits. In a printf-style call given an
// int, %s would take the number for a pointer and %n would write through it, so such texts are
// shown unchanged.
TEST_F(EventRankTabTest, ARankTextWithOtherPlaceholdersIsShownAsWritten) {
    // Replaces the table from SetUp, and does so before the view is opened, since its labels are
    // made from the table then.
    useLanguageTable({{"Rank", "%s %d%%"}, {"team_battle_join_rank", "%n %s"}});
    openView(kPageIndexTeamBattleView, teamView(2, joinRows(2)));
    ASSERT_NE(eventView(), nullptr);
    EXPECT_TRUE(isOnScreen("%s %d%%"));
    EXPECT_TRUE(isOnScreen("%n %s"));
}

}  // namespace
}  // namespace eventtest

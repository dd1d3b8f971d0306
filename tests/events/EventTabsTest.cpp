// The live view's chat and reward tabs, and the reward of a finished event.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EventTestFixture.h"
#include "engine/Application.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "events/GuildWarViewLayer.h"
#include "events/TarvokViewLayer.h"
#include "events/TeamBattleViewLayer.h"
#include "popups/NewsBox.h"
#include "tests/support/StoreDocuments.h"
#include "ui/ProfileThumb.h"

namespace {

using events::EventTest;
using testsupport::setDocument;

// Drives the live views in two ways. The chat and end-of-battle tests go through the local server,
// with its requests, clock and seeded draws; the reward tab and rank box tests store a
// hand-written answer in the shared common document and open the page from it. A tap or a page
// move can put a new screen in place, so the tests look the view up again after each such step
// instead of keeping the old pointer.
class EventTabsTest : public EventTest {
protected:
    // The reward test's first attack wins on this seed's draws.
    static constexpr uint32_t kWinningSeed = 2;
    // Another seed may lose the attack, and the reward test then stops at its check for points.
    uint32_t serverSeed() const override { return kWinningSeed; }

    // Opens the chat tab of the team battle's view and lets its fetch come back.
    TeamBattleViewLayer* openChat(MainView* view) {
        auto* teamView = screen<TeamBattleViewLayer>(view);
        // An ASSERT can't be used in a function that returns a value, so a wrong screen is
        // recorded here and null goes back for the caller to assert on.
        EXPECT_NE(teamView, nullptr);
        if (!teamView) return nullptr;
        tapShown("Chat");
        // Drops the requests of opening the tab, so that later counts hold chat sends alone.
        server->clearLog();
        return screen<TeamBattleViewLayer>(view);
    }
    // Types into the chat entry and presses OK.
    void send(TeamBattleViewLayer* teamView, const std::string& typed) {
        teamView->getChatEditBox()->setText(typed);
        tapShown("OK");
    }
    std::vector<std::string> shownComments(TeamBattleViewLayer* teamView) const {
        std::vector<std::string> comments;
        for (auto* card : engine::headless::NodeFinder::byType<NewsBox>(teamView->getTabLayer())) {
            for (auto* label : engine::headless::NodeFinder::byType<engine::Label>(card)) {
                const std::string& shown = label->getString();
                // Only labels that begin with "line " count, which leaves out the other texts of a
                // card. A chat line a test wants to find here must start that way.
                if (shown.rfind("line ", 0) == 0) comments.push_back(shown);
            }
        }
        return comments;
    }
    // The view answer of an event as a test shapes it, stored as the main scene stores one, and
    // the view page opened from it.
    template <class T>
    T* openViewOf(MainView* view, const std::string& answer, int page) {
        // Stored before the move, as the page is built from this document. The result is null when
        // the page that opened is not a T.
        setDocument(GameData::getInstance()->m_commonDoc, answer);
        view->movePage(page, true, -1, -1);
        app->stepFrames(1);
        return screen<T>(view);
    }
};

TEST_F(EventTabsTest, ChatSendsTheTrimmedLineAsTypedAndShowsTheLinesNewestFirst) {
    MainView* view = openTeamBattleView();
    TeamBattleViewLayer* teamView = openChat(view);
    ASSERT_NE(teamView, nullptr);
    struct Case {
        const char* what;
        std::string typed;
        // Compared only in the case that sends nothing; after a sent line the entry has to be
        // empty whatever stands here.
        std::string entry;  // the entry afterwards
        std::string sent;   // the msg that reached the server; "" for no request
    };
    // Each sent text starts with "line " so that shownComments finds it. The longest is 5 + 95 =
    // 100 characters, just at the entry's limit. In the form characters case, an unescaped & would
    // cut the msg field short at "line a".
    const std::vector<Case> cases = {
        {"blanks around", "  line hello \n", "line hello", "line hello"},
        {"only blanks", " \n\t ", "", ""},
        {"form characters", "line a&b=c%", "line a&b=c%", "line a&b=c%"},
        {"a hundred characters", "line " + std::string(95, 'x'), "line " + std::string(95, 'x'),
         "line " + std::string(95, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->clearLog();
        teamView = screen<TeamBattleViewLayer>(view);
        send(teamView, c.typed);
        teamView = screen<TeamBattleViewLayer>(view);
        const auto requests = requestsTo("teambattle/chat");
        if (c.sent.empty()) {
            EXPECT_TRUE(requests.empty());
            EXPECT_EQ(teamView->getChatEditBox()->getText(), c.entry);
            continue;
        }
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].field("msg"), c.sent);
        EXPECT_EQ(requests[0].field("tb_id"), "702");
        EXPECT_TRUE(teamView->getChatEditBox()->getText().empty()) << "a new, empty entry";
    }
    // The lines of all the cases pile up in one chat, so the last one sent comes first, and the
    // blanks-only case leaves no card.
    EXPECT_EQ(shownComments(teamView), (std::vector<std::string>{"line " + std::string(95, 'x'),
                                                                 "line a&b=c%", "line hello"}));
    EXPECT_EQ(teamView->getChatEditBox()->getMaxLength(), 100);
    app->typeText(std::string(101, 'y'));
    EXPECT_EQ(teamView->getChatEditBox()->getText().size(), 100u) << "no 101st character";
}

TEST_F(EventTabsTest, ALineOfAPlayerWithoutARecordStaysInTheEntryUnsent) {
    MainView* view = openTeamBattleView();
    TeamBattleViewLayer* teamView = openChat(view);
    ASSERT_NE(teamView, nullptr);
    // Another answer of the shared document has taken the record away.
    EventRecords::commonDocument().RemoveMember("user_team_battle_info");
    // The blanks around the text are gone afterwards although nothing was sent, so the trimming
    // does not depend on the record being there.
    send(teamView, " line lost ");
    EXPECT_TRUE(requestsTo("teambattle/chat").empty());
    EXPECT_EQ(teamView->getChatEditBox()->getText(), "line lost");
    EXPECT_TRUE(canvasLayersAt(view, 1000).empty()) << "no loading overlay";
}

TEST_F(EventTabsTest, TheRewardTabTitlesItsSectionsAndListsTheTiers) {
    MainView* view = openWithPlayer();
    // One section with two tiers. The first pays gems and units, giving "500, ", the grade and
    // "X2"; the second has grade and count 0, so its "40" stands without a comma or a unit.
    const std::string tiers = R"([[{"index":"1","gems":500,"unit_grade":5,"unit_count":2},)"
                              R"({"index":"2~10","gems":40,"unit_grade":0,"unit_count":0}]])";
    auto* teamView = openViewOf<TeamBattleViewLayer>(
        view,
        R"({"result_code":0,"team_battle_detail":{"team_battle_id":702,"start_time":10,)"
        R"("end_time":-100},"team_battle_reward_data":)" +
            tiers + "}",
        kPageIndexTeamBattleView);
    ASSERT_NE(teamView, nullptr);
    teamView->clickTab(EventViewLayer::kTabReward);
    teamView = screen<TeamBattleViewLayer>(view);
    const std::vector<std::string> rows = labelTexts(teamView->getTabLayer());
    // Four titles for one section of data: a section without tiers still gets its title.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "team_battle_reward_sub_title", "1", "500, ", "grade_name_5", "X2", "2~10",
                        "40", "team_battle_reward_sub_title", "team_battle_reward_sub_title",
                        "team_battle_reward_sub_title"}));

    // The arena's tiers pay oil; none below 1.
    auto* arena = openViewOf<TarvokViewLayer>(
        view,
        R"({"result_code":0,"tarvok_detail":{"tarvok_id":741,"start_time":10,"end_time":-100,)"
        R"("map":1},"tarvok_reward_data":[[{"index":"1","gems":30,"oil":200},)"
        R"({"index":"2","gems":10,"oil":0}],[{"index":"x","gems":1,"oil":1}]]})",
        kPageIndexTarvokView);
    ASSERT_NE(arena, nullptr);
    arena->clickTab(EventViewLayer::kTabReward);
    arena = screen<TarvokViewLayer>(view);
    // The arena has a single titled section, so the second list with its "x" row must not appear.
    // Oil follows the gems as in "30, " and "200"; the tier with oil 0 shows its "10" alone.
    EXPECT_EQ(
        labelTexts(arena->getTabLayer()),
        (std::vector<std::string>{"tarvok_arena_reward_sub_title", "1", "30, ", "200", "2", "10"}));
}

TEST_F(EventTabsTest, TheClanWarsSectionsAreTitledByPlaceInEachLanguage) {
    struct Case {
        engine::Language language;
        std::vector<std::string> places;
    };
    const std::vector<Case> cases = {
        {engine::Language::English, {"1st", "2nd", "3rd", "4-5th", "6-10th", "11-20th", "21th~"}},
        {engine::Language::Korean, {"1", "2", "3", "4-5", "6-10", "11-20", "21~"}},
        {engine::Language::German, {"1st", "2nd", "3rd", "4-5th", "6-10th", "11-20", "21th~"}},
    };
    // The title is swapped for a short pattern, so that the place filled into %s can be read from
    // the label.
    useLanguageTable({{"guild_war_reward_sub_title", "Place %s"}});
    MainView* view = openWithPlayer();
    for (const Case& c : cases) {
        // Set before the page opens, because the titles are made into label texts while the tab is
        // built.
        engine::Application::instance().setLanguage(c.language);
        auto* war = openViewOf<GuildWarViewLayer>(
            view,
            R"({"result_code":0,"clan_war_detail":{"clan_war_id":721,"start_time":10,)"
            R"("end_time":-100},"clan_war_reward_data":[]})",
            kPageIndexGuildWarView);
        ASSERT_NE(war, nullptr);
        war->clickTab(EventViewLayer::kTabReward);
        war = screen<GuildWarViewLayer>(view);
        // The reward data is an empty list, so the tab holds these seven titles and nothing else.
        std::vector<std::string> expected;
        for (const std::string& place : c.places) expected.push_back("Place " + place);
        EXPECT_EQ(labelTexts(war->getTabLayer()), expected);
    }
}

TEST_F(EventTabsTest, TheRankRewardShowsTheCashTheGradeAndAPortraitPerUnit) {
    MainView* view = openWithPlayer();
    struct Case {
        const char* what;
        std::string units;  // the "unit" member, or "" for none
        std::vector<std::string> labels;
        std::vector<float> portraitsX;
    };
    const std::string unit = R"({"unit_id":101,"unit_type":1,"grade":4,"plus":0})";
    const std::string three = "[" + unit + "," + unit + "," + unit + "]";
    const std::vector<Case> cases = {
        {"three units", three, {"Reward", "1200 ", "grade_name_4", "X3"}, {480.0f, 560.0f, 640.0f}},
        {"no unit member", "", {"Reward", "1200 "}, {}},
        {"an empty unit list", "[]", {"Reward", "1200 "}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings its own leading comma, so that leaving the member out still gives valid JSON.
        const std::string units = c.units.empty() ? "" : R"(,"unit":)" + c.units;
        std::string reward = R"({"rank":{"cash":1200)" + units + "}}";
        // The reward travels as a JSON string inside the answer, so its quotes need a backslash.
        // Inserting one at position 1 moves the quote to 2, and the search goes on at 3; resuming
        // at 2 would find the same quote forever.
        for (size_t at = reward.find('"'); at != std::string::npos; at = reward.find('"', at + 2)) {
            reward.insert(at, "\\");
        }
        auto* teamView = openViewOf<TeamBattleViewLayer>(
            view,
            R"({"result_code":0,"team_battle_detail":{"team_battle_id":701,"start_time":90000,)"
            R"("end_time":3600},"user_team_battle_info":{"team":1,"point":300,"rank":2,)"
            R"("team_rank":1,"reward":")" +
                reward + R"("}})",
            kPageIndexTeamBattleView);
        ASSERT_NE(teamView, nullptr);
        std::vector<std::string> labels = labelTexts(teamView->getRankBox());
        // Takes out the rank captions and their figures, rank 2 and team_rank 1, leaving the
        // reward's labels. The figures are matched whole, so "1200 " and "X3" stay.
        std::erase_if(labels, [](const std::string& shown) {
            return shown.find("Rank") != std::string::npos || shown == "2" || shown == "1";
        });
        EXPECT_EQ(labels, c.labels);
        std::vector<float> xs;
        for (auto* portrait :
             engine::headless::NodeFinder::byType<ProfileThumb>(teamView->getRankBox())) {
            xs.push_back(portrait->getPositionX());
        }
        EXPECT_EQ(xs, c.portraitsX);
    }
}

TEST_F(EventTabsTest, TheEndsRewardIsShownAndCreditedOnceThoughTheViewOpensTwice) {
    MainView* view = openTeamBattleView();
    tapShown("Attack");
    // The view is fetched again so that the player's record holds the points of the attack just
    // made.
    view->requestTeamBattleView(events::kRunningBattle);
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    ASSERT_GT(EventRecords::number(*EventRecords::ownRecord(EventRecords::kTeamBattle), "point"), 0)
        << "the attack of seed " << kWinningSeed << " won";
    // Read after the attack and before the end, so that a later rise can only come from the
    // reward.
    const int cash = testsupport::userInt("cash");
    // Moves the server a minute past the end: 82800 seconds were left, and 82860 go by.
    server->clock().advance(events::kBattleLeft + 60);
    view->requestTeamBattleView(events::kRunningBattle);
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    auto* ended = screen<TeamBattleViewLayer>(view);
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(ended->getStatus(), kTBStatusEnd);
    EXPECT_NE(app->findShownText("Reward"), nullptr);
    const int credited = testsupport::userInt("cash");
    EXPECT_GT(credited, cash);
    view->requestTeamBattleView(events::kRunningBattle);
    ASSERT_TRUE(settle());
    EXPECT_EQ(testsupport::userInt("cash"), credited) << "once";
    // The server's own figure is compared too, so a second credit on either side alone would be
    // noticed.
    EXPECT_EQ(*serverInfo("cash"), credited);
}

}  // namespace

// The profile screen: whose profile a page id opens, its tabs, and the actions on another player.

#include "SocialTestFixture.h"
#include "engine/ProgressTimer.h"
#include "popups/MessageLayer.h"
#include "social/UserInfoLayer.h"

namespace socialtest {
namespace {

using gameserver::RouteOverride;

// Opens profiles by page id and compares the requests sent with what the page then shows. After a
// page opens or a tab changes, expectHeightOfRows confirms that the screen's height still fits its
// children.
class UserInfoLayerTest : public SocialTest {
protected:
    // Going to the bank first lets one test open several profiles in a row, each time from another
    // page. The log is cleared in between, so it holds what the profile asked for and not the
    // bank's requests.
    UserInfoLayer* openProfile(MainView* view, int param) {
        moveTo(view, kPageIndexBank);
        server->clearLog();
        moveTo(view, kPageIndexProfile, param);
        return dynamic_cast<UserInfoLayer*>(view->getCurrentScreen());
    }
    // The screen is exactly its rows.
    static void expectHeightOfRows(const engine::Node* screen) {
        // A row left behind by a tab change, or a height not updated after one, would break this
        // equality.
        float rows = 0.0f;
        for (const auto& child : screen->getChildren()) rows += child->getContentSize().height;
        EXPECT_EQ(screen->getContentSize().height, rows);
    }
};

TEST_F(UserInfoLayerTest, ThePageIdSaysWhoseProfileAndWhetherItOffersActions) {
    struct Case {
        int param;
        int32_t shown;
        bool own;
        bool actions;
    };
    // Both 0 and -1 mean the player's own profile, so -1 is not user 1. A positive id shows that
    // player without actions, and a negative one shows the same player with them: 2005 against
    // -2005. The player's own id gets no actions even when negative.
    const Case cases[] = {
        {0, kVeteran, true, false}, {-1, kVeteran, true, false},        {-2005, 2005, false, true},
        {2005, 2005, false, false}, {-kVeteran, kVeteran, true, false},
    };
    MainView* view = openAsVeteran();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        UserInfoLayer* screen = openProfile(view, c.param);
        ASSERT_NE(screen, nullptr);
        const auto sent = requestsTo("user/profile");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].field("target_user_id"), std::to_string(c.shown));
        EXPECT_EQ(screen->getTargetUserId(), c.shown);
        EXPECT_TRUE(marks(screen->getTabBar(), kPageIndexProfile));
        ASSERT_NE(screen->getProfileNode(), nullptr);
        for (const char* own : {"Skill Info", "rank_desc", "Income & Upkeep"}) {
            EXPECT_EQ(countIn(screen, own), c.own ? 1u : 0u) << own;
        }
        EXPECT_EQ(screen->getSkillNode() != nullptr, c.own);
        for (const char* action : {"Scout_N", "WantedReward", "Alliance Revenge"}) {
            EXPECT_EQ(countIn(screen, action), c.actions ? 1u : 0u) << action;
        }
        // The skill block has an "Attack" row.
        EXPECT_EQ(countIn(screen, "Attack"), (c.actions ? 1u : 0u) + (c.own ? 1u : 0u));
        EXPECT_EQ(countIn(screen, "Guild"), 0u) << "Dren Holt has no clan";
        for (const char* every :
             {"Achievements", "unit_type_1", "unit_type_5", "Building", "Wonder"}) {
            EXPECT_EQ(countIn(screen, every), 1u) << every;
        }
        expectHeightOfRows(screen);
    }
}

TEST_F(UserInfoLayerTest, AClanMemberOffersItsClanAndAttackStartsABattle) {
    MainView* view = openAsVeteran();
    UserInfoLayer* screen = openProfile(view, -2002);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(countIn(screen, "Iron Wolves"), 1u);
    // The buttons holding the labels, placed on the page.
    auto button = [&](const char* text) -> engine::Node* {
        const auto found = NodeFinder::byText(screen, text);
        return found.size() == 1 ? found[0]->getParent()->getParent() : nullptr;
    };
    engine::Node* guild = button("Guild");
    engine::Node* scout = button("Scout_N");
    engine::Node* attack = button("WantedReward");
    ASSERT_TRUE(guild && scout && attack);
    // Guild stands in the same row as Scout_N, 120 to its left (433 against 553).
    EXPECT_EQ(guild->getPosition(), engine::Vec2(433.0f, scout->getPositionY()));
    EXPECT_EQ(scout->getPositionX(), 553.0f);
    // The y axis points up, so a smaller y is lower on the page.
    EXPECT_LT(attack->getPositionY(), guild->getPositionY()) << "a row below";

    tapIn(view, screen, "Guild");
    ASSERT_EQ(requestsTo("clan/info").size(), 1u);
    EXPECT_EQ(requestsTo("clan/info")[0].field("cid"), "301");

    // Tapping Guild asked for the clan, so the profile is opened anew and the pointer to the
    // screen replaced before it is used again.
    screen = openProfile(view, -2005);
    ASSERT_NE(screen, nullptr);
    tapIn(view, screen, "Attack");
    const auto battles = requestsTo("battle/battle_proc");
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0].field("enemy_id"), "2005");
}

TEST_F(UserInfoLayerTest, TabsRemoveEachOthersContentAndAskAgain) {
    MainView* view = openAsVeteran();
    UserInfoLayer* screen = openProfile(view, -2005);
    ASSERT_NE(screen, nullptr);
    expectHeightOfRows(screen);

    server->clearLog();
    tapTab(screen->getTabBar(), kPageIndexNewsMsg);
    // Comparing the whole list of routes shows that the tab sends this one request and does not
    // ask for the profile as well.
    EXPECT_EQ(routes(), std::vector<std::string>{"news/main"});
    EXPECT_EQ(requestsTo("news/main")[0].field("target_id"), "2005");
    EXPECT_EQ(requestsTo("news/main")[0].field("type"), "1");
    EXPECT_EQ(screen->getProfileNode(), nullptr);
    ASSERT_NE(screen->getMessageNode(), nullptr);
    EXPECT_EQ(screen->getMessageNode()->getTabIndex(), kPageIndexNewsMsg);
    // The header, tab bar and separator stay, and the content of the chosen tab is the fourth
    // child. A count of five would mean that the earlier content was not removed.
    EXPECT_EQ(screen->getChildrenCount(), 4u);
    expectHeightOfRows(screen);

    server->clearLog();
    tapTab(screen->getTabBar(), kPageIndexProfile);
    // Going back asks the server again instead of bringing back the content shown before.
    EXPECT_EQ(routes(), std::vector<std::string>{"user/profile"});
    EXPECT_EQ(screen->getMessageNode(), nullptr);
    ASSERT_NE(screen->getProfileNode(), nullptr);
    EXPECT_EQ(screen->getChildrenCount(), 4u);
    expectHeightOfRows(screen);
}

TEST_F(UserInfoLayerTest, ARefusedProfileLeavesTheFrameSilently) {
    MainView* view = openAsVeteran();
    server->setOverride("user/profile",
                        RouteOverride::cannedText(R"({"result_code":1,"result_msg":"Nope"})"));
    UserInfoLayer* screen = openProfile(view, 2005);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getChildrenCount(), 3u) << "header, tab bar and separator";
    EXPECT_EQ(screen->getProfileNode(), nullptr);
    EXPECT_EQ(app->findShownText("Nope"), nullptr);
    EXPECT_EQ(app->findShownText("failed_title"), nullptr);
    // The loading layer has to go after a refusal too, though no message tells the player about
    // it.
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
}

TEST_F(UserInfoLayerTest, TheTopRankHasNoNextRankAndAFullBar) {
    MainView* view = openAsVeteran();
    // The answer carries the veteran's own id, and its rank value of 120000 lies above the 100000
    // shown as the last goal.
    server->setOverride(
        "user/profile",
        RouteOverride::cannedText(R"({"result_code":0,"g_target_info":{"user_info":{"user_id":)" +
                                  std::to_string(kVeteran) +
                                  R"(,"user_name":"Commander Vey","level":12,"rank":120000}}})"));
    UserInfoLayer* screen = openProfile(view, 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(countIn(screen, "rank_20"), 1u);
    EXPECT_EQ(countIn(screen, "rank_21"), 0u);
    EXPECT_EQ(countIn(screen, "120000/100000"), 1u);
    const auto bars = NodeFinder::byType<engine::ProgressTimer>(screen);
    ASSERT_FALSE(bars.empty());
    // 120000 of 100000 would be 120 percent; the bar stops at 100 while the text keeps the real
    // figures.
    EXPECT_EQ(bars[0]->getPercentage(), 100.0f);
}

}  // namespace
}  // namespace socialtest

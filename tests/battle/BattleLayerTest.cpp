// The battle screen: the view each page opens with, the tabs that keep their views, and the way
// back from the screen.

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleAllianceWantedListView.h"
#include "battle/BattleListView.h"
#include "battle/BattleWantedListView.h"
#include "battle/BossBattleListView.h"
#include "tests/battle/BattleTestFixture.h"

namespace battletest {
namespace {

using engine::headless::NodeFinder;

constexpr const char* kOpponentList =
    R"({"result_code":0,"result_msg":"","wanted_count":2,"battle_list":[)"
    R"({"user_id":"2401","user_name":"Ash Morrow","level":11,"nation_id":2,"trophy":40},)"
    R"({"user_id":"2402","user_name":"Bex Tallow","level":13,"nation_id":5,"trophy":70}]})";
constexpr const char* kWantedList =
    R"({"result_code":0,"result_msg":"","battle_list":[{"user_id":"2403","user_name":"Cole Dray",)"
    R"("level":12,"nation_id":3,"sender_name":"Mara Quill","reward_coin":900,"hit_id":"77"}]})";
constexpr const char* kRevengeList =
    R"({"result_code":0,"result_msg":"","battle_list":[{"user_id":"2404","user_name":"Dov Reyes",)"
    R"("level":12,"nation_id":4,"friend_name":"Tobin Sark","hit_id":"5","cool_time":60}]})";

class BattleLayerTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        answerWith("battle/battle_list", kOpponentList);
        answerWith("battle/wanted_list", kWantedList);
        answerWith("battle/alliance_wanted_list", kRevengeList);
        answerWith("battle/wanted_list_count",
                   R"({"result_code":0,"result_msg":"","wanted_count":3})");
    }

    // The view the screen shows: its last row.
    static engine::Node* shownView(BattleLayer* screen) {
        const auto& rows = screen->getChildren();
        return rows.empty() ? nullptr : rows.back().get();
    }
    // The tab that shows as selected (it takes no touches), counted from 0.
    static int selectedTab(BattleLayer* screen) {
        const auto& buttons = screen->getTabStrip()->getButtons();
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (!buttons[i]->isTouchEnabled()) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(BattleLayerTest, EachPageOpensItsTabAndAsksInOrder) {
    struct Case {
        int page;
        Tab tab;
        std::vector<std::string> routes;
        int newest;
        int cards;
    };
    const Case cases[] = {
        // The opponents without their list: the search bar, and the Wanted count.
        {kPageIndexBattle, kOpponent, {"battle/wanted_list_count"}, kPageIndexBattleList, 0},
        {kPageIndexBattleList,
         kOpponent,
         {"battle/battle_list", "battle/wanted_list_count"},
         kPageIndexBattleList,
         2},
        {kPageIndexBattleWanted, kWanted, {"battle/wanted_list"}, kPageIndexBattleWanted, 1},
        // The revenge view asks when it is made, and the screen once more.
        {kPageIndexAllianceRevenge,
         kRevenge,
         {"battle/alliance_wanted_list", "battle/alliance_wanted_list"},
         kPageIndexAllianceRevenge,
         1},
    };
    MainView* view = openWithPlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        view->movePage(kPageIndexHome, false, -1, -1);
        ASSERT_TRUE(settle());
        server->clearLog();
        view->movePage(c.page, false, -1, -1);
        // The request sent last, before any answer: the opponents follow the Wanted count.
        if (c.page == kPageIndexBattleList) {
            EXPECT_EQ(GameData::getInstance()->m_requestType, kRequestTypeBattleList);
        }
        ASSERT_TRUE(settle());
        app->stepFrames(1);
        BattleLayer* screen = battleScreen(view);
        ASSERT_NE(screen, nullptr);
        // Requests sent together may reach the server in either order.
        std::vector<std::string> received = routes();
        std::sort(received.begin(), received.end());
        EXPECT_EQ(received, c.routes);
        EXPECT_EQ(selectedTab(screen), c.tab);
        EXPECT_EQ(history().back(), c.newest);
        // Only the tab's view is on the screen, and its cards are drawn.
        engine::Node* shown = shownView(screen);
        const std::vector<engine::Node*> views = {
            screen->getOpponentView(), screen->getWantedView(), screen->getRevengeView()};
        EXPECT_EQ(shown, views[static_cast<size_t>(c.tab)]);
        EXPECT_EQ(NodeFinder::byText(shown, "Battle").size(), static_cast<size_t>(c.cards));
        EXPECT_EQ(view->getLoadingLayer(), nullptr);
    }
    // The Wanted count of page 3 is the count's own answer.
    view->movePage(kPageIndexBattle, false, -1, -1);
    ASSERT_TRUE(settle());
    EXPECT_NE(app->findShownText("Wanted(3)"), nullptr);
}

TEST_F(BattleLayerTest, TabsKeepTheirViewsAndTheListsAskWheneverShown) {
    MainView* view = openWithPlayer();
    view->movePage(kPageIndexBattleList, false, -1, -1);
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    BattleLayer* screen = battleScreen(view);
    ASSERT_NE(screen, nullptr);
    BattleListView* opponents = screen->getOpponentView();
    server->clearLog();

    tapTab(view, kWanted);
    BattleWantedListView* wanted = screen->getWantedView();
    ASSERT_NE(wanted, nullptr);
    EXPECT_EQ(wanted->getWantedCount(), 1);
    EXPECT_NE(app->findShownText("Wanted(1)"), nullptr);
    tapTab(view, kOpponent);
    // The opponents found are still shown, and nothing was asked for them.
    EXPECT_EQ(screen->getOpponentView(), opponents);
    EXPECT_EQ(shownView(screen), opponents);
    EXPECT_NE(app->findShownText("Ash Morrow"), nullptr);
    EXPECT_EQ(history().back(), kPageIndexBattleList);
    tapTab(view, kWanted);
    EXPECT_EQ(screen->getWantedView(), wanted);
    tapTab(view, kRevenge);
    tapTab(view, kWanted);
    tapTab(view, kRevenge);
    EXPECT_EQ(routes(), (std::vector<std::string>{
                            "battle/wanted_list", "battle/wanted_list",
                            // a new revenge view asks, then the screen
                            "battle/alliance_wanted_list", "battle/alliance_wanted_list",
                            "battle/wanted_list", "battle/alliance_wanted_list"}));
    EXPECT_EQ(screen->getChildrenCount(), 4u);
    EXPECT_EQ(screen->getContentSize().height,
              screen->getChildren().front()->getPositionY() +
                  screen->getChildren().front()->getContentSize().height);
}

TEST_F(BattleLayerTest, TheBossTabLeavesForTheBossPageOrShowsTheBossView) {
    answerWith("battle/boss_summon_list",
               R"({"result_code":0,"result_msg":"","array_boss_join_list":[]})");
    answerWith("battle/boss_world_list",
               R"({"result_code":0,"result_msg":"","array_boss_join_list":[]})");
    MainView* view = openWithPlayer();
    view->movePage(kPageIndexBattle, false, -1, -1);
    ASSERT_TRUE(settle());
    server->clearLog();
    tapTab(view, kBoss);
    EXPECT_EQ(routes(), std::vector<std::string>{"battle/boss_summon_list"});
    BattleLayer* bosses = battleScreen(view);
    ASSERT_NE(bosses, nullptr);
    EXPECT_EQ(bosses->getCurrentPage(), kPageIndexBossSummonList);
    EXPECT_EQ(selectedTab(bosses), kBoss);
    ASSERT_NE(bosses->getBossView(), nullptr);
    EXPECT_EQ(bosses->getBossView()->getPage(), kPageIndexBossSummonList);

    // A screen made for the world bosses marks Boss and takes its view back after another tab.
    view->movePage(kPageIndexBossWorldList, false, 3, -1);
    ASSERT_TRUE(settle());
    BattleLayer* world = battleScreen(view);
    ASSERT_NE(world, nullptr);
    BossBattleListView* kept = world->getBossView();
    EXPECT_EQ(selectedTab(world), kBoss);
    tapTab(view, kWanted);
    server->clearLog();
    tapTab(view, kBoss);
    EXPECT_TRUE(routes().empty());
    EXPECT_EQ(battleScreen(view), world);
    EXPECT_EQ(shownView(world), kept);
    EXPECT_EQ(history().back(), kPageIndexBossSummonList);
}

TEST_F(BattleLayerTest, BackFromTheBattleScreenGoesToThePageBefore) {
    answerWith("shop/main", R"({"result_code":0,"result_msg":"","shop_data":[]})");
    MainView* view = openWithPlayer("{}", kPageIndexHome);
    ASSERT_TRUE(settle());
    // The server's two banners come first on the home page.
    for (int banner = 0; banner < 2; ++banner) {
        app->step(1.0);
        ASSERT_TRUE(app->tapText("CLOSE"));
        ASSERT_TRUE(settle());
    }
    app->tapText("Battle");
    ASSERT_TRUE(settle());
    ASSERT_NE(battleScreen(view), nullptr);
    EXPECT_EQ(history().back(), kPageIndexBattleList);
    tapBack(view);
    EXPECT_EQ(battleScreen(view), nullptr);
    EXPECT_EQ(view->getPageIndex(), kPageIndexHome);
    EXPECT_EQ(screenCaption(view), "HomeLayer()");
}

}  // namespace
}  // namespace battletest

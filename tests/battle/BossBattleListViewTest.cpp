// The boss lists of the battle screen's Boss tab: running fights, summons with their
// cool-downs and the reset, the world bosses by bracket, and the one countdown timer.

#include <string>
#include <vector>

#include "battle/BattleLayer.h"
#include "battle/BossBattleListView.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "tests/battle/BattleTestFixture.h"

namespace battletest {
namespace {

using engine::headless::NodeFinder;

// Wraps records in an answer under the list's name; the quotes around the name are split between
// the two literals. The cash of 500 covers the reset's price of 200.
std::string answerOf(const char* list, const std::string& records) {
    return std::string(R"({"result_code":0,"result_msg":"","g_user_info":{"cash":500},")") + list +
           R"(":[)" + records + "]}";
}

// A running fight. A negative kill_date is the time left in seconds, so -5 shows 0:05; a positive
// one means that the time is up. The summoner decides the header: 2001, the player in these tests,
// belongs under my_summons, others under alliance_boss.
std::string running(int battleId, int summoner, int killDate, const char* name = "Golem") {
    return R"({"battle_id":)" + std::to_string(battleId) +
           R"(,"boss_id":1,"unit_type":1,"grade":2,"plus":0,"boss_name":")" + name +
           R"(","level":10,"boss_hp":50,"hp":100,"summon_user_id":)" + std::to_string(summoner) +
           R"(,"reward":1000,"summon_reward":100,"kill_date":)" + std::to_string(killDate) + "}";
}

// A boss that can be summoned. Here a positive kill_date counts the seconds since the last fight
// and cool_time is in hours: 3000 s with a cool_time of 1 leaves 3600 - 3000 = 600 s, shown as
// 00:10:00. A negative kill_date means the fight is still on.
std::string summonable(int bossId, int killDate, int coolTime) {
    return R"({"boss_id":)" + std::to_string(bossId) +
           R"(,"unit_type":1,"grade":2,"plus":0,"boss_name":"B)" + std::to_string(bossId) +
           R"(","level":10,"reward":1000,"summon_reward":100,"kill_date":)" +
           std::to_string(killDate) + R"(,"cool_time":)" + std::to_string(coolTime) + "}";
}

// A world boss for the levels from level to maxLevel, named after its battle id so that the tests
// can tell the rows apart. A negative progress is the time until it starts: -3 shows a countdown
// from 0:03.
std::string world(int battleId, int level, int maxLevel, int killDate, int progress, int endDate) {
    return R"({"battle_id":)" + std::to_string(battleId) +
           R"(,"boss_id":1001,"unit_type":1,"grade":2,"plus":0,"boss_name":"W)" +
           std::to_string(battleId) + R"(","boss_hp":5,"hp":10,"level":)" + std::to_string(level) +
           R"(,"max_level":)" + std::to_string(maxLevel) + R"(,"kill_date":)" +
           std::to_string(killDate) + R"(,"progress_time":)" + std::to_string(progress) +
           R"(,"end_date":)" + std::to_string(endDate) + "}";
}

class BossListTest : public BattleTest {
protected:
    // Sets the canned answers before the view opens, because opening the page already sends the
    // request. The Wanted tab's routes are answered with empty lists for the test that goes there.
    // Returns null when the screen is not the battle screen, so callers check it first.
    BossBattleListView* openPage(int page, const char* route, const std::string& answer,
                                 const std::string& player = R"({"user_id":2001,"level":12})") {
        answerWith(route, answer);
        answerWith("battle/wanted_list", R"({"result_code":0,"battle_list":[]})");
        answerWith("battle/wanted_list_count", R"({"result_code":0,"wanted_count":0})");
        MainView* view = openWithPlayer(player);
        view->movePage(page, false, -1, -1);
        settle();
        BattleLayer* screen = battleScreen(view);
        return screen ? screen->getBossView() : nullptr;
    }
    // The card button that carries the label of that text.
    static engine::Button* buttonOf(const engine::Node* root, const std::string& text) {
        // Goes through all matches, since the same text may also stand outside a button. The
        // button must be the label's direct parent.
        for (engine::Node* node : NodeFinder::byText(root, text)) {
            if (auto* button = dynamic_cast<engine::Button*>(node->getParent())) return button;
        }
        return nullptr;
    }
    // The inner container's origin is its lower left corner, so placing it at 0 shows the end of
    // the list, where the reset row can be tapped.
    static void showBottom() {
        MainView::runningMainView()->getScrollView()->setInnerContainerPosition(
            engine::Vec2(0.0f, 0.0f));
    }
    static bool has(const engine::Node* root, const std::string& text) {
        return !NodeFinder::byText(root, text).empty();
    }
};

TEST_F(BossListTest, RunningFightsCountDownUnderTheirHeaders) {
    BossBattleListView* list =
        openPage(kPageIndexBossSummonList, "battle/boss_summon_list",
                 answerOf("array_boss_join_list", running(1, 2001, -5, "Mine") + "," +
                                                      running(2, 3000, -600, "Ally") + "," +
                                                      running(3, 2001, 30, "Done")));
    ASSERT_NE(list, nullptr);
    for (const char* text : {"my_summons", "alliance_boss", "Mine", "Ally", "Done", "00:00:00"}) {
        EXPECT_TRUE(has(list, text)) << text;
    }
    // Two and not three: the fight that is over shows 00:00:00 and has no countdown.
    EXPECT_EQ(list->getCountdownCount(), 2u);
    // Each text is checked before its second passes, so after the loop five seconds have gone by
    // and the first fight has just ended.
    for (const char* shown : {"0:05", "0:04", "0:03", "0:02", "0:01"}) {
        EXPECT_TRUE(has(list, shown)) << shown;
        app->step(1.0);
    }
    EXPECT_TRUE(has(list, "End"));
    engine::Button* ended = buttonOf(list, "End");
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(ended->getTitleText(), "Result");
    // An ended countdown is taken off the timer; the ally's is the one left.
    EXPECT_EQ(list->getCountdownCount(), 1u);

    // Away on the Wanted tab for 20 s, the ally's countdown goes on from where it would be.
    MainView* view = MainView::runningMainView();
    tapTab(view, kWanted);
    settle();
    app->step(20.0);
    tapTab(view, kBoss);
    EXPECT_TRUE(has(list, "9:35")) << "600 - 5 - 20 s";
    app->step(1.0);
    EXPECT_TRUE(has(list, "9:34"));

    // Makes the first logged boss_join below the one sent by this tap.
    server->clearLog();
    answerWith("battle/boss_join",
               R"({"result_code":0,"boss_info":{"type":1,"battle_id":2,"hp":100,"boss_hp":50,)"
               R"("kill_date":-500},"battle_join_users_count":0,"battle_join_users":[]})");
    view->getScrollView()->setInnerContainerPosition(engine::Vec2(0.0f, 0.0f));  // the bottom
    // The button is found by the time it shows at this moment; another step before the tap would
    // change the text and the lookup would return null.
    ASSERT_TRUE(app->tap(buttonOf(list, "9:34")));
    settle();
    ASSERT_FALSE(requestsTo("battle/boss_join").empty());
    EXPECT_EQ(requestsTo("battle/boss_join")[0].field("battle_id"), "2");
    EXPECT_EQ(view->getPageIndex(), kPageIndexBossBattle);
}

// A card's dates and what its button must show. The state is the text of a label on the button,
// not the button's title.
struct SummonCase {
    const char* name;
    int killDate;
    int coolTime;
    const char* state;
    bool enabled;
};

TEST_F(BossListTest, SummonCardsShowTheirState) {
    const std::vector<SummonCase> cases = {
        {"in progress", -50, 1, "in_progress", false},
        {"cooling", 3000, 1, "0 day 00:10:00", false},
        {"ready", 0, 0, "can_be_summon", true},
    };
    std::string records;
    for (size_t i = 0; i < cases.size(); ++i) {
        // Boss ids start at 1, so the three cases become B1, B2 and B3.
        records += (i ? "," : "") +
                   summonable(static_cast<int>(i) + 1, cases[i].killDate, cases[i].coolTime);
    }
    BossBattleListView* list = openPage(kPageIndexBossSummonAllow, "battle/boss_summon_allows",
                                        answerOf("array_boss_allow_list", records));
    ASSERT_NE(list, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Button* button = buttonOf(list, c.state);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isEnabled(), c.enabled);
        EXPECT_EQ(button->getTitleColor(),
                  c.enabled ? engine::Color3B::WHITE : engine::Color3B(100, 100, 100));
    }
    EXPECT_TRUE(has(list, "200")) << "the reset row with its price";
    // Kept as a pointer, because the text it was found by changes with every tick.
    engine::Button* cooling = buttonOf(list, "0 day 00:10:00");
    // 599 of the 600 s leave one second: the card must stay locked up to the last tick.
    app->step(599.0);
    EXPECT_TRUE(has(list, "0 day 00:00:01"));
    EXPECT_FALSE(cooling->isEnabled());
    app->step(1.0);
    EXPECT_TRUE(cooling->isEnabled()) << "the 600th tick";
    EXPECT_EQ(cooling->getTitleColor(), engine::Color3B::WHITE);

    server->clearLog();
    showBottom();
    // With the cool-down run out there is nothing left to reset, so the press brings up a message
    // and buys nothing.
    ASSERT_TRUE(app->tapText("recall_time_init"));
    settle();
    EXPECT_TRUE(has(MainView::runningMainView(), "all_allow_summon"));
    EXPECT_TRUE(requestsTo("shop/buy_item").empty());
}

// The summon's answer replaces the rows while a countdown is running. The timer must forget the
// labels of the old rows, or it would go on writing to labels that are gone.
TEST_F(BossListTest, SummonRebuildsThePageAndItsTimerRunsOnCleanly) {
    BossBattleListView* list = openPage(
        kPageIndexBossSummonAllow, "battle/boss_summon_allows",
        answerOf("array_boss_allow_list", summonable(1, 0, 0) + "," + summonable(2, 10, 1)));
    ASSERT_NE(list, nullptr);
    // The second boss comes back with 11 s gone instead of 10, so the time shown later proves that
    // the new rows are the ones counting.
    answerWith(
        "battle/boss_summon",
        answerOf("array_boss_allow_list", summonable(1, -7200, 1) + "," + summonable(2, 11, 1)));
    ASSERT_TRUE(app->tap(buttonOf(list, "can_be_summon")));
    settle();
    EXPECT_EQ(requestsTo("battle/boss_summon")[0].field("bid"), "1");
    EXPECT_TRUE(has(list, "in_progress"));
    EXPECT_EQ(list->getCountdownCount(), 1u) << "only the new rows' labels";
    app->step(3.0);
    // 3600 - 11 - 3 leaves 3586 s, which is 59 minutes and 46 seconds.
    EXPECT_TRUE(has(list, "0 day 00:59:46"));
}

TEST_F(BossListTest, ResetBuysItemEighteenAndReloadsThePage) {
    // One boss is still cooling down, with 3590 s left, so here the reset has something to buy.
    BossBattleListView* list = openPage(kPageIndexBossSummonAllow, "battle/boss_summon_allows",
                                        answerOf("array_boss_allow_list", summonable(1, 10, 1)));
    ASSERT_NE(list, nullptr);
    answerWith("shop/buy_item", R"({"result_code":0,"g_user_info":{"cash":300}})");
    // Forgets the request that opened the page, so that the single one counted below is the reload
    // after the purchase.
    server->clearLog();
    showBottom();
    ASSERT_TRUE(app->tapText("recall_time_init"));
    settle();
    ASSERT_EQ(requestsTo("shop/buy_item").size(), 1u);
    EXPECT_EQ(requestsTo("shop/buy_item")[0].field("item_id"), "18");
    EXPECT_EQ(requestsTo("battle/boss_summon_allows").size(), 1u) << "the page again";
}

// The list is walked from the newest record back. It shows the current boss and those with rewards
// due, and stops at the first one whose rewards were given long ago.
TEST_F(BossListTest, WorldBossesByBracket) {
    // Oldest first: given long ago (ends the walk), two with rewards due, one passed over, and
    // the current one, which starts in 3 s.
    const std::string records = world(1, 1, 90, 90000, 0, 100) + "," +
                                world(2, 1, 90, 9000, 0, -300) + "," +
                                world(3, 1, 90, 8000, 0, -600) + "," + world(4, 1, 90, 100, 0, 0) +
                                "," + world(5, 1, 90, -500, -3, 0);
    BossBattleListView* list =
        openPage(kPageIndexBossWorldList, "battle/boss_world_list",
                 answerOf("array_boss_allow_list", records), R"({"user_id":2001,"level":12})");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(has(list, "W1"));
    EXPECT_FALSE(has(list, "W4")) << "passed over";
    ASSERT_TRUE(has(list, "W2"));
    ASSERT_TRUE(has(list, "W3"));
    engine::Button* current = buttonOf(list, "start_time : 0:03");
    ASSERT_NE(current, nullptr);
    EXPECT_FALSE(current->isEnabled());
    app->step(2.0);
    EXPECT_FALSE(current->isEnabled());
    app->step(1.0);
    EXPECT_TRUE(current->isEnabled()) << "the third tick";
    EXPECT_EQ(current->getTitleColor(), engine::Color3B::WHITE);

    server->clearLog();
    // The three bracket buttons carry the level they ask for as their tag.
    for (const int level : {0, 1, 91}) {
        // Looked up anew in each round, since the tap before has loaded the page again.
        BattleLayer* screen = battleScreen(MainView::runningMainView());
        ASSERT_NE(screen, nullptr);
        BossBattleListView* shown = screen->getBossView();
        for (engine::Node* item : NodeFinder::byTag(shown->getContent(), level)) {
            // Other nodes may carry the same tag; just the menu items are buttons to tap.
            if (dynamic_cast<engine::MenuItem*>(item)) app->tap(item);
        }
        settle();
    }
    const auto asked = requestsTo("battle/boss_world_list");
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].field("level"), "0");
    EXPECT_EQ(asked[1].field("level"), "1");
    EXPECT_EQ(asked[2].field("level"), "91");
}

// Level 95 lies outside the boss's levels 1 to 90. The record is the same as the current one
// above, yet the card shows a grey Battle button and no countdown, so the timer can never enable
// it.
TEST_F(BossListTest, WorldBossOutOfTheBracketCannotBeFought) {
    BossBattleListView* list =
        openPage(kPageIndexBossWorldList, "battle/boss_world_list",
                 answerOf("array_boss_allow_list", world(5, 1, 90, -500, -3, 0)),
                 R"({"user_id":2001,"level":95})");
    ASSERT_NE(list, nullptr);
    engine::Button* battle = buttonOf(list, "Battle");
    ASSERT_NE(battle, nullptr);
    EXPECT_FALSE(battle->isEnabled());
    EXPECT_EQ(battle->getTitleColor(), engine::Color3B(100, 100, 100));
    EXPECT_FALSE(has(list, "start_time : 0:03")) << "no start countdown";
    EXPECT_EQ(list->getCountdownCount(), 0u);
}

}  // namespace
}  // namespace battletest

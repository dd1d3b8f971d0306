// The page data answers, the event-view and boss-join requests and the tutorial's end.

#include "MainSceneFixture.h"
#include "scenes/PageIndex.h"

namespace mainscene {
namespace {

using PageAnswersTest = MainSceneTest;

// What a clan screen shows first: the frame's first tab.
constexpr const char* kClanScreen = "My Guild";

// The ways a page request can end: a transfer that fails, an answer with a negative code, and one
// with code 0. The numeric value is printed in the trace, so 1 there means refused.
enum class Outcome { kNetworkFailure, kRefused, kGranted };

// One page and its request, with the screen expected for each outcome. A network failure needs no
// field of its own, since it keeps the old screen on every page.
struct HandlerCase {
    int page;
    const char* route;
    // What a granted answer carries besides its code.
    const char* data;
    // The screen built on a refusal ("" keeps the old one) and on a grant.
    const char* refusedCaption;
    const char* grantedCaption;
};

// An empty refused caption marks a handler that reads the result code and builds nothing on a
// refusal. The others, such as user/main and clan/chat, build their screen from any answer that
// arrives, so their two captions are equal.
const std::vector<HandlerCase>& handlerCases() {
    static const std::vector<HandlerCase> cases = {
        {kPageIndexHome, "user/main", R"("g_user_info":{"level":12,"tutorial_step":5})",
         "HomeLayer()", "HomeLayer()"},
        {kPageIndexBossSummonList, "battle/boss_summon_list", R"("array_boss_join_list":[])", "",
         "BattleLayer(6)"},
        {kPageIndexBossWorldList, "battle/boss_world_list",
         R"("array_boss_join_list":[],"max_level":3,"kill_date":"")", "", "BattleLayer(7)"},
        {kPageIndexBossSummonAllow, "battle/boss_summon_allows", R"("array_boss_allow_list":[])",
         "", "BattleLayer(8)"},
        {kPageIndexTeamBattle, "teambattle/main", R"("team_battle_info":[])", "",
         "TeamBattleLayer(22)"},
        {kPageIndexGuildMain, "clan/main", R"("clan_user_info":{})", kClanScreen, kClanScreen},
        {kPageIndexGuildChat, "clan/chat", R"("clan_msg":[])", kClanScreen, kClanScreen},
        {kPageIndexGuildManage, "clan/manage", R"("array_apply_list":[])", "", kClanScreen},
        {kPageIndexShopItem, "shop/main", R"("shop_data":[])", "", "ShopLayer(44)"},
        {kPageIndexWorldMsg, "user/worldmsg", R"("news_data":{})", "", "WORLD CHAT"},
        {kPageIndexGuildWonder, "clanwonder/main", R"("wonder_list":[])", kClanScreen, kClanScreen},
        {kPageIndexGuildWar, "clanwar/main", R"("clan_war_info":[])", "", "GuildWarLayer(54)"},
        {kPageIndexTarvok, "tarvok/main", R"("tarvok_info":[])", "", "TarvokLayer(57)"},
    };
    return cases;
}

// Plays each route through all three outcomes, each time from a new store and a view opened on the
// bank, so that a screen exists which a failure can keep.
TEST_F(PageAnswersTest, HandlersTable) {
    for (const HandlerCase& c : handlerCases()) {
        for (Outcome outcome : {Outcome::kNetworkFailure, Outcome::kRefused, Outcome::kGranted}) {
            SCOPED_TRACE(std::string(c.route) + " outcome " +
                         std::to_string(static_cast<int>(outcome)));
            resetStore();
            server->clearOverrides();
            answerLoads();
            GameData::setParamDevice(server->cipher().encipherWithBase64("main scene test device"));
            setUserInfo(kPlayer);
            MainView* view = openMainView(kPageIndexBank);
            ASSERT_NE(view, nullptr);
            // Held so that the comparison below is made against a live object, even if the view
            // has dropped it.
            const engine::RefPtr<engine::Node> oldScreen(view->getCurrentScreen());
            // The answer is replaced once the view is open, so that opening it runs on the
            // ordinary answers.
            switch (outcome) {
                case Outcome::kNetworkFailure:
                    server->setOverride(c.route, gameserver::RouteOverride::serverError());
                    break;
                case Outcome::kRefused:
                    answerWith(c.route, R"({"result_code":-3,"result_msg":"Busy"})");
                    break;
                case Outcome::kGranted:
                    // The prefix ends in a comma, so data must be at least one member without
                    // outer braces. For the shop this gives
                    // {"result_code":0,"result_msg":"","shop_data":[]}.
                    answerWith(c.route,
                               std::string(R"({"result_code":0,"result_msg":"",)") + c.data + "}");
                    break;
            }
            view->movePage(c.page, false, -1, -1);
            settle();

            EXPECT_EQ(view->getLoadingLayer(), nullptr);
            EXPECT_EQ(view->getPageBlocker(), nullptr);
            // Unlike the mission loader, movePage records the page whatever the answer says, so
            // after a failure the newest entry names a page whose screen never opened.
            EXPECT_EQ(GameData::getInstance()->m_pageHistory.back(), c.page);
            const std::string expected = outcome == Outcome::kNetworkFailure ? ""
                                         : outcome == Outcome::kRefused      ? c.refusedCaption
                                                                             : c.grantedCaption;
            if (expected.empty()) {
                EXPECT_EQ(view->getCurrentScreen(), oldScreen.get());
            } else {
                EXPECT_EQ(screenCaption(view), expected);
            }
            // Checks the zero too: a refusal is a valid answer and must not raise the network
            // alert.
            EXPECT_EQ(shownCount("Network Error"), outcome == Outcome::kNetworkFailure ? 1u : 0u);
            // The handlers that read the code show the server's message under the failure title.
            const bool readsCode = std::string(c.refusedCaption).empty();
            // Handlers that ignore the code show no message on a refusal, so for them the count
            // has to be 0.
            EXPECT_EQ(shownCount("Busy"), outcome == Outcome::kRefused && readsCode ? 1u : 0u);
            if (outcome == Outcome::kRefused && readsCode) {
                EXPECT_EQ(shownCount("failed_title"), 1u);
            }
        }
    }
}

// The answer carries just the changed coin. Merging must replace 123456 by 999 and leave level at
// 12; storing the answer as the whole player would lose the level.
TEST_F(PageAnswersTest, BossListMergesThePlayersChangedFigures) {
    setUserInfo(kPlayer);
    answerWith("battle/boss_world_list",
               R"({"result_code":0,"result_msg":"","g_user_info":{"coin":999},"max_level":30})");
    MainView* view = openMainView(kPageIndexBank);
    view->movePage(kPageIndexBossWorldList, false, 2, -1);
    settle();
    EXPECT_EQ(screenCaption(view), "BattleLayer(7)");
    EXPECT_EQ(userInt("coin"), 999);
    EXPECT_EQ(userInt("level"), 12);
}

struct ViewCase {
    const char* route;
    // Wraps the view's own request method, so that one loop can drive three different members.
    std::function<void(MainView*)> request;
    int page;
    const char* caption;
};

const std::vector<ViewCase>& viewCases() {
    static const std::vector<ViewCase> cases = {
        {"teambattle/view", [](MainView* v) { v->requestTeamBattleView(5); },
         kPageIndexTeamBattleView, "TeamBattleViewLayer()"},
        {"clanwar/view", [](MainView* v) { v->requestGuildWarView(5); }, kPageIndexGuildWarView,
         "GuildWarViewLayer()"},
        {"tarvok/view", [](MainView* v) { v->requestTarvokView(5); }, kPageIndexTarvokView,
         "TarvokViewLayer()"},
    };
    return cases;
}

// Sends the same request several times to one view: failed, refused, granted and granted again.
// The order matters, since the bank screen has to survive the first two, and each retry shows that
// the failure before it did not block the view.
TEST_F(PageAnswersTest, EventViewAnswers) {
    for (const ViewCase& c : viewCases()) {
        SCOPED_TRACE(c.route);
        // An empty answer (the transfer failed): the network alert, nothing else.
        resetStore();
        server->clearOverrides();
        answerLoads();
        GameData::setParamDevice(server->cipher().encipherWithBase64("main scene test device"));
        setUserInfo(kPlayer);
        MainView* view = openMainView(kPageIndexBank);
        server->setOverride(c.route, gameserver::RouteOverride::dropConnection());
        c.request(view);
        EXPECT_NE(view->getLoadingLayer(), nullptr);
        settle();
        EXPECT_EQ(shownCount("Network Error"), 1u);
        EXPECT_EQ(screenCaption(view), "BankLayer(26)");
        EXPECT_EQ(view->getLoadingLayer(), nullptr);

        // Refused: the server's message.
        answerWith(c.route, R"({"result_code":-3,"result_msg":"Over already"})");
        c.request(view);
        settle();
        EXPECT_EQ(shownCount("Over already"), 1u);
        EXPECT_EQ(screenCaption(view), "BankLayer(26)");

        // Granted: stored in the common document, the figures merged, the view opened even when
        // it is the newest page already.
        answerWith(c.route, R"({"result_code":0,"result_msg":"","g_user_info":{"coin":777},)"
                            R"("detail":{"battle_point":3}})");
        c.request(view);
        settle();
        EXPECT_EQ(screenCaption(view), c.caption);
        EXPECT_EQ(userInt("coin"), 777);
        // The view screens are opened after the answer is stored, so the member "detail" has to be
        // in the common document by now.
        EXPECT_TRUE(GameData::getInstance()->m_commonDoc.HasMember("detail"));
        const engine::RefPtr<engine::Node> first(view->getCurrentScreen());
        // The page is the newest one already, a case in which an unforced movePage would be
        // refused. The old screen losing its parent shows that the request forces the move.
        c.request(view);
        settle();
        EXPECT_EQ(first->getParent(), nullptr);  // rebuilt
        EXPECT_EQ(screenCaption(view), c.caption);
        EXPECT_EQ(GameData::getInstance()->m_pageHistory.back(), c.page);
        EXPECT_EQ(view->getLoadingLayer(), nullptr);
    }
}

// A refusal shows the message and stays on the bank. A grant opens the fight even though the
// answer has no g_user_info, and the player's coin must then stay at 123456.
TEST_F(PageAnswersTest, BossJoinOpensTheFightEvenWithoutFigures) {
    setUserInfo(kPlayer);
    MainView* view = openMainView(kPageIndexBank);
    answerWith("battle/boss_join", R"({"result_code":-1,"result_msg":"Boss gone"})");
    view->requestBossJoin(4);
    settle();
    EXPECT_EQ(shownCount("Boss gone"), 1u);
    EXPECT_EQ(screenCaption(view), "BankLayer(26)");
    // The argument of requestBossJoin goes out as text in this field; the last log entry is the
    // join request.
    ASSERT_EQ(server->requestLog().back().field("battle_id"), "4");

    answerWith("battle/boss_join", R"({"result_code":0,"result_msg":"","boss_info":{"hp":5}})");
    view->requestPopupBossBattle(4);
    settle();
    EXPECT_EQ(screenCaption(view), "BossBattleView()");
    EXPECT_EQ(userInt("coin"), 123456);
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
}

// Edits the player's JSON as text: step 3 turns "tutorial_step":5 into "tutorial_step":3. The key
// must stand in kPlayer exactly like this, since find would otherwise return npos and replace
// would throw std::out_of_range.
std::string playerAtStep(int step) {
    std::string info = kPlayer;
    const std::string key = R"("tutorial_step":5)";
    info.replace(info.find(key), key.size(), R"("tutorial_step":)" + std::to_string(step));
    return info;
}

// Starts at step 3 and gets 4 back, so the merged step differs from both the starting value and
// the 5 in kPlayer. The level must survive the merge, and the page stays the same.
TEST_F(PageAnswersTest, TutorialEndRestoresTheLayoutAndMergesTheStep) {
    setUserInfo(playerAtStep(3));
    MainView* view = openMainView(kPageIndexBank);
    answerWith("user/tutorial", R"({"result_code":0,"g_user_info":{"tutorial_step":4}})");
    view->requestCompleteTutorial();
    settle();
    EXPECT_FALSE(view->isTutorialLayout());
    EXPECT_EQ(view->getScrollView()->getPosition(), engine::Vec2(0.0f, 111.0f));
    // The normal view height, 664.
    EXPECT_EQ(view->getScrollView()->getViewSize().height, 960.0f - 296.0f);
    EXPECT_EQ(userInt("tutorial_step"), 4);
    EXPECT_EQ(userInt("level"), 12);
    EXPECT_EQ(GameData::getInstance()->m_pageHistory.back(), kPageIndexBank);
    // The scroll view is in place as soon as the answer is handled, but the bar's position is read
    // after the app has been stepped on.
    app->step(1.1);
    EXPECT_EQ(view->getBottomBar()->getPosition(), engine::Vec2(0.0f, 0.0f));
}

// The layout must come back whatever the answer holds, or the player would be left in the tutorial
// arrangement. The step is not merged and stays at 3.
TEST_F(PageAnswersTest, TutorialEndThatDoesNotParseStillRestoresTheLayout) {
    setUserInfo(playerAtStep(3));
    MainView* view = openMainView(kPageIndexBank);
    answerWith("user/tutorial", "Fatal error");
    view->requestCompleteTutorial();
    settle();
    EXPECT_FALSE(view->isTutorialLayout());
    EXPECT_EQ(shownCount("Network Error"), 1u);
    EXPECT_EQ(userInt("tutorial_step"), 3);
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
    app->step(1.1);
    EXPECT_EQ(view->getBottomBar()->getPosition(), engine::Vec2(0.0f, 0.0f));
}

}  // namespace
}  // namespace mainscene

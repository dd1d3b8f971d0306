// Page navigation: movePage over the page table, the history, the missions' document loads.

#include <algorithm>
#include <functional>
#include <optional>

#include "MainSceneFixture.h"
#include "clan/GuildInfoLayer.h"
#include "engine/MenuItem.h"
#include "scenes/PageIndex.h"
#include "ui/GroupMenu.h"

namespace mainscene {
namespace {

using MovePageTest = MainSceneTest;

// Put straight into m_shopDoc by PageTable, so that page 44 opens without a request, and served as
// the shop/main answer where the stored document starts empty.
constexpr const char* kShopDocument =
    R"({"result_code":0,"result_msg":"","shop_data":[{"item_id":1,"price":10}]})";
// The id 12 matches the clan the tests ask for, and "Reds" is the text looked up on the opened
// page to prove that the answer reached the screen.
constexpr const char* kClanInfo =
    R"({"result_code":0,"clan_join_status":0,"clan_user_info":{"clan_id":12,"clan_name":"Reds"}})";
// Serves both news/main and user/worldmsg: an empty news_list is enough for either screen to be
// built, and the rows look at the caption alone.
constexpr const char* kEmptyNews =
    R"({"result_code":0,"result_msg":"","news_data":{"news_list":[]}})";
// What the clan screens show first: the frame's first tab, another clan's title.
constexpr const char* kClanScreen = "My Guild";
constexpr const char* kClanInfoScreen = "Guild Info";
constexpr MainView::Placement kRow = MainView::Placement::kRow;
constexpr MainView::Placement kAdd = MainView::Placement::kAdd;
// Converts to an empty optional in the placement column. The rows use it for screens built by
// their request's handler and also for the pages that get no screen at all (2, 99 and -5).
constexpr std::nullopt_t kNone = std::nullopt;
// The start page of every case: a page without a screen, so every page after it is new.
constexpr int kStartPage = 70;

// One movePage call made from a freshly opened view, with everything expected of it. The rows are
// filled by position, so a new field must go into every row at the same place; neighbours of one
// type, such as param and param2, can be swapped without a compile error.
struct PageCase {
    // Shown by SCOPED_TRACE when a check fails, which is how a failing row is found inside the
    // single PageTable test.
    const char* name;
    // Pages moved to before the call (unforced), each answered before the next.
    std::vector<int> before;
    // The index as passed in, which need not be the one recorded: 3 is entered in the history as
    // 4, so newest is a separate field.
    int page;
    // Lets a call through that repeats the newest page. Without it 3 after 4 and 17 after 17 are
    // refused; with it the screen is rebuilt or its tab set again, and the history does not grow.
    bool force;
    // Read differently by each page: page 7 sends it as the level, page 29 takes it as the player
    // and page 34 as the clan. On page 29 both -1 and 0 stand for the own profile and end in
    // "UserInfoLayer(29, 7)", while -123 is kept as it is.
    int param;
    int param2;
    // Expected: the newest history entry and whether the history stayed as it was (a refused
    // call, or a forced one of the newest page).
    int newest;
    // Judged by the length of the history alone. A refused or repeated call adds nothing, so the
    // length stays the same, while any accepted new page makes it grow.
    bool historyKept;
    // The routes the call sent (answers included), the blocker right after the call, the
    // screen's caption once every answer is in ("" keeps the screen from before the call), the
    // highlighted bottom button.
    std::vector<std::string> requests;
    // True for the pages whose screen must wait for the answer behind a blocker, such as 6, 22 and
    // 57. Once the answers are in, the test wants the blocker gone for every row, whatever this
    // says.
    bool blockerUp;
    std::string caption;
    int bottomButton;
    // How movePage places the page's screen; none where the request's handler builds it.
    std::optional<MainView::Placement> placement;
};

// Rows that hold the less obvious rules: 3 counts as 4, so 3 right after 4 is a repeat. Pages 2
// and 99 have no screen of their own but still enter the history, leaving the bank screen up. Page
// -5 is turned away before the history, even when forced. Page 18 switches the tab of an alliance
// screen that is already up, without a request, and builds the screen with alliance/main when
// coming from elsewhere. Page 25 gives button 0 from the start page but 1 after the battle page.
const std::vector<PageCase>& pageCases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the loop in PageTable.
    static const std::vector<PageCase> cases = {
        {"home", {}, 0, false, -1, -1, 0, false, {"user/main"}, false, "HomeLayer()", 0, kNone},
        {"missions", {}, 1, false, -1, -1, 1, false, {}, false, "MissionLayer(0)", 3, kAdd},
        {"battle records 4",
         {},
         3,
         false,
         -1,
         -1,
         4,
         false,
         {"battle/wanted_list_count"},
         false,
         "BattleLayer(3)",
         4,
         kRow},
        {"battle list requests its opponents",
         {},
         4,
         false,
         -1,
         -1,
         4,
         false,
         {"battle/wanted_list_count", "battle/battle_list"},
         false,
         "BattleLayer(3)",
         4,
         kRow},
        {"3 right after 4 is refused", {4}, 3, false, -1, -1, 4, true, {}, false, "", 4, kRow},
        {"3 right after 4 forced rebuilds",
         {4},
         3,
         true,
         -1,
         -1,
         4,
         true,
         {"battle/wanted_list_count"},
         false,
         "BattleLayer(3)",
         4,
         kRow},
        {"battle result",
         {},
         5,
         false,
         -1,
         -1,
         5,
         false,
         {},
         false,
         "BattleResultLayer()",
         4,
         kRow},
        {"summoned bosses",
         {},
         6,
         false,
         -1,
         -1,
         6,
         false,
         {"battle/boss_summon_list"},
         true,
         "BattleLayer(6)",
         4,
         kNone},
        {"world bosses",
         {},
         7,
         false,
         3,
         -1,
         7,
         false,
         {"battle/boss_world_list"},
         true,
         "BattleLayer(7)",
         4,
         kNone},
        {"summon allows",
         {},
         8,
         false,
         -1,
         -1,
         8,
         false,
         {"battle/boss_summon_allows"},
         true,
         "BattleLayer(8)",
         4,
         kNone},
        {"boss fight", {}, 9, false, -1, -1, 9, false, {}, false, "BossBattleView()", 4, kRow},
        {"units", {}, 13, false, -1, -1, 13, false, {"unit/main"}, false, "Units", 5, kRow},
        {"combine", {}, 14, false, -1, -1, 14, false, {"unit/main"}, false, "Units", 5, kRow},
        {"fusion", {}, 60, false, -1, -1, 60, false, {"unit/main"}, false, "Units", 5, kRow},
        {"alliances",
         {},
         17,
         false,
         -1,
         -1,
         17,
         false,
         {"alliance/main"},
         false,
         "AllianceLayer(17)",
         0,
         kAdd},
        {"17 after 17 is refused", {17}, 17, false, -1, -1, 17, true, {}, false, "", 0, kAdd},
        {"18 after 17 switches the tab",
         {17},
         18,
         false,
         -1,
         -1,
         18,
         false,
         {},
         false,
         "AllianceLayer(18)",
         0,
         kAdd},
        {"18 after 18 forced switches the tab",
         {17, 18},
         18,
         true,
         -1,
         -1,
         18,
         true,
         {},
         false,
         "AllianceLayer(18)",
         0,
         kAdd},
        {"18 from elsewhere builds the screen",
         {},
         18,
         false,
         -1,
         -1,
         18,
         false,
         {"alliance/main"},
         false,
         "AllianceLayer(18)",
         0,
         kAdd},
        {"wanted",
         {},
         20,
         false,
         -1,
         -1,
         20,
         false,
         {"battle/wanted_list"},
         false,
         "BattleLayer(20)",
         4,
         kRow},
        {"alliance revenge",
         {},
         21,
         false,
         -1,
         -1,
         21,
         false,
         {"battle/alliance_wanted_list", "battle/alliance_wanted_list"},
         false,
         "BattleLayer(21)",
         4,
         kRow},
        {"team battle",
         {},
         22,
         false,
         -1,
         -1,
         22,
         false,
         {"teambattle/main"},
         true,
         "TeamBattleLayer(22)",
         0,
         kNone},
        {"team battle view",
         {},
         23,
         false,
         -1,
         -1,
         23,
         false,
         {},
         false,
         "TeamBattleViewLayer()",
         0,
         kRow},
        {"team battle result",
         {},
         24,
         false,
         -1,
         -1,
         24,
         false,
         {},
         false,
         "TeamBattleResultLayer()",
         0,
         kAdd},
        {"buildings",
         {},
         25,
         false,
         -1,
         -1,
         25,
         false,
         {"building/main"},
         false,
         "BuildingLayer(25)",
         0,
         kRow},
        {"buildings after the battle",
         {3},
         25,
         false,
         -1,
         -1,
         25,
         false,
         {"building/main"},
         false,
         "BuildingLayer(25)",
         1,
         kRow},
        {"bank", {}, 26, false, -1, -1, 26, false, {}, false, "BankLayer(26)", 0, kRow},
        {"hospital", {}, 28, false, -1, -1, 28, false, {}, false, "HospitalLayer()", 0, kRow},
        {"own profile with -1",
         {},
         29,
         false,
         -1,
         -1,
         29,
         false,
         {"user/profile"},
         false,
         "UserInfoLayer(29, 7)",
         0,
         kRow},
        {"own profile with 0",
         {},
         29,
         false,
         0,
         -1,
         29,
         false,
         {"user/profile"},
         false,
         "UserInfoLayer(29, 7)",
         0,
         kRow},
        {"another player's profile",
         {},
         29,
         false,
         -123,
         -1,
         29,
         false,
         {"user/profile"},
         false,
         "UserInfoLayer(29, -123)",
         0,
         kRow},
        {"clan hall",
         {},
         30,
         false,
         -1,
         -1,
         30,
         false,
         {"clan/main"},
         false,
         kClanScreen,
         0,
         kNone},
        {"clan chat",
         {},
         31,
         false,
         -1,
         -1,
         31,
         false,
         {"clan/chat"},
         false,
         kClanScreen,
         0,
         kNone},
        {"clan search", {}, 32, false, 5, -1, 32, false, {}, false, kClanScreen, 0, kAdd},
        {"clan search without a param",
         {},
         32,
         false,
         -1,
         -1,
         32,
         false,
         {},
         false,
         kClanScreen,
         0,
         kAdd},
        {"clan management",
         {},
         33,
         false,
         -1,
         -1,
         33,
         false,
         {"clan/manage"},
         false,
         kClanScreen,
         0,
         kNone},
        {"another clan",
         {},
         34,
         false,
         12,
         30,
         34,
         false,
         {"clan/info"},
         false,
         kClanInfoScreen,
         0,
         kNone},
        {"options", {}, 38, false, -1, -1, 38, false, {}, false, "Option", 0, kAdd},
        {"help", {}, 39, false, -1, -1, 39, false, {}, false, "Option", 0, kAdd},
        // The news screen's first text is its Battle tab; it asks for the tab's news itself.
        {"news", {}, 40, false, -1, -1, 40, false, {"news/main"}, false, "Battle", 0, kAdd},
        {"shop with its document",
         {},
         44,
         false,
         -1,
         -1,
         44,
         false,
         {},
         false,
         "ShopLayer(44)",
         0,
         kRow},
        {"world chat",
         {},
         46,
         false,
         -1,
         -1,
         46,
         false,
         {"user/worldmsg"},
         false,
         "WORLD CHAT",
         0,
         kNone},
        {"wonders",
         {},
         48,
         false,
         -1,
         -1,
         48,
         false,
         {"wonder/main"},
         false,
         "BuildingLayer(48)",
         0,
         kAdd},
        {"clan ranking", {}, 50, false, 2, -1, 50, false, {}, false, kClanScreen, 0, kRow},
        {"clan wonders",
         {},
         53,
         false,
         -1,
         -1,
         53,
         false,
         {"clanwonder/main"},
         false,
         kClanScreen,
         0,
         kNone},
        {"clan war",
         {},
         54,
         false,
         -1,
         -1,
         54,
         false,
         {"clanwar/main"},
         true,
         "GuildWarLayer(54)",
         0,
         kNone},
        {"clan war view",
         {},
         55,
         false,
         -1,
         -1,
         55,
         false,
         {},
         false,
         "GuildWarViewLayer()",
         0,
         kRow},
        {"clan war result",
         {},
         56,
         false,
         -1,
         -1,
         56,
         false,
         {},
         false,
         "GuildWarResultLayer()",
         0,
         kRow},
        {"arena",
         {},
         57,
         false,
         -1,
         -1,
         57,
         false,
         {"tarvok/main"},
         true,
         "TarvokLayer(57)",
         0,
         kNone},
        {"arena view", {}, 58, false, -1, -1, 58, false, {}, false, "TarvokViewLayer()", 0, kRow},
        {"arena result",
         {},
         59,
         false,
         -1,
         -1,
         59,
         false,
         {},
         false,
         "TarvokResultLayer()",
         0,
         kRow},
        {"transfer", {}, 61, false, -1, -1, 61, false, {}, false, "TransferLayer(61)", 0, kRow},
        {"an unnamed page only fits",
         {26},
         2,
         false,
         -1,
         -1,
         2,
         false,
         {},
         false,
         "BankLayer(26)",
         0,
         kNone},
        {"a page above the table only fits",
         {26},
         99,
         false,
         -1,
         -1,
         99,
         false,
         {},
         false,
         "BankLayer(26)",
         0,
         kNone},
        {"a negative page changes nothing",
         {26},
         -5,
         true,
         -1,
         -1,
         26,
         true,
         {},
         false,
         "",
         0,
         kNone},
    };
    return cases;
}

// Runs every row against its own store and view, so that no history, document or screen carries
// over. Each round prepares the store and the answers, opens the view, makes the earlier moves,
// takes a snapshot, makes the one call under test and compares the state with the snapshot.
TEST_F(MovePageTest, PageTable) {
    for (const PageCase& c : pageCases()) {
        SCOPED_TRACE(c.name);
        resetStore();
        // Set again in each round after resetStore and before the view opens, enciphered with the
        // test server's own cipher, so that requests carry a device the server can read.
        GameData::setParamDevice(server->cipher().encipherWithBase64("main scene test device"));
        setUserInfo(kPlayer);
        // A filled shop document makes page 44 open at once: no request, no blocker, button 0. The
        // tests of the empty and the failed document below cover the other path.
        setDocument(GameData::getInstance()->m_shopDoc, kShopDocument);
        // Needed by the row of page 34, whose screen is built from this answer.
        answerWith("clan/info", kClanInfo);
        // The boss lists and the event entry pages of a device without a player, answered as
        // for one.
        for (const char* route :
             {"battle/boss_summon_list", "battle/boss_world_list", "battle/boss_summon_allows",
              "teambattle/main", "clanwar/main", "tarvok/main"}) {
            // A zero code with no data is enough for these handlers to build their screens, which
            // is all the rows check.
            answerWith(route, R"({"result_code":0,"result_msg":""})");
        }
        // Asked for by the news screen itself once it is up, not by movePage.
        answerWith("news/main", kEmptyNews);
        answerWith("user/worldmsg", kEmptyNews);
        // The management page of a leader.
        answerWith("clan/manage", R"({"result_code":0,"result_msg":""})");
        MainView* view = openMainView(kStartPage);
        // An assertion rather than an expectation, because every later line of the round uses the
        // pointer.
        ASSERT_NE(view, nullptr);
        // Settling after each move lets its answers arrive now; otherwise a late one could replace
        // the screen or add to the log after the snapshot is taken.
        for (int page : c.before) {
            view->movePage(page, false, -1, -1);
            settle();
        }
        GameData* store = GameData::getInstance();
        // Taken after the earlier moves, so that a difference in length comes from the call under
        // test alone.
        const size_t historyBefore = store->m_pageHistory.size();
        // Held, so that "kept" and "rebuilt" compare a live object.
        const engine::RefPtr<engine::Node> screenBefore(view->getCurrentScreen());
        // Drops the requests of opening the view and of the earlier moves, so that routes() lists
        // just what the next call causes.
        server->clearLog();

        view->movePage(c.page, c.force, c.param, c.param2);
        // Has to be read before settle(): the answers take the blocker down, and afterwards all
        // rows would look alike.
        EXPECT_EQ(view->getPageBlocker() != nullptr, c.blockerUp);
        settle();

        // Calling back() on an empty vector is undefined, so the round stops here if nothing was
        // recorded.
        ASSERT_FALSE(store->m_pageHistory.empty());
        EXPECT_EQ(store->m_pageHistory.back(), c.newest);
        // Compares two truth values, so it catches both a history that grew when it should not
        // have and one that failed to grow.
        EXPECT_EQ(store->m_pageHistory.size() == historyBefore, c.historyKept);
        // Requests sent together may reach the server in either order.
        std::vector<std::string> received = routes();
        // A copy, since the table is const and the list is sorted below. Sorting keeps duplicates,
        // so page 21 must still send battle/alliance_wanted_list twice.
        std::vector<std::string> expected = c.requests;
        std::sort(received.begin(), received.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(received, expected);
        // Looked up by page number without the view. The rows with 99 and -5 also prove that a
        // number outside the table yields an empty placement.
        EXPECT_EQ(MainView::screenPlacementOf(c.page), c.placement);
        if (c.caption.empty()) {
            // Compares the object itself, not its caption, since a rebuilt screen would show the
            // same caption and pass unnoticed.
            EXPECT_EQ(view->getCurrentScreen(), screenBefore.get());
        } else {
            EXPECT_EQ(screenCaption(view), c.caption);
        }
        // Picks the rows that reach page 18 with an alliance screen already up. The row that comes
        // from elsewhere has an empty before list and is left out, because its screen is new.
        if (c.caption.find("AllianceLayer(18)") == 0 && !c.before.empty()) {
            EXPECT_EQ(view->getCurrentScreen(), screenBefore.get());  // the tab switched in place
        }
        // The caption reads "BattleLayer(3)" before and after this forced call, so it cannot show
        // a rebuild. The old screen having lost its parent does, and the held reference keeps it
        // alive for the question.
        if (c.force && c.page == kPageIndexBattle) {
            ASSERT_TRUE(screenBefore);
            EXPECT_EQ(screenBefore->getParent(), nullptr);  // rebuilt
        }
        // Overlays left behind would go on covering the page, so both must be gone in every row,
        // including those that never raised a blocker.
        EXPECT_EQ(view->getPageBlocker(), nullptr);
        EXPECT_EQ(view->getLoadingLayer(), nullptr);
        EXPECT_EQ(view->getBottomButtonIndex(), c.bottomButton);
        // One child means that the old screen was taken out when the new one went in. Zero is
        // accepted just where no screen existed before and none is expected.
        EXPECT_EQ(view->getScrollView()->getInnerContainer()->getChildrenCount(),
                  c.caption.empty() && !screenBefore ? 0u : 1u);
    }
}

// The param of the world boss page goes out as the field "level". The default -1 is raised to 0,
// so it sends "0", while 7 is sent unchanged as "7".
TEST_F(MovePageTest, WorldBossBracketIsNeverBelowZero) {
    setUserInfo(kPlayer);
    MainView* view = openMainView(kStartPage);
    for (int param : {-1, 7}) {
        server->clearLog();
        // Forced, because the second round asks for the page that is already the newest, and an
        // unforced repeat would be refused without a request.
        view->movePage(kPageIndexBossWorldList, true, param, -1);
        settle();
        const auto log = server->requestLog();
        // Guards the index below and also shows that one move sends a single request.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].field("level"), std::to_string(std::max(param, 0)));
    }
}

// visitGuild is the entry point for another clan's page. The test follows the id from the call
// through the request field "cid" and the answer to the finished screen.
TEST_F(MovePageTest, AnotherClansPageAsksForThatClan) {
    setUserInfo(kPlayer);
    answerWith("clan/info", kClanInfo);
    MainView* view = openMainView(kStartPage);
    server->clearLog();
    view->visitGuild(12, 99);
    settle();
    ASSERT_EQ(server->requestLog().size(), 1u);
    EXPECT_EQ(server->requestLog()[0].field("cid"), "12");
    // The cast gives null when a different screen is up, so it checks the type as well as giving
    // access to the page's own getters.
    auto* page = dynamic_cast<GuildInfoLayer*>(view->getCurrentScreen());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getClanId(), 12);
    // The page reports no back page here, although 99 was passed as the second argument of
    // visitGuild.
    EXPECT_EQ(page->getBackPage(), -1);
    EXPECT_NE(app->findShownText("Reds"), nullptr);
}

// The body arrives but is not JSON, so it must be handled like a failed transfer: one alert, no
// new screen and no loading layer left.
TEST_F(MovePageTest, AnotherClansPageThatDoesNotParseKeepsTheOldScreen) {
    setUserInfo(kPlayer);
    answerWith("clan/info", "<html>busy</html>");
    MainView* view = openMainView(kStartPage);
    // Puts up a screen that can be kept, since the start page has none. Opening the bank sends no
    // request, so there is nothing to settle before the visit.
    view->movePage(kPageIndexBank, false, -1, -1);
    view->visitGuild(12, 0);
    settle();
    EXPECT_EQ(screenCaption(view), "BankLayer(26)");
    EXPECT_EQ(shownCount("Network Error"), 1u);
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
}

// The counterpart of the shop row in the table. With no stored document movePage cannot build the
// screen yet: it sends shop/main, puts up the blocker and the loading layer, and the answer's
// handler opens the shop.
TEST_F(MovePageTest, ShopPageWithAnEmptyShopDocumentOpensOnTheAnswer) {
    setUserInfo(kPlayer);
    answerWith("shop/main", kShopDocument);
    MainView* view = openMainView(kStartPage);
    server->clearLog();
    view->movePage(kPageIndexShopItem, false, -1, -1);
    EXPECT_NE(view->getPageBlocker(), nullptr);
    EXPECT_NE(view->getLoadingLayer(), nullptr);
    // Set at the time of the call, before any answer. With the document already stored, the table
    // expects 0 for the same page.
    EXPECT_EQ(view->getBottomButtonIndex(), 6);
    settle();
    EXPECT_EQ(routes(), std::vector<std::string>{"shop/main"});
    EXPECT_EQ(screenCaption(view), "ShopLayer(44)");
    EXPECT_EQ(view->getPageBlocker(), nullptr);
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
    EXPECT_EQ(GameData::getInstance()->m_pageHistory.back(), kPageIndexShopItem);
    // The main scene takes touches again.
    app->step(2.1);
    // A tap on the bar instead of a movePage call, so that a leftover layer catching touches would
    // make the caption check fail.
    app->tapText("Battle");
    settle();
    EXPECT_EQ(screenCaption(view), "BattleLayer(3)");
}

// A stored document with a failure code and no shop_data must not count as loaded, or the shop
// would open from it. The request is sent again, and when that is refused too the old screen
// stays.
TEST_F(MovePageTest, ShopDocumentHoldingOnlyAFailureCountsAsEmpty) {
    setUserInfo(kPlayer);
    setDocument(GameData::getInstance()->m_shopDoc, R"({"result_code":-3,"result_msg":"busy"})");
    // Worded differently from the stored "busy", so that finding this text proves that the alert
    // came from the new answer.
    answerWith("shop/main", R"({"result_code":-3,"result_msg":"Shop closed"})");
    MainView* view = openMainView(kStartPage);
    view->movePage(kPageIndexBank, false, -1, -1);
    server->clearLog();
    view->movePage(kPageIndexShopItem, false, -1, -1);
    settle();
    EXPECT_EQ(routes(), std::vector<std::string>{"shop/main"});
    EXPECT_EQ(screenCaption(view), "BankLayer(26)");
    EXPECT_EQ(shownCount("Shop closed"), 1u);
    EXPECT_EQ(view->getPageBlocker(), nullptr);
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
}

// Going back removes the newest entry instead of adding one: after bank and hospital the history
// is the bank alone again, not bank, hospital, bank. With a single entry there is nothing to
// return to, and the call must leave the screen as it is.
TEST_F(MovePageTest, HistoryBackReturnsToThePreviousPage) {
    setUserInfo(kPlayer);
    MainView* view = openMainView(kPageIndexBank);
    view->historyBack(-1);  // one page only: nothing
    EXPECT_EQ(screenCaption(view), "BankLayer(26)");
    view->movePage(kPageIndexHospital, false, -1, -1);
    view->historyBack(-1);
    settle();
    EXPECT_EQ(screenCaption(view), "BankLayer(26)");
    // Compares the whole history, since the newest entry would be the bank even if the return had
    // been appended.
    EXPECT_EQ(GameData::getInstance()->m_pageHistory, std::vector<int32_t>{kPageIndexBank});
}

// movePageMission loads the mission and unit documents before it opens the page, whereas movePage
// with page 1 opens it directly and sends nothing.
TEST_F(MovePageTest, MissionsLoadBothDocumentsThenOpen) {
    setUserInfo(kPlayer);
    MainView* view = openMainView(kPageIndexBank);
    server->clearLog();
    view->movePageMission();
    EXPECT_NE(view->getLoadingLayer(), nullptr);
    settle();
    // Not sorted, unlike in PageTable, because the two loads run one after the other and their
    // order is part of the check. The extra parentheses keep the macro from splitting the braced
    // list at its comma.
    EXPECT_EQ((std::vector<std::string>{"mission/main", "unit/main"}), routes());
    EXPECT_EQ(screenCaption(view), "MissionLayer(0)");
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
    EXPECT_EQ(view->getBottomButtonIndex(), 3);

    // Loaded: no request the next time.
    view->movePage(kPageIndexBank, false, -1, -1);
    server->clearLog();
    view->movePageMission();
    settle();
    // The documents stay loaded when the player leaves the page, so the second opening skips both
    // steps.
    EXPECT_TRUE(routes().empty());
    EXPECT_EQ(screenCaption(view), "MissionLayer(0)");
}

// The loads form a chain, and a step that fails must end it: no later request, no mission page,
// one message, and the loading layer removed.
TEST_F(MovePageTest, MissionsStopAtAFailedStep) {
    struct StepCase {
        const char* name;
        const char* route;
        gameserver::RouteOverride answer;
        // Shows where the chain stopped: a failure of mission/main leaves it alone in the list,
        // while a failure of unit/main is preceded by the successful first step.
        std::vector<std::string> sent;
        size_t alerts;  // texts shown: the network alert or the server's message
        const char* shownText;
    };
    // A server error and a dropped connection both end in the general network alert; an answer
    // with a negative code shows the server's own message instead.
    const std::vector<StepCase> cases = {
        {"mission/main down",
         "mission/main",
         gameserver::RouteOverride::serverError(),
         {"mission/main"},
         1,
         "Network Error"},
        {"unit/main down",
         "unit/main",
         gameserver::RouteOverride::dropConnection(),
         {"mission/main", "unit/main"},
         1,
         "Network Error"},
        {"mission/main refused",
         "mission/main",
         gameserver::RouteOverride::cannedText(R"({"result_code":-2,"result_msg":"Not yet"})"),
         {"mission/main"},
         1,
         "Not yet"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetStore();
        GameData::setParamDevice(server->cipher().encipherWithBase64("main scene test device"));
        server->clearOverrides();
        answerLoads();
        setUserInfo(kPlayer);
        // Must come after clearOverrides, which would otherwise remove this answer along with
        // those of the previous case.
        server->setOverride(c.route, c.answer);
        MainView* view = openMainView(kPageIndexBank);
        server->clearLog();
        view->movePageMission();
        settle();
        EXPECT_EQ(routes(), c.sent);
        EXPECT_EQ(screenCaption(view), "BankLayer(26)");
        EXPECT_EQ(view->getLoadingLayer(), nullptr);
        EXPECT_EQ(shownCount(c.shownText), c.alerts);
        // The mission page enters the history after both loads succeed, so a failed load leaves
        // the bank as the newest page.
        EXPECT_EQ(GameData::getInstance()->m_pageHistory.back(), kPageIndexBank);
    }
}

// Checks the button that is really lit in the menu, while PageTable checks the index that the view
// reports. The two can differ: the table expects index 0 for the bank, whereas the bar built here
// has the item with tag 1 lit.
TEST_F(MovePageTest, BottomBarHighlightFollowsThePageGroups) {
    setUserInfo(kPlayer);
    MainView* view = openMainView(kPageIndexBank);
    // Gives the tag of the lit item, or -1 when none is selected, so that an unlit bar fails a
    // check instead of crashing.
    auto lit = [view] {
        engine::MenuItem* item = view->getBottomMenu()->getSelectedItem();
        return item ? item->getTag() : -1;
    };
    EXPECT_EQ(lit(), 1);  // the home button, as the bar is built
    view->movePage(kPageIndexBattle, false, -1, -1);
    EXPECT_EQ(lit(), 4);
    view->movePage(kPageIndexMission, false, -1, -1);  // from the battle page (index 4)
    EXPECT_EQ(lit(), 3);
    view->movePage(kPageIndexUnit, false, -1, -1);
    EXPECT_EQ(lit(), 5);
    view->movePage(kPageIndexHospital, false, -1, -1);
    EXPECT_EQ(lit(), 1);

    // The missions opened through their loader, then the battle page: missions stay lit.
    view->movePageMission();
    settle();
    EXPECT_EQ(lit(), 3);
    view->movePage(kPageIndexBattle, false, -1, -1);
    // Differs from the move above, where the same page reached from the bank lit button 4. Both
    // the index and the lit item are read, so that neither can change without the other.
    EXPECT_EQ(view->getBottomButtonIndex(), 3);
    EXPECT_EQ(lit(), 3);
}

}  // namespace
}  // namespace mainscene

// The page table as the areas fill it: every page of the page index has its row (and no tab has
// one), and every registered page builds its screen on the main scene.

#include <algorithm>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "scenes/PageIndex.h"
#include "scenes/PageRegistry.h"

namespace mainscene {
namespace {

using PageRegistryTest = MainSceneTest;

// Every named value of the page index: a page that opens a screen, or a tab of a screen that
// has no page of its own. The bottom bar, the top bar, the home menu and the tab bars reach
// nothing but these.
enum class Opens { kPage, kTabOnly };
struct IndexValue {
    PageIndex value;
    const char* name;
    Opens opens;
};

constexpr IndexValue kPageIndexValues[] = {
    {kPageIndexHome, "home", Opens::kPage},
    {kPageIndexMission, "mission", Opens::kPage},
    {kPageIndexBattle, "battle", Opens::kPage},
    {kPageIndexBattleList, "battle list", Opens::kPage},
    {kPageIndexBattleResult, "battle result", Opens::kPage},
    {kPageIndexBossSummonList, "boss summon list", Opens::kPage},
    {kPageIndexBossWorldList, "boss world list", Opens::kPage},
    {kPageIndexBossSummonAllow, "boss summon allow", Opens::kPage},
    {kPageIndexBossBattle, "boss battle", Opens::kPage},
    {kPageIndexBossChat, "boss chat", Opens::kTabOnly},
    {kPageIndexBossAttackCount, "boss attack count", Opens::kTabOnly},
    {kPageIndexBossReward, "boss reward", Opens::kTabOnly},
    {kPageIndexUnit, "unit", Opens::kPage},
    {kPageIndexUnitCombine, "unit combine", Opens::kPage},
    {kPageIndexAlliance, "alliance", Opens::kPage},
    {kPageIndexAllianceInvite, "alliance invite", Opens::kPage},
    {kPageIndexAllianceBroadcast, "alliance broadcast", Opens::kTabOnly},
    {kPageIndexBattleWanted, "battle wanted", Opens::kPage},
    {kPageIndexAllianceRevenge, "alliance revenge", Opens::kPage},
    {kPageIndexTeamBattle, "team battle", Opens::kPage},
    {kPageIndexTeamBattleView, "team battle view", Opens::kPage},
    {kPageIndexTeamBattleResult, "team battle result", Opens::kPage},
    {kPageIndexBuilding, "building", Opens::kPage},
    {kPageIndexBank, "bank", Opens::kPage},
    {kPageIndexHospital, "hospital", Opens::kPage},
    {kPageIndexProfile, "profile", Opens::kPage},
    {kPageIndexGuildMain, "guild main", Opens::kPage},
    {kPageIndexGuildChat, "guild chat", Opens::kPage},
    {kPageIndexGuildSearch, "guild search", Opens::kPage},
    {kPageIndexGuildManage, "guild manage", Opens::kPage},
    {kPageIndexGuildInfo, "guild info", Opens::kPage},
    {kPageIndexOption, "option", Opens::kPage},
    {kPageIndexHelp, "help", Opens::kPage},
    {kPageIndexNewsBattle, "news battle", Opens::kPage},
    {kPageIndexNewsBoss, "news boss", Opens::kTabOnly},
    {kPageIndexNewsMsg, "news message", Opens::kTabOnly},
    {kPageIndexNewsBroadcast, "news broadcast", Opens::kTabOnly},
    {kPageIndexShopItem, "shop item", Opens::kPage},
    {kPageIndexWorldMsg, "world message", Opens::kPage},
    {kPageIndexWonder, "wonder", Opens::kPage},
    {kPageIndexGuildRanking, "guild ranking", Opens::kPage},
    {kPageIndexGuildWonder, "guild wonder", Opens::kPage},
    {kPageIndexGuildWar, "guild war", Opens::kPage},
    {kPageIndexGuildWarView, "guild war view", Opens::kPage},
    {kPageIndexGuildWarResult, "guild war result", Opens::kPage},
    {kPageIndexTarvok, "arena", Opens::kPage},
    {kPageIndexTarvokView, "arena view", Opens::kPage},
    {kPageIndexTarvokResult, "arena result", Opens::kPage},
    {kPageIndexUnitFusion, "unit fusion", Opens::kPage},
    {kPageIndexTransfer, "transfer", Opens::kPage},
};

// A page without a screen, so that every page after it is new.
constexpr int kStartPage = 70;

TEST(PageRegistry, EveryPageOfTheIndexHasARowAndNoTabHasOne) {
    std::vector<int> named;
    for (const IndexValue& index : kPageIndexValues) {
        SCOPED_TRACE(index.name);
        named.push_back(index.value);
        EXPECT_EQ(PageRegistry::find(index.value) != nullptr, index.opens == Opens::kPage);
    }
    // No row for a value the index does not name (a typo in an area's page, say).
    for (int page : PageRegistry::pages()) {
        EXPECT_NE(std::find(named.begin(), named.end(), page), named.end()) << page;
    }
}

// Two areas claiming one page would leave one of them silently unused.
TEST(PageRegistryDeathTest, APageRegisteredTwiceStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(PageRegistry::add({{.page = kPageIndexBank}}), "page 26 is registered twice");
}

TEST_F(PageRegistryTest, EveryRegisteredPageBuildsItsScreen) {
    const std::vector<int> pages = PageRegistry::pages();
    ASSERT_FALSE(pages.empty());
    for (int page : pages) {
        SCOPED_TRACE("page " + std::to_string(page));
        resetStore();
        GameData::setParamDevice(server->cipher().encipherWithBase64("main scene test device"));
        setUserInfo(kPlayer);
        // Every page's data, answered as for a player who has it: the shop document is held, and
        // the pages answered below read what a device without a player would be refused.
        setDocument(GameData::getInstance()->m_shopDoc,
                    R"({"result_code":0,"result_msg":"","shop_data":[{"item_id":1,"price":10}]})");
        for (const char* route :
             {"battle/boss_summon_list", "battle/boss_world_list", "battle/boss_summon_allows",
              "teambattle/main", "clanwar/main", "tarvok/main", "clan/manage"}) {
            answerWith(route, R"({"result_code":0,"result_msg":""})");
        }
        answerWith("clan/info", R"({"result_code":0,"clan_join_status":0,)"
                                R"("clan_user_info":{"clan_id":12,"clan_name":"Reds"}})");
        for (const char* route : {"news/main", "user/worldmsg"}) {
            answerWith(route, R"({"result_code":0,"result_msg":"","news_data":{"news_list":[]}})");
        }
        MainView* view = openMainView(kStartPage);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->getCurrentScreen(), nullptr);

        view->movePage(page, false, -1, -1);
        settle();

        EXPECT_NE(view->getCurrentScreen(), nullptr);
        EXPECT_EQ(view->getScrollView()->getInnerContainer()->getChildrenCount(), 1u);
        EXPECT_EQ(view->getPageBlocker(), nullptr);
        EXPECT_EQ(view->getLoadingLayer(), nullptr);
    }
}

}  // namespace
}  // namespace mainscene

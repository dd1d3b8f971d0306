// The page table of movePage: one row a page, with the small functions its rows name. An area
// that replaces a stand-in screen changes the builder of its rows, or gives a row a request.

#include <algorithm>
#include <iterator>

#include "army/MissionLayer.h"
#include "army/UnitLayer.h"
#include "battle/BattleLayer.h"
#include "battle/BattleResultLayer.h"
#include "battle/BossBattleView.h"
#include "clan/GuildLayer.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "economy/BankLayer.h"
#include "economy/BuildingLayer.h"
#include "economy/HospitalLayer.h"
#include "economy/ShopLayer.h"
#include "economy/TransferLayer.h"
#include "engine/Log.h"
#include "events/GuildWarResultLayer.h"
#include "events/GuildWarViewLayer.h"
#include "events/TarvokResultLayer.h"
#include "events/TarvokViewLayer.h"
#include "events/TeamBattleResultLayer.h"
#include "events/TeamBattleViewLayer.h"
#include "popups/NewsLayer.h"
#include "scenes/MainView.h"
#include "scenes/MainViewPageRow.h"
#include "scenes/PageIndex.h"
#include "scenes/SettingLayer.h"
#include "social/AllianceLayer.h"
#include "social/UserInfoLayer.h"

namespace {

using PageCall = MainView::PageCall;

// Tag of the alliances and shop screens, whose tabs switch without a new screen.
constexpr int kTabbedScreenTag = 0;
constexpr int kShopButtonTag = 6;

template <class Screen>
Screen* tabbed(Screen* screen) {
    if (screen) screen->setTag(kTabbedScreenTag);
    return screen;
}

// --- Builders -----------------------------------------------------------------------------------

engine::Node* missionScreen(const PageCall&) {
    const int missionType = GameData::getMissionType();
    engine::Log::print("move type : %d", missionType);
    return MissionLayer::create(missionType);
}

engine::Node* battleScreen(const PageCall& call) {
    return BattleLayer::create(call.page);
}

// The opponents tab of the battle screen, with its list asked for at once (the answer comes
// after the screen is placed).
engine::Node* battleListScreen(const PageCall&) {
    BattleLayer* screen = BattleLayer::create(kPageIndexBattle);
    if (screen) screen->loadBattleListView();
    return screen;
}

engine::Node* battleResultScreen(const PageCall&) {
    return BattleResultLayer::create();
}

engine::Node* bossBattleScreen(const PageCall&) {
    return BossBattleView::create();
}

engine::Node* unitScreen(const PageCall& call) {
    return UnitLayer::create(call.page);
}

engine::Node* allianceScreen(const PageCall& call) {
    return tabbed(AllianceLayer::create(call.page));
}

engine::Node* teamBattleViewScreen(const PageCall&) {
    return TeamBattleViewLayer::create();
}

engine::Node* teamBattleResultScreen(const PageCall&) {
    return TeamBattleResultLayer::create();
}

engine::Node* buildingScreen(const PageCall& call) {
    return BuildingLayer::create(call.page);
}

engine::Node* bankScreen(const PageCall&) {
    engine::Log::print("kPageIndexBank");
    return BankLayer::create(kPageIndexBank);
}

engine::Node* hospitalScreen(const PageCall&) {
    return HospitalLayer::create();
}

// The player's own profile for param -1 or 0, else the profile of that user id (negative: another
// player, with the action buttons).
engine::Node* profileScreen(const PageCall& call) {
    const int userId = call.param == -1 ? 0 : call.param;
    return userId == 0 ? UserInfoLayer::create(kPageIndexProfile)
                       : UserInfoLayer::create(kPageIndexProfile, userId);
}

engine::Node* guildScreen(const PageCall& call) {
    return GuildLayer::create(call.page, std::max(call.param, 0));
}

engine::Node* settingScreen(const PageCall& call) {
    return SettingLayer::create(call.page);
}

engine::Node* newsScreen(const PageCall& call) {
    return call.param < 0 ? NewsLayer::create(kPageIndexNewsBattle)
                          : NewsLayer::create(kPageIndexNewsBattle, call.param);
}

// A shop screen made while the shop was the page before already shows the shop's tab.
engine::Node* shopScreen(const PageCall&) {
    ShopLayer* screen = tabbed(ShopLayer::create(kPageIndexShopItem));
    if (screen && GameData::getInstance()->m_previousPage == kPageIndexShopItem) {
        screen->selectIndex(kPageIndexShopItem);
    }
    return screen;
}

engine::Node* guildWarViewScreen(const PageCall&) {
    return GuildWarViewLayer::create();
}

engine::Node* guildWarResultScreen(const PageCall&) {
    return GuildWarResultLayer::create();
}

engine::Node* tarvokViewScreen(const PageCall&) {
    return TarvokViewLayer::create();
}

engine::Node* tarvokResultScreen(const PageCall&) {
    return TarvokResultLayer::create();
}

engine::Node* transferScreen(const PageCall&) {
    engine::Log::print("kPageIndexTransfer");
    return TransferLayer::create(kPageIndexTransfer);
}

bool shopDocumentEmpty() {
    return !holdsData(GameData::getInstance()->m_shopDoc, "shop_data");
}

}  // namespace

// --- Requests
// -------------------------------------------------------------------------------------

void MainView::requestUserMain(const PageCall&) {
    GameData::getInstance()->getUserInfo(bindAlive(this, &MainView::responseUserMain));
}

void MainView::requestBossSummonList(const PageCall&) {
    GameData::getInstance()->getBossSummonList(bindAlive(this, &MainView::responseBossBattle));
}

void MainView::requestBossWorldList(const PageCall& call) {
    GameData::getInstance()->getBossWorldList(bindAlive(this, &MainView::responseBossBattle),
                                              std::max(call.param, 0));
}

void MainView::requestBossSummonAllows(const PageCall&) {
    GameData::getInstance()->getBossSummonAllows(bindAlive(this, &MainView::responseBossBattle));
}

void MainView::requestTeamBattleMain(const PageCall&) {
    GameData::getInstance()->getTeamBattleMain(bindAlive(this, &MainView::responseTeamBattle));
}

void MainView::requestGuildMain(const PageCall&) {
    GameData::getInstance()->getGuildInfo(bindAlive(this, &MainView::responseGuildMain));
}

void MainView::requestGuildChat(const PageCall&) {
    GameData::getInstance()->getGuildChat(bindAlive(this, &MainView::responseGuildChat));
}

void MainView::requestGuildManage(const PageCall&) {
    GameData::getInstance()->getGuildManage(bindAlive(this, &MainView::responseGuildManage));
}

// Another guild's page: param is the clan id, param2 the page to go back to.
void MainView::requestGuildPage(const PageCall& call) {
    GameData::getInstance()->getTargetGuildInfo(
        bindAlive(this,
                  [this, clanId = call.param, backPage = call.param2](const std::string& answer) {
                      responseGuildPage(clanId, backPage, answer);
                  }),
        call.param);
}

// movePage has recorded the page already; the answer's handler builds it (m_shopPageWaiting).
void MainView::requestShopPage(const PageCall&) {
    m_nBottomBtnIndex = kShopButtonTag;
    m_shopPageWaiting = true;
    GameData::getInstance()->getShopInfo(bindAlive(this, &MainView::movePageShop));
}

void MainView::requestWorldMsg(const PageCall&) {
    GameData::getInstance()->getWorldMsg(bindAlive(this, &MainView::responseWorldMsg), 1, "");
}

void MainView::requestGuildWonder(const PageCall&) {
    GameData::getInstance()->getGuildWonder(bindAlive(this, &MainView::responseGuildWonder));
}

void MainView::requestGuildWarMain(const PageCall&) {
    GameData::getInstance()->getGuildWarMain(bindAlive(this, &MainView::responseGuildWar));
}

void MainView::requestTarvokMain(const PageCall&) {
    GameData::getInstance()->getTarvokMain(bindAlive(this, &MainView::responseTarvok));
}

// --- Tab switches
// ---------------------------------------------------------------------------------

// Between the alliance list and the invite tab the alliances screen stays.
bool MainView::switchAllianceTab(int page) {
    const int previous = GameData::getInstance()->m_previousPage;
    auto* shown = dynamic_cast<AllianceLayer*>(containerChildWithTag(kTabbedScreenTag));
    if (!shown || (previous != kPageIndexAlliance && previous != kPageIndexAllianceInvite)) {
        return false;
    }
    shown->selectIndex(page);
    return true;
}

bool MainView::switchShopTab(int page) {
    auto* shown = dynamic_cast<ShopLayer*>(containerChildWithTag(kTabbedScreenTag));
    if (!shown || GameData::getInstance()->m_previousPage != kPageIndexShopItem) return false;
    shown->selectIndex(page);
    return true;
}

// --- The table
// ------------------------------------------------------------------------------------

const MainView::PageRow* MainView::findPageRow(int page) {
    using Group = BottomGroup;
    constexpr Placement kRow = Placement::kRow;
    constexpr Placement kAdd = Placement::kAdd;
    static const PageRow kRows[] = {
        {.page = kPageIndexHome, .request = &MainView::requestUserMain},
        {.page = kPageIndexMission,
         .highlight = Group::kMissions,
         .build = missionScreen,
         .placement = kAdd},
        {.page = kPageIndexBattle,
         .recordedAs = kPageIndexBattleList,
         .highlight = Group::kBattle,
         .build = battleScreen,
         .placement = kRow},
        {.page = kPageIndexBattleList,
         .highlight = Group::kBattle,
         .build = battleListScreen,
         .placement = kRow},
        {.page = kPageIndexBattleResult,
         .highlight = Group::kBattle,
         .build = battleResultScreen,
         .placement = kRow},
        {.page = kPageIndexBossSummonList,
         .request = &MainView::requestBossSummonList,
         .blockerWaits = true},
        {.page = kPageIndexBossWorldList,
         .request = &MainView::requestBossWorldList,
         .blockerWaits = true},
        {.page = kPageIndexBossSummonAllow,
         .request = &MainView::requestBossSummonAllows,
         .blockerWaits = true},
        {.page = kPageIndexBossBattle,
         .highlight = Group::kBattle,
         .build = bossBattleScreen,
         .placement = kRow},
        {.page = kPageIndexUnit,
         .highlight = Group::kUnits,
         .build = unitScreen,
         .placement = kRow},
        {.page = kPageIndexUnitCombine,
         .highlight = Group::kUnits,
         .build = unitScreen,
         .placement = kRow},
        {.page = kPageIndexAlliance,
         .switchTab = &MainView::switchAllianceTab,
         .build = allianceScreen,
         .placement = kAdd},
        {.page = kPageIndexAllianceInvite,
         .switchTab = &MainView::switchAllianceTab,
         .build = allianceScreen,
         .placement = kAdd},
        {.page = kPageIndexBattleWanted,
         .highlight = Group::kBattle,
         .build = battleScreen,
         .placement = kRow},
        {.page = kPageIndexAllianceRevenge,
         .highlight = Group::kBattle,
         .build = battleScreen,
         .placement = kRow},
        {.page = kPageIndexTeamBattle,
         .request = &MainView::requestTeamBattleMain,
         .blockerWaits = true},
        {.page = kPageIndexTeamBattleView, .build = teamBattleViewScreen, .placement = kRow},
        {.page = kPageIndexTeamBattleResult, .build = teamBattleResultScreen, .placement = kAdd},
        {.page = kPageIndexBuilding,
         .highlight = Group::kHome,
         .build = buildingScreen,
         .placement = kRow},
        {.page = kPageIndexBank, .build = bankScreen, .placement = kRow},
        {.page = kPageIndexHospital,
         .highlight = Group::kHome,
         .build = hospitalScreen,
         .placement = kRow},
        {.page = kPageIndexProfile,
         .highlight = Group::kHome,
         .build = profileScreen,
         .placement = kRow},
        {.page = kPageIndexGuildMain, .request = &MainView::requestGuildMain},
        {.page = kPageIndexGuildChat, .request = &MainView::requestGuildChat},
        {.page = kPageIndexGuildSearch,
         .highlight = Group::kHome,
         .build = guildScreen,
         .placement = kAdd},
        {.page = kPageIndexGuildManage,
         .highlight = Group::kHome,
         .request = &MainView::requestGuildManage},
        {.page = kPageIndexGuildInfo,
         .highlight = Group::kHome,
         .request = &MainView::requestGuildPage},
        {.page = kPageIndexOption,
         .highlight = Group::kHome,
         .build = settingScreen,
         .placement = kAdd},
        {.page = kPageIndexHelp,
         .highlight = Group::kHome,
         .build = settingScreen,
         .placement = kAdd},
        {.page = kPageIndexNewsBattle, .build = newsScreen, .placement = kAdd},
        {.page = kPageIndexShopItem,
         .request = &MainView::requestShopPage,
         .requestWhen = shopDocumentEmpty,
         .blockerWaits = true,
         .switchTab = &MainView::switchShopTab,
         .build = shopScreen,
         .placement = kRow},
        {.page = kPageIndexWorldMsg,
         .highlight = Group::kHome,
         .request = &MainView::requestWorldMsg},
        {.page = kPageIndexWonder,
         .highlight = Group::kHome,
         .build = buildingScreen,
         .placement = kAdd},
        {.page = kPageIndexGuildRanking,
         .highlight = Group::kHome,
         .build = guildScreen,
         .placement = kRow},
        {.page = kPageIndexGuildWonder, .request = &MainView::requestGuildWonder},
        {.page = kPageIndexGuildWar,
         .request = &MainView::requestGuildWarMain,
         .blockerWaits = true},
        {.page = kPageIndexGuildWarView, .build = guildWarViewScreen, .placement = kRow},
        {.page = kPageIndexGuildWarResult, .build = guildWarResultScreen, .placement = kRow},
        {.page = kPageIndexTarvok, .request = &MainView::requestTarvokMain, .blockerWaits = true},
        {.page = kPageIndexTarvokView, .build = tarvokViewScreen, .placement = kRow},
        {.page = kPageIndexTarvokResult, .build = tarvokResultScreen, .placement = kRow},
        {.page = kPageIndexUnitFusion,
         .highlight = Group::kUnits,
         .build = unitScreen,
         .placement = kRow},
        {.page = kPageIndexTransfer, .build = transferScreen, .placement = kRow},
    };
    const auto found = std::find_if(std::begin(kRows), std::end(kRows),
                                    [page](const PageRow& row) { return row.page == page; });
    return found == std::end(kRows) ? nullptr : &*found;
}

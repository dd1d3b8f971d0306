// Page navigation of the main scene: movePage and its page table, the history, the missions.

#include <algorithm>

#include "army/MissionLayer.h"
#include "army/UnitLayer.h"
#include "battle/BattleLayer.h"
#include "battle/BattleResultLayer.h"
#include "battle/BossBattleView.h"
#include "clan/GuildInfoLayer.h"
#include "clan/GuildLayer.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "economy/BankLayer.h"
#include "economy/BuildingLayer.h"
#include "economy/HospitalLayer.h"
#include "economy/ShopLayer.h"
#include "economy/TransferLayer.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "events/GuildWarResultLayer.h"
#include "events/GuildWarViewLayer.h"
#include "events/TarvokResultLayer.h"
#include "events/TarvokViewLayer.h"
#include "events/TeamBattleResultLayer.h"
#include "events/TeamBattleViewLayer.h"
#include "popups/NewsLayer.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "scenes/SettingLayer.h"
#include "social/AllianceLayer.h"
#include "social/UserInfoLayer.h"
#include "ui/CommonLayer.h"
#include "ui/GroupMenu.h"

namespace {

// Tag of the alliances and shop screens, whose tabs switch without a new screen.
constexpr int kTabbedScreenTag = 0;

// Bottom-bar groups: the page value the highlighted tag is compared with, and the button's tag.
struct HighlightGroup {
    int comparedValue;
    int buttonTag;
};
constexpr HighlightGroup kHomeGroup{kPageIndexHome, 1};
constexpr HighlightGroup kMissionsGroup{kPageIndexMission, 3};
constexpr HighlightGroup kBattleGroup{kPageIndexBattle, 4};
constexpr HighlightGroup kUnitsGroup{kPageIndexUnit, 5};

// Whether a stored document holds the data of a first good answer: a document never filled, or
// filled with a failure answer only, does not.
bool holdsData(const rapidjson::Document& document, const char* member) {
    return document.IsObject() && document.HasMember(member);
}

}  // namespace

void MainView::highlightGroup(int comparedValue, int buttonTag) {
    engine::Log::print("m_nBottomBtnIndex : %d, %d", m_nBottomBtnIndex, comparedValue);
    if (m_nBottomBtnIndex == comparedValue) return;
    m_nBottomBtnIndex = buttonTag;
    if (m_bottomMenu) m_bottomMenu->renderSelectAnimation(buttonTag);
}

void MainView::highlightHome() {
    highlightGroup(kHomeGroup.comparedValue, kHomeGroup.buttonTag);
}
void MainView::highlightMissions() {
    highlightGroup(kMissionsGroup.comparedValue, kMissionsGroup.buttonTag);
}
void MainView::highlightBattle() {
    highlightGroup(kBattleGroup.comparedValue, kBattleGroup.buttonTag);
}
void MainView::highlightUnits() {
    highlightGroup(kUnitsGroup.comparedValue, kUnitsGroup.buttonTag);
}

void MainView::rowScreen(engine::Node* screen) {
    CommonLayer::addChildRow(m_scrollView->getInnerContainer(), screen, 0.0f);
}

void MainView::fitScrollView() {
    resizeScrollView(true, 0.0f);
}

engine::Node* MainView::containerChildWithTag(int tag) const {
    return m_scrollView->getInnerContainer()->getChildByTag(tag);
}

void MainView::movePage(int page, bool force, int param, int param2) {
    if (page < 0) return;
    GameData* store = GameData::getInstance();
    const int recorded = page == kPageIndexBattle ? kPageIndexBattleList : page;
    if (!store->addPageHistory(recorded) && !force) return;
    m_pageIndex = page;
    putUpPageBlocker();
    if (!m_scrollView->isTouchEnabled()) m_scrollView->setTouchEnabled(true);
    if (page > kPageIndexLast) {
        fitScrollView();
        return;
    }
    showPage(page, param, param2);
}

void MainView::showPage(int page, int param, int param2) {
    GameData* store = GameData::getInstance();
    switch (page) {
        case kPageIndexHome:
            loadingStart(true);
            store->getUserInfo(bindAlive(this, &MainView::responseUserMain));
            fitScrollView();
            return;
        case kPageIndexMission: {
            highlightMissions();
            removeScrollView();
            const int missionType = GameData::getMissionType();
            engine::Log::print("move type : %d", missionType);
            addToScrollView(MissionLayer::create(missionType));
            fitScrollView();
            return;
        }
        case kPageIndexBattle:
        case kPageIndexBattleList:
        case kPageIndexBattleWanted:
        case kPageIndexAllianceRevenge:
            showBattlePage(page);
            return;
        case kPageIndexBattleResult:
            highlightBattle();
            removeScrollView();
            rowScreen(BattleResultLayer::create());
            fitScrollView();
            return;
        case kPageIndexBossSummonList:
            loadingStart(true);
            store->getBossSummonList(bindAlive(this, &MainView::responseBossBattle));
            return;
        case kPageIndexBossWorldList:
            loadingStart(true);
            store->getBossWorldList(bindAlive(this, &MainView::responseBossBattle),
                                    std::max(param, 0));
            return;
        case kPageIndexBossSummonAllow:
            loadingStart(true);
            store->getBossSummonAllows(bindAlive(this, &MainView::responseBossBattle));
            return;
        case kPageIndexBossBattle:
            highlightBattle();
            removeScrollView();
            if (engine::Node* screen = BossBattleView::create()) rowScreen(screen);
            fitScrollView();
            return;
        case kPageIndexUnit:
        case kPageIndexUnitCombine:
        case kPageIndexUnitFusion:
            highlightUnits();
            removeScrollView();
            rowScreen(UnitLayer::create(page));
            fitScrollView();
            return;
        case kPageIndexAlliance:
        case kPageIndexAllianceInvite:
            showAlliancePage(page);
            return;
        case kPageIndexTeamBattle:
            loadingStart(true);
            store->getTeamBattleMain(bindAlive(this, &MainView::responseTeamBattle));
            return;
        case kPageIndexTeamBattleView:
            removeScrollView();
            rowScreen(TeamBattleViewLayer::create());
            fitScrollView();
            return;
        case kPageIndexTeamBattleResult:
            removeScrollView();
            addToScrollView(TeamBattleResultLayer::create());
            fitScrollView();
            return;
        case kPageIndexBuilding:
            highlightHome();
            removeScrollView();
            rowScreen(BuildingLayer::create(kPageIndexBuilding));
            fitScrollView();
            return;
        case kPageIndexBank:
            engine::Log::print("kPageIndexBank");
            removeScrollView();
            rowScreen(BankLayer::create(kPageIndexBank));
            fitScrollView();
            return;
        case kPageIndexHospital:
            highlightHome();
            removeScrollView();
            rowScreen(HospitalLayer::create());
            fitScrollView();
            return;
        case kPageIndexProfile:
            showProfilePage(param);
            return;
        case kPageIndexGuildMain:
            loadingStart(true);
            store->getGuildInfo(bindAlive(this, &MainView::responseGuildMain));
            fitScrollView();
            return;
        case kPageIndexGuildChat:
            loadingStart(true);
            store->getGuildChat(bindAlive(this, &MainView::responseGuildChat));
            fitScrollView();
            return;
        case kPageIndexGuildSearch:
            removeScrollView();
            highlightHome();
            addToScrollView(GuildLayer::create(kPageIndexGuildSearch, std::max(param, 0)));
            fitScrollView();
            return;
        case kPageIndexGuildManage:
            highlightHome();
            loadingStart(true);
            store->getGuildManage(bindAlive(this, &MainView::responseGuildManage));
            fitScrollView();
            return;
        case kPageIndexGuildInfo:
            highlightHome();
            requestGuildPage(param, param2);
            fitScrollView();
            return;
        case kPageIndexOption:
        case kPageIndexHelp:
            removeScrollView();
            highlightHome();
            addToScrollView(SettingLayer::create(page));
            fitScrollView();
            return;
        case kPageIndexNewsBattle:
            removeScrollView();
            addToScrollView(param < 0 ? NewsLayer::create(kPageIndexNewsBattle)
                                      : NewsLayer::create(kPageIndexNewsBattle, param));
            fitScrollView();
            return;
        case kPageIndexShopItem:
            if (!holdsData(store->m_shopDoc, "shop_data")) {
                requestShopPage();
                return;
            }
            showShopPage();
            return;
        case kPageIndexWorldMsg:
            highlightHome();
            loadingStart(true);
            store->getWorldMsg(bindAlive(this, &MainView::responseWorldMsg), 1, "");
            fitScrollView();
            return;
        case kPageIndexWonder:
            highlightHome();
            removeScrollView();
            addToScrollView(BuildingLayer::create(kPageIndexWonder));
            fitScrollView();
            return;
        case kPageIndexGuildRanking:
            removeScrollView();
            highlightHome();
            rowScreen(GuildLayer::create(kPageIndexGuildRanking, std::max(param, 0)));
            fitScrollView();
            return;
        case kPageIndexGuildWonder:
            loadingStart(true);
            store->getGuildWonder(bindAlive(this, &MainView::responseGuildWonder));
            fitScrollView();
            return;
        case kPageIndexGuildWar:
            loadingStart(true);
            store->getGuildWarMain(bindAlive(this, &MainView::responseGuildWar));
            return;
        case kPageIndexGuildWarView:
            removeScrollView();
            rowScreen(GuildWarViewLayer::create());
            fitScrollView();
            return;
        case kPageIndexGuildWarResult:
            removeScrollView();
            rowScreen(GuildWarResultLayer::create());
            fitScrollView();
            return;
        case kPageIndexTarvok:
            loadingStart(true);
            store->getTarvokMain(bindAlive(this, &MainView::responseTarvok));
            return;
        case kPageIndexTarvokView:
            removeScrollView();
            rowScreen(TarvokViewLayer::create());
            fitScrollView();
            return;
        case kPageIndexTarvokResult:
            removeScrollView();
            rowScreen(TarvokResultLayer::create());
            fitScrollView();
            return;
        case kPageIndexTransfer:
            engine::Log::print("kPageIndexTransfer");
            removeScrollView();
            rowScreen(TransferLayer::create(kPageIndexTransfer));
            fitScrollView();
            return;
        default:
            fitScrollView();
            return;
    }
}

void MainView::showBattlePage(int page) {
    highlightBattle();
    removeScrollView();
    // The opponents tab opens for both of its page values.
    BattleLayer* screen =
        BattleLayer::create(page == kPageIndexBattleList ? kPageIndexBattle : page);
    if (screen) {
        rowScreen(screen);
        if (page == kPageIndexBattleList) screen->loadBattleListView();
    }
    fitScrollView();
}

void MainView::showAlliancePage(int page) {
    const int previous = GameData::getInstance()->m_previousPage;
    auto* shown = dynamic_cast<AllianceLayer*>(containerChildWithTag(kTabbedScreenTag));
    if ((previous == kPageIndexAlliance || previous == kPageIndexAllianceInvite) && shown) {
        shown->selectIndex(page);
    } else {
        removeScrollView();
        AllianceLayer* screen = AllianceLayer::create(page);
        if (screen) screen->setTag(kTabbedScreenTag);
        addToScrollView(screen);
    }
    fitScrollView();
}

void MainView::showProfilePage(int param) {
    highlightHome();
    const int userId = param == -1 ? 0 : param;
    engine::Node* screen = userId == 0 ? UserInfoLayer::create(kPageIndexProfile)
                                       : UserInfoLayer::create(kPageIndexProfile, userId);
    removeScrollView();
    rowScreen(screen);
    fitScrollView();
}

void MainView::requestShopPage() {
    m_nBottomBtnIndex = 6;
    m_shopPageWaiting = true;
    loadingStart(true);
    GameData::getInstance()->getShopInfo(bindAlive(this, &MainView::movePageShop));
}

void MainView::showShopPage() {
    auto* shown = dynamic_cast<ShopLayer*>(containerChildWithTag(kTabbedScreenTag));
    if (GameData::getInstance()->m_previousPage == kPageIndexShopItem) {
        if (!shown) {
            removeScrollView();
            shown = ShopLayer::create(kPageIndexShopItem);
            if (shown) shown->setTag(kTabbedScreenTag);
            rowScreen(shown);
        }
        if (shown) shown->selectIndex(kPageIndexShopItem);
    } else {
        removeScrollView();
        ShopLayer* screen = ShopLayer::create(kPageIndexShopItem);
        if (screen) screen->setTag(kTabbedScreenTag);
        rowScreen(screen);
    }
    fitScrollView();
}

void MainView::requestGuildPage(int clanId, int backPage) {
    loadingStart(true);
    GameData::getInstance()->getTargetGuildInfo(
        bindAlive(this,
                  [this, clanId, backPage](const std::string& answer) {
                      responseGuildPage(clanId, backPage, answer);
                  }),
        clanId);
}

void MainView::responseGuildPage(int clanId, int backPage, const std::string& answer) {
    rapidjson::Document document;
    document.Parse(answer.c_str(), answer.size());
    if (document.HasParseError()) {
        GameData::alertFailHttpRequest();
        loadingEnd(nullptr);
        return;
    }
    highlightHome();
    removeScrollView();
    addToScrollView(GuildInfoLayer::create(clanId, backPage, answer));
    fitScrollView();
    loadingEnd(nullptr);
}

void MainView::historyBack(int param) {
    const int page = GameData::getInstance()->backPageHistory();
    if (page < 0) return;
    movePage(page, true, param, -1);
}

void MainView::visitGuild(int clanId, int /*unused*/) {
    movePage(kPageIndexGuildInfo, true, clanId, -1);
}

void MainView::movePageMission() {
    endRequest(true);
    m_nBottomBtnIndex = kMissionsGroup.buttonTag;
    GameData* store = GameData::getInstance();
    const bool missionsLoaded = holdsData(store->m_missionDoc, "mission_main_data");
    const bool unitsLoaded = holdsData(store->m_unitDoc, "unit_list");
    if (missionsLoaded && unitsLoaded) {
        movePage(kPageIndexMission, false, -1, -1);
    } else if (missionsLoaded) {
        loadingStart(true);
        store->getDragonInfo(bindAlive(this, [this](bool ok) { responseMissionStep(ok, false); }));
    } else {
        loadingStart(true);
        store->getMissionInfo(bindAlive(this, [this](bool ok) { responseMissionStep(ok, true); }));
    }
}

void MainView::responseMissionStep(bool ok, bool missionStep) {
    if (!ok) {
        loadingEnd(nullptr);
        return;
    }
    GameData* store = GameData::getInstance();
    const rapidjson::Document& document = missionStep ? store->m_missionDoc : store->m_unitDoc;
    if (!holdsData(document, missionStep ? "mission_main_data" : "unit_list")) {
        // Asking again would only bring the same answer: show why and stop.
        loadingEnd(nullptr);
        const int code = getInt(GameData::getSubDictionary_json(document, "result_code"));
        if (code == 0) {
            GameData::alertFailHttpRequest();
        } else {
            renderCommonResult(code, GameData::getString_json(document, "result_msg"));
        }
        return;
    }
    movePageMission();
}

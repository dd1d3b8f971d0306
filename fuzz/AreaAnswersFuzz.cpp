// The answers of every area's requests, as the game server sends them over HTTP to the screen
// that asked: the first byte picks a row of kRoutes (the page the player opens and the request
// the screen on it sends), the rest is that request's answer. Every input starts from the same
// place: the veteran's world on the server at a fixed clock, every other request answered as the
// rules answered it at the start, the store as the login left it, and the main scene back to its
// frame before it opens the row's page, so that nothing one answer leaves behind reaches the next.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "army/MissionLayer.h"
#include "army/MissionResult.h"
#include "army/UnitBuyLayer.h"
#include "army/UnitCombineLayer.h"
#include "battle/BattleAllianceWantedListView.h"
#include "battle/BattleListView.h"
#include "battle/BattleStart.h"
#include "battle/BossBattleListView.h"
#include "battle/BossBattleView.h"
#include "clan/GuildInfoLayer.h"
#include "clan/GuildLayer.h"
#include "core/AnswerParser.h"
#include "core/BindAlive.h"
#include "economy/BankLayer.h"
#include "economy/BuildingBuyLayer.h"
#include "economy/HospitalLayer.h"
#include "economy/ShopItemRow.h"
#include "economy/WonderBuyLayer.h"
#include "engine/EditBox.h"
#include "engine/HttpClient.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/TaskQueue.h"
#include "engine/WeakRef.h"
#include "engine/headless/NodeFinder.h"
#include "events/EventAttack.h"
#include "events/EventRecords.h"
#include "events/EventViewLayer.h"
#include "fuzz/FuzzGame.h"
#include "popups/MessageLayer.h"
#include "popups/NewsLayer.h"
#include "popups/WorldMsgLayer.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "server/http/RequestLogEntry.h"
#include "social/AllianceInvite.h"
#include "social/AllianceLayer.h"
#include "social/AllianceListView.h"
#include "social/UserInfoLayer.h"
#include "ui/CommonButton.h"
#include "ui/CommonTab2.h"

namespace {

// The veteran's world (server/data/players/veteran.json) and the events on the fixed clock.
constexpr const char* kFixture = "veteran";
constexpr int64_t kClock = 1'700'000'000;
constexpr int kOtherPlayer = 2002;          // an elder of the veteran's clan
constexpr const char* kOpponent = "90009";  // in the veteran's level range
constexpr int kOtherClan = 304;
constexpr int kApplicant = 2906;
constexpr int kTeamBattle = 702;  // running
constexpr int kClanWar = 721;
constexpr int kArena = 741;  // running
constexpr int kMission = 1;
constexpr int kBoss = 1;
// Seconds of play after the answer.
constexpr double kPlaySeconds = 2.5;

// A boss fight as boss_join answers it, for the fight's own requests.
constexpr const char* kBossFight =
    R"({"result_code":0,"result_msg":"","boss_info":{"battle_id":1,"boss_id":1,)"
    R"("boss_name":"Iron Golem","level":10,"hp":5000,"boss_hp":10000,"kill_date":3600,)"
    R"("plus":0,"reward":1000,"summon_reward":100},"battle_join_users_count":1,)"
    R"("battle_join_users":[{"user_id":2001,"user_name":"Veteran","level":16,"nation_id":1,)"
    R"("damage":200}]})";

template <class T>
T* find(MainView& view) {
    const auto found = engine::headless::NodeFinder::byType<T>(view.getCanvas());
    return found.empty() ? nullptr : found.front();
}

using Ask = void (*)(MainView&);

struct Route {
    const char* route;
    int page;
    int param;
    // Sends the route's request from the screen on the page; null when opening the page sends
    // it.
    Ask ask;
    // What the player does first, answered by the rules (a view opened); null for nothing.
    Ask before = nullptr;
    // The boss fight the page is built from, stored before it opens; null for none.
    const char* bossFight = nullptr;
};

// --- Army -------------------------------------------------------------------------------------

void runMission(MainView& view) {
    if (auto* screen = find<MissionLayer>(view)) {
        GameData::getInstance()->getDoMissionProcInfo(
            bindAlive(screen, &MissionLayer::responseMissionProc), kMission);
    }
}

void buyMissingUnits(MainView& view) {
    if (auto* screen = find<MissionLayer>(view)) {
        GameData::getInstance()->getUnitBuyInfo(screen->unitBuyCallback(),
                                                "1700000000::buy::2::201::2");
    }
}

// The loot offer of a run's result, as the run's answer leaves it in the common document.
void captureLoot(MainView& view) {
    GameData* store = GameData::getInstance();
    store->m_commonDoc.SetObject();
    rapidjson::Value info(rapidjson::kObjectType);
    info.AddMember("mission_id", kMission, store->m_commonDoc.GetAllocator());
    store->m_commonDoc.AddMember("mission_info", info, store->m_commonDoc.GetAllocator());
    MissionResult* result = MissionResult::create(150, 6, 40, false, false, false, false);
    if (!result) return;
    view.getCanvas()->addChild(result, MainView::kOverlayZOrder);
    result->requestLoot();
}

void tradeUnits(MainView& view) {
    if (auto* screen = find<UnitBuyLayer>(view)) {
        screen->requestUnitBuy(nullptr, "1700000000::buy::1::101::1");
    }
}

void combineUnits(MainView& view) {
    if (auto* screen = find<UnitCombineLayer>(view)) {
        GameData::getInstance()->requestCombine(
            bindAlive(screen, &UnitCombineLayer::responseCombine), "1700000000::2001::1::2::0");
    }
}

void restoreCombine(MainView& view) {
    if (auto* screen = find<UnitCombineLayer>(view)) {
        GameData::getInstance()->requestCombineRestore(
            bindAlive(screen, &UnitCombineLayer::responseCombineRestore));
    }
}

// --- Battle -----------------------------------------------------------------------------------

void countWanted(MainView& view) {
    if (auto* list = find<BattleListView>(view)) list->requestWantedCount();
}

// An attack and a raid on the first opponent, as its card's buttons send them; the answer goes
// to the battle screen, which opens the result.
void attackOpponent(MainView& view) {
    BattleStart::attack(kOpponent, BattleStart::showAnswerWhileAlive(view.getCurrentScreen()));
}

void raidOpponent(MainView& view) {
    BattleStart::raid(kOpponent, BattleStart::kRaidStamina,
                      BattleStart::showAnswerWhileAlive(view.getCurrentScreen()));
}

void revengeAttack(MainView& view) {
    if (auto* list = find<BattleAllianceWantedListView>(view)) {
        BattleStart::attack(kOpponent,
                            bindAlive(list, &BattleAllianceWantedListView::renderBattleResult));
    }
}

void summonBoss(MainView& view) {
    if (auto* list = find<BossBattleListView>(view)) {
        GameData::getInstance()->getBossSummon(
            bindAlive(list, &BossBattleListView::responseBossSummon), kBoss);
    }
}

// The summon list's reset of the waiting times (a shop item), sent as its button sends it when
// a summon waits.
void resetSummonCoolTime(MainView& view) {
    if (auto* list = find<BossBattleListView>(view)) {
        GameData::getInstance()->getDoBuyItemProcInfo(
            bindAlive(list, &BossBattleListView::responseCoolTimeInit),
            BossBattleListView::kResetItem);
    }
}

void joinBoss(MainView& view) {
    view.requestBossJoin(kBoss);
}

void attackBoss(MainView& view) {
    if (auto* fight = find<BossBattleView>(view)) {
        GameData::getInstance()->getBossAttack(bindAlive(fight, &BossBattleView::responseAttack),
                                               kBoss, 1, 1);
    }
}

void deleteBoss(MainView& view) {
    if (auto* fight = find<BossBattleView>(view)) {
        GameData::getInstance()->getBossDelete(
            bindAlive(fight, &BossBattleView::responseBossDelete), kBoss);
    }
}

void bossDamageTab(MainView& view) {
    if (auto* fight = find<BossBattleView>(view)) fight->selectIndex(BossBattleView::kTabDamage);
}

void bossAttackCountTab(MainView& view) {
    if (auto* fight = find<BossBattleView>(view))
        fight->selectIndex(BossBattleView::kTabAttackCount);
}

void bossChatTab(MainView& view) {
    if (auto* fight = find<BossBattleView>(view)) fight->selectIndex(BossBattleView::kTabChat);
}

// --- Economy ----------------------------------------------------------------------------------

void buyBuilding(MainView& view) {
    if (auto* screen = find<BuildingBuyLayer>(view)) {
        GameData::getInstance()->getBuildingBuyInfo(
            bindAlive(screen, &BuildingBuyLayer::responseBuildingBuy), "1700000000::buy::1::1::1");
    }
}

void buyWonder(MainView& view) {
    if (auto* screen = find<WonderBuyLayer>(view)) {
        GameData::getInstance()->getWonderBuyInfo(
            bindAlive(screen, &WonderBuyLayer::responseWonderBuy), "1700000000::buy::1::1::1");
    }
}

void buyShopItem(MainView& view) {
    if (auto* row = find<ShopItemRow>(view)) {
        GameData::getInstance()->getDoBuyItemProcInfo(
            bindAlive(row, &ShopItemRow::doResponseBuyItem), 1);
    }
}

void useShopItem(MainView& view) {
    if (auto* row = find<ShopItemRow>(view)) row->doUseItem();
}

void depositCoin(MainView& view) {
    if (auto* bank = find<BankLayer>(view)) {
        GameData::getInstance()->getBankDo(bindAlive(bank, &BankLayer::doResponseInput), 10000);
    }
}

void cure(MainView& view) {
    if (auto* hospital = find<HospitalLayer>(view)) hospital->doRequestCure();
}

// --- Events -----------------------------------------------------------------------------------

void openTeamBattleView(MainView& view) {
    view.requestTeamBattleView(kTeamBattle);
}

void openClanWarView(MainView& view) {
    view.requestGuildWarView(kClanWar);
}

void openArenaView(MainView& view) {
    view.requestTarvokView(kArena);
}

void eventRankPage(MainView& view) {
    if (auto* screen = find<EventViewLayer>(view)) screen->movePage(nullptr);
}

void eventChatTab(MainView& view) {
    if (auto* screen = find<EventViewLayer>(view)) screen->clickTab(EventViewLayer::kTabChat);
}

void eventAttack(MainView& view) {
    if (auto* screen = find<EventViewLayer>(view)) {
        EventAttack::send(screen->getKind(), EventRecords::eventId(screen->getKind()), 0,
                          bindAlive(screen, &EventViewLayer::responseBattleProc));
    }
}

// --- Clan -------------------------------------------------------------------------------------

template <void (GuildLayer::*Handler)(bool)>
GameData::ResultCallback clanHandler(MainView& view) {
    GuildLayer* screen = find<GuildLayer>(view);
    return screen ? bindAlive(screen, Handler) : GameData::ResultCallback();
}

void donate(MainView& view) {
    if (auto* screen = find<GuildLayer>(view)) screen->requestDonation();
}

void sendClanChat(MainView& view) {
    if (auto callback = clanHandler<&GuildLayer::doResponseSubmit>(view)) {
        GameData::getInstance()->addGuildChat(callback, 0, "hello");
    }
}

void changeGrade(MainView& view) {
    if (auto callback = clanHandler<&GuildLayer::responseChangeGrade>(view)) {
        GameData::getInstance()->requestChangeGrade(callback, kOtherPlayer, 1);
    }
}

void approveApplication(MainView& view) {
    if (auto callback = clanHandler<&GuildLayer::responseJoinApprove>(view)) {
        GameData::getInstance()->requestJoinApprove(callback, kApplicant, 1);
    }
}

void searchClans(MainView& view) {
    if (auto callback = clanHandler<&GuildLayer::responseSearchGuild>(view)) {
        GameData::getInstance()->searchGuild(callback, "Red");
    }
}

void recommendClans(MainView& view) {
    if (auto* screen = find<GuildLayer>(view)) screen->requestRecommandGuild(nullptr);
}

void clanRanking(MainView& view) {
    if (auto callback = clanHandler<&GuildLayer::responseGuildRanking>(view)) {
        GameData::getInstance()->getGuildRanking(callback);
    }
}

void playerRanking(MainView& view) {
    if (auto callback = clanHandler<&GuildLayer::responseUserRanking>(view)) {
        GameData::getInstance()->getUserRanking(callback);
    }
}

void clanRankingReward(MainView& view) {
    if (auto callback = clanHandler<&GuildLayer::responseRankingReward>(view)) {
        GameData::getInstance()->getGuildRankingReward(callback);
    }
}

void playerRankingReward(MainView& view) {
    if (auto callback = clanHandler<&GuildLayer::responseUserRankingReward>(view)) {
        GameData::getInstance()->getUserRankingReward(callback);
    }
}

void buyClanWonder(MainView& view) {
    if (auto* screen = find<GuildLayer>(view)) screen->requestWonderBuy("1700000000::buy::1::1::1");
}

void withdrawApplication(MainView& view) {
    if (auto* screen = find<GuildLayer>(view)) {
        GameData::getInstance()->requestJoinCancel(
            bindAlive(screen, &GuildLayer::responseJoinCancel), kOtherClan);
    }
}

void joinClan(MainView& view) {
    if (auto* page = find<GuildInfoLayer>(view)) {
        GameData::getInstance()->requestJoin(bindAlive(page, &GuildInfoLayer::responseJoin),
                                             kOtherClan, "hello");
    }
}

// --- Social -----------------------------------------------------------------------------------

void invite(MainView& view) {
    if (auto* panel = find<AllianceInvite>(view)) {
        GameData::getInstance()->getAllianceInvite(
            bindAlive(panel, &AllianceInvite::doResponseInvite), "1000000002");
    }
}

void acceptAll(MainView& view) {
    if (auto* list = find<AllianceListView>(view)) list->doRequestAllAccept();
}

void broadcastTab(MainView& view) {
    if (auto* screen = find<AllianceLayer>(view)) screen->selectIndex(kPageIndexAllianceBroadcast);
}

void profileMessageTab(MainView& view) {
    if (auto* profile = find<UserInfoLayer>(view)) profile->selectIndex(kPageIndexNewsMsg);
}

void placeBounty(MainView& view) {
    if (auto* profile = find<UserInfoLayer>(view)) {
        profile->clickWanted(nullptr);
        profile->clickWantedRequest(nullptr);
    }
}

// The own profile's greeting, typed into a box the profile is handed, and its leader portrait
// redrawn from a fresh player record.
void setGreeting(MainView& view) {
    UserInfoLayer* profile = find<UserInfoLayer>(view);
    if (!profile) return;
    engine::EditBox* box = engine::EditBox::create(engine::Size(400.0f, 50.0f));
    if (!box) return;
    profile->addChild(box);
    box->setText("hello");
    profile->setHelloMsgBox(box);
    profile->doRequestHelloMsgSet();
}

void redrawLeader(MainView& view) {
    if (auto* profile = find<UserInfoLayer>(view)) {
        GameData::getInstance()->getUserInfo(bindAlive(profile, &UserInfoLayer::doResponseLeader));
    }
}

// --- News and chat ----------------------------------------------------------------------------

// The composer under a message list sends the line (to the broadcast or to the list's player).
void sendMessage(MainView& view) {
    MessageLayer* composer = find<MessageLayer>(view);
    if (!composer || !composer->getEditBox()) return;
    composer->getEditBox()->setText("hello");
    composer->onSubmit(nullptr);
}

template <size_t Tab>
void newsTab(MainView& view) {
    NewsLayer* news = find<NewsLayer>(view);
    if (!news || !news->getTabBar() || news->getTabBar()->getButtons().size() <= Tab) return;
    FuzzGame::instance().app().tap(news->getTabBar()->getButtons()[Tab]);
}

void worldChatLine(MainView& view) {
    if (auto* chat = find<WorldMsgLayer>(view)) {
        GameData::getInstance()->getWorldMsg(bindAlive(chat, &WorldMsgLayer::doResponseSubmit), 1,
                                             "hello");
    }
}

void allianceRevenge(MainView& view) {
    if (!view.showAllianceRevenge(kOtherPlayer, "Mara Quill")) return;
    GameData::getInstance()->getBattleAllianceRevengeIns(
        bindAlive(&view, &MainView::responseAllianceRevengeRequest), kOtherPlayer);
}

// The routes, by area: the page a row opens (with its param, -1 for none) and the request of the
// screen on it whose answer is the input. The committed seeds of fuzz/seeds/AreaAnswersFuzz pick
// rows by their place: the mission's unit purchase is row 2 and its loot capture row 3.
// clang-format off
const Route kRoutes[] = {
    // army
    {"mission/main", kPageIndexMission, -1, nullptr},
    {"mission/mission_do_proc", kPageIndexMission, -1, runMission},
    {"unit/buy_sell_proc", kPageIndexMission, -1, buyMissingUnits},
    {"mission/loot_unit_proc", kPageIndexMission, -1, captureLoot},
    {"unit/main", kPageIndexUnit, -1, nullptr},
    {"unit/buy_sell_proc", kPageIndexUnit, -1, tradeUnits},
    {"unit/main", kPageIndexUnitCombine, -1, nullptr},
    {"unit/combine", kPageIndexUnitCombine, -1, combineUnits},
    {"unit/restore", kPageIndexUnitCombine, -1, restoreCombine},
    {"unit/main", kPageIndexUnitFusion, -1, nullptr},
    {"unit/combine", kPageIndexUnitFusion, -1, combineUnits},
    // battle
    {"battle/battle_list", kPageIndexBattleList, -1, nullptr},
    {"battle/wanted_list_count", kPageIndexBattleList, -1, countWanted},
    {"battle/battle_proc", kPageIndexBattleList, -1, attackOpponent},
    {"battle/battle_proc", kPageIndexBattleList, -1, raidOpponent},
    {"battle/wanted_list", kPageIndexBattleWanted, -1, nullptr},
    {"battle/alliance_wanted_list", kPageIndexAllianceRevenge, -1, nullptr},
    {"battle/battle_proc", kPageIndexAllianceRevenge, -1, revengeAttack},
    {"battle/boss_summon_list", kPageIndexBossSummonList, -1, nullptr},
    {"battle/boss_world_list", kPageIndexBossWorldList, -1, nullptr},
    {"battle/boss_summon_allows", kPageIndexBossSummonAllow, -1, nullptr},
    {"battle/boss_summon", kPageIndexBossSummonList, -1, summonBoss},
    {"shop/buy_item", kPageIndexBossSummonList, -1, resetSummonCoolTime},
    {"battle/boss_join", kPageIndexBossSummonList, -1, joinBoss},
    {"battle/boss_attack", kPageIndexBossBattle, -1, attackBoss, nullptr, kBossFight},
    {"battle/boss_delete", kPageIndexBossBattle, -1, deleteBoss, nullptr, kBossFight},
    {"battle/boss_join_users", kPageIndexBossBattle, -1, bossDamageTab, nullptr, kBossFight},
    {"battle/boss_join_users", kPageIndexBossBattle, -1, bossAttackCountTab, nullptr, kBossFight},
    {"battle/boss_chat", kPageIndexBossBattle, -1, bossChatTab, nullptr, kBossFight},
    // economy
    {"building/main", kPageIndexBuilding, -1, nullptr},
    {"building/buy_sell_proc", kPageIndexBuilding, -1, buyBuilding},
    {"wonder/main", kPageIndexWonder, -1, nullptr},
    {"wonder/buy_sell_proc", kPageIndexWonder, -1, buyWonder},
    {"shop/buy_item", kPageIndexShopItem, -1, buyShopItem},
    {"shop/use_item", kPageIndexShopItem, -1, useShopItem},
    {"user/bank", kPageIndexBank, -1, depositCoin},
    {"user/hospital", kPageIndexHospital, -1, cure},
    // events
    {"teambattle/main", kPageIndexTeamBattle, -1, nullptr},
    {"clanwar/main", kPageIndexGuildWar, -1, nullptr},
    {"tarvok/main", kPageIndexTarvok, -1, nullptr},
    {"teambattle/view", kPageIndexBank, -1, openTeamBattleView},
    {"teambattle/join_users", kPageIndexBank, -1, eventRankPage, openTeamBattleView},
    {"teambattle/chat", kPageIndexBank, -1, eventChatTab, openTeamBattleView},
    {"teambattle/battle_proc", kPageIndexBank, -1, eventAttack, openTeamBattleView},
    {"clanwar/view", kPageIndexBank, -1, openClanWarView},
    {"clanwar/join_users", kPageIndexBank, -1, eventRankPage, openClanWarView},
    {"clanwar/chat", kPageIndexBank, -1, eventChatTab, openClanWarView},
    {"clanwar/battle_proc", kPageIndexBank, -1, eventAttack, openClanWarView},
    {"tarvok/view", kPageIndexBank, -1, openArenaView},
    {"tarvok/join_users", kPageIndexBank, -1, eventRankPage, openArenaView},
    {"tarvok/chat", kPageIndexBank, -1, eventChatTab, openArenaView},
    {"tarvok/battle_proc", kPageIndexBank, -1, eventAttack, openArenaView},
    // clan
    {"clan/main", kPageIndexGuildMain, -1, nullptr},
    {"clan/chat", kPageIndexGuildChat, -1, nullptr},
    {"clan/manage", kPageIndexGuildManage, -1, nullptr},
    {"clanwonder/main", kPageIndexGuildWonder, -1, nullptr},
    {"clan/donation", kPageIndexGuildMain, -1, donate},
    {"clan/chat_send", kPageIndexGuildChat, -1, sendClanChat},
    {"clan/changegrade", kPageIndexGuildMain, -1, changeGrade},
    {"clan/approve", kPageIndexGuildManage, -1, approveApplication},
    {"clan/search", kPageIndexGuildSearch, -1, searchClans},
    {"clan/recommand", kPageIndexGuildSearch, -1, recommendClans},
    {"clan/ranking", kPageIndexGuildRanking, -1, clanRanking},
    {"user/ranking", kPageIndexGuildRanking, -1, playerRanking},
    {"clan/ranking_reward", kPageIndexGuildRanking, -1, clanRankingReward},
    {"user/ranking_reward", kPageIndexGuildRanking, -1, playerRankingReward},
    {"clanwonder/buy_sell_proc", kPageIndexGuildWonder, -1, buyClanWonder},
    {"clan/joincancel", kPageIndexGuildMain, -1, withdrawApplication},
    {"clan/join", kPageIndexGuildInfo, kOtherClan, joinClan},
    // social
    {"alliance/main", kPageIndexAlliance, -1, nullptr},
    {"alliance/invite_friend", kPageIndexAllianceInvite, -1, invite},
    {"alliance/accept_all_alliance", kPageIndexAlliance, -1, acceptAll},
    {"news/main", kPageIndexAlliance, -1, broadcastTab},
    {"news/broadcast_message", kPageIndexAlliance, -1, sendMessage, broadcastTab},
    {"user/profile", kPageIndexProfile, kOtherPlayer, nullptr},
    {"news/main", kPageIndexProfile, kOtherPlayer, profileMessageTab},
    {"news/news_send", kPageIndexProfile, kOtherPlayer, sendMessage, profileMessageTab},
    {"battle/placing_reward", kPageIndexProfile, kOtherPlayer, placeBounty},
    {"office/office_update_hello_msg", kPageIndexProfile, -1, setGreeting},
    {"user/main", kPageIndexProfile, -1, redrawLeader},
    // news and chat
    {"news/main", kPageIndexNewsBattle, -1, nullptr},
    {"news/main", kPageIndexNewsBattle, -1, newsTab<1>},
    {"news/main", kPageIndexNewsBattle, -1, newsTab<2>},
    {"news/main", kPageIndexNewsBattle, -1, newsTab<3>},
    {"news/news_send", kPageIndexNewsBattle, -1, sendMessage, newsTab<2>},
    {"user/worldmsg", kPageIndexWorldMsg, -1, nullptr},
    {"user/worldmsg", kPageIndexWorldMsg, -1, worldChatLine},
    {"battle/alliance_revenge_ins", kPageIndexBank, -1, allianceRevenge},
};
// clang-format on

// Runs the answers and what they start until no request is in flight and nothing waits, as
// FuzzGame::settle does, but looks every few microseconds instead of every millisecond, and steps
// a frame only after something ran: an input here waits for two or three answers in a row.
void settle() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    engine::headless::HeadlessApp& app = FuzzGame::instance().app();
    while (Clock::now() < deadline) {
        if (engine::TaskQueue::main().runPending() > 0) {
            app.stepFrames(1);
            continue;
        }
        if (engine::HttpClient::instance().requestsInFlight() == 0) break;
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    app.stepFrames(1);
    engine::TaskQueue::main().runPending();
}

// The store's documents as the login left them.
std::vector<rapidjson::Document>& loggedIn() {
    static std::vector<rapidjson::Document> documents(kRequestTypeShopBuy + 1);
    return documents;
}

void keepLoggedInStore() {
    GameData* store = GameData::getInstance();
    for (int type = 0; type <= kRequestTypeShopBuy; ++type) {
        if (rapidjson::Document* document = store->documentFor(type)) {
            loggedIn()[type].CopyFrom(*document, loggedIn()[type].GetAllocator());
        }
    }
}

// Every document as the login left it, in storage of its own again: what the answers before
// left in the pools goes.
void restoreStore() {
    GameData* store = GameData::getInstance();
    for (int type = 0; type <= kRequestTypeShopBuy; ++type) {
        rapidjson::Document* document = store->documentFor(type);
        if (!document) continue;
        document->SetNull();
        document->GetAllocator().Clear();
        document->CopyFrom(loggedIn()[type], document->GetAllocator());
    }
    store->m_resultCode = -1;
    store->m_pageHistory.clear();
}

// The main scene, made once, with the nodes of its frame (background, scroll view, bars).
struct Frame {
    MainView* view = nullptr;
    std::vector<engine::WeakRef<engine::Node>> nodes;
};

Frame& frame() {
    static Frame made;
    if (made.view) return made;
    FuzzGame& game = FuzzGame::instance();
    game.app().runScene(MainView::scene(kPageIndexBank));
    game.app().stepFrames(1);
    settle();
    made.view = MainView::runningMainView();
    if (!made.view) std::abort();
    for (const auto& child : made.view->getCanvas()->getChildren())
        made.nodes.emplace_back(child.get());
    return made;
}

bool inFrame(const Frame& made, const engine::Node* node) {
    for (const auto& kept : made.nodes) {
        if (kept.get() == node) return true;
    }
    return false;
}

// The main scene back to its frame on a page that keeps nothing of the store (the bank), every
// popup and overlay the input before left gone with the screen, and the store as the login left
// it; then the row's page.
MainView* openPage(const Route& row) {
    FuzzGame& game = FuzzGame::instance();
    Frame& made = frame();
    MainView* view = made.view;
    view->loadingEnd(nullptr);
    view->movePage(kPageIndexBank, true, -1, -1);
    std::vector<engine::RefPtr<engine::Node>> leftovers;
    for (const auto& child : view->getCanvas()->getChildren()) {
        if (!inFrame(made, child.get())) leftovers.emplace_back(child.get());
    }
    for (const auto& node : leftovers) node->removeFromParentAndCleanup(true);
    leftovers.clear();
    game.app().stepFrames(1);
    restoreStore();
    if (row.bossFight) AnswerParser::parse(GameData::getInstance()->m_bossJoinDoc, row.bossFight);
    if (row.page == kPageIndexMission) {
        view->movePageMission();
    } else {
        view->movePage(row.page, true, row.param, -1);
    }
    settle();
    return view;
}

// The rules' answers to the requests that open the rows' pages and that the rows send first, as
// the fixtures' world gave them at the start. Every input gets them canned, so that the rules run
// for no input and the server's world stays as the fixtures made it.
std::map<std::string, std::string>& ruledAnswers() {
    static std::map<std::string, std::string> answers;
    return answers;
}

// A route answered as at the start again (by the rules, when none was kept).
void answerAsRuled(const std::string& route) {
    gameserver::GameServer& server = FuzzGame::instance().server();
    const auto kept = ruledAnswers().find(route);
    if (kept == ruledAnswers().end()) {
        server.clearOverride(route);
    } else {
        server.setOverride(route, gameserver::RouteOverride::cannedText(kept->second));
    }
}

// The rules' answer to a request sent again (its form without the transport's common tail).
std::string askRulesAgain(const gameserver::RequestLogEntry& request) {
    const size_t tail = request.body.rfind("&device_os=");
    std::string answer;
    GameData::getInstance()->sendDataRequest(request.route, request.body.substr(0, tail),
                                             [&answer](const std::string& text) { answer = text; });
    settle();
    return answer;
}

// Keeps the rules' answers of these requests, once a route.
void keepRuledAnswers(const std::vector<gameserver::RequestLogEntry>& requests) {
    for (const gameserver::RequestLogEntry& request : requests) {
        if (request.route.empty() || ruledAnswers().count(request.route)) continue;
        std::string answer = askRulesAgain(request);
        if (!answer.empty()) ruledAnswers()[request.route] = std::move(answer);
    }
}

void playRow(const Route& row, const std::string& answer) {
    FuzzGame& game = FuzzGame::instance();
    game.server().clearLog();  // nobody reads it; it would only grow
    const gameserver::RouteOverride override = gameserver::RouteOverride::cannedText(answer);
    if (!row.ask) game.server().setOverride(row.route, override);
    MainView* view = openPage(row);
    if (view && row.before) {
        row.before(*view);
        settle();
    }
    if (view && row.ask) {
        game.server().setOverride(row.route, override);
        row.ask(*view);
        settle();
    }
    // What the answer started: animations, popups, the requests after them.
    if (view) {
        game.app().step(kPlaySeconds);
        settle();
    }
    answerAsRuled(row.route);
}

// Plays every row's page and first steps by the rules, and keeps the answers they got.
void keepEveryRowsRuledAnswers() {
    gameserver::GameServer& server = FuzzGame::instance().server();
    for (const Route& row : kRoutes) {
        const bool played = std::any_of(kRoutes, &row, [&row](const Route& before) {
            return before.page == row.page && before.param == row.param &&
                   before.before == row.before && before.bossFight == row.bossFight;
        });
        if (played) continue;
        server.clearLog();
        MainView* view = openPage(row);
        if (view && row.before) {
            row.before(*view);
            settle();
        }
        keepRuledAnswers(server.requestLog());
    }
    for (const auto& [route, answer] : ruledAnswers()) answerAsRuled(route);
}

// Writes a seed for every row into the folder: its selector byte and the answer the rules give
// its request, played from the row's page as the fuzzing plays it (the rules change the world as
// they answer, which matters nothing here: the program ends after). A row whose request the rules
// do not answer gets a plain success.
void writeSeeds(const std::filesystem::path& folder) {
    gameserver::GameServer& server = FuzzGame::instance().server();
    for (size_t index = 0; index < std::size(kRoutes); ++index) {
        const Route& row = kRoutes[index];
        std::string answer = R"({"result_code":0,"result_msg":""})";
        server.clearOverride(row.route);
        server.clearLog();
        MainView* view = openPage(row);
        if (view && row.before) {
            row.before(*view);
            settle();
        }
        if (view && row.ask) {
            server.clearLog();
            row.ask(*view);
            settle();
        }
        for (const gameserver::RequestLogEntry& request : server.requestLog()) {
            if (request.route != row.route) continue;
            if (std::string ruled = askRulesAgain(request); !ruled.empty()) answer = ruled;
            break;
        }
        answerAsRuled(row.route);
        std::ofstream(folder / ("row-" + std::to_string(index)), std::ios::binary)
            << static_cast<char>(index) << answer;
    }
}

}  // namespace

// The veteran seated for the fuzzing device and logged in: the user and shop documents loaded.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzGame& game = FuzzGame::instance();
    game.server().clock().set(kClock);
    std::string error;
    if (!game.server().seatFixture(FuzzGame::kDeviceText, kFixture, error)) std::abort();
    GameData::setParamDevice(game.server().cipher().encipherWithBase64(FuzzGame::kDeviceText));
    GameData* store = GameData::getInstance();
    bool loaded = false;
    store->getUserInfo([&loaded](bool ok) { loaded = ok; });
    settle();
    if (!loaded) std::abort();
    store->getShopInfo([&loaded](bool ok) { loaded = ok; });
    settle();
    if (!loaded) std::abort();
    keepLoggedInStore();
    keepEveryRowsRuledAnswers();
    // scripts/fuzz.sh asks for the seeds this way, with -runs=0.
    if (const char* folder = std::getenv("AREA_ANSWERS_SEEDS")) writeSeeds(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Route& row = kRoutes[data[0] % std::size(kRoutes)];
    playRow(row, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}

// The timed events' pages of the main scene: for the team battle, the clan war and the arena
// each, the entry screen (after its main answer), the live view (opened by the view's answer)
// and the attack result.

#include <string>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "events/EventRecords.h"
#include "events/GuildWarLayer.h"
#include "events/GuildWarResultLayer.h"
#include "events/GuildWarViewLayer.h"
#include "events/TarvokLayer.h"
#include "events/TarvokResultLayer.h"
#include "events/TarvokViewLayer.h"
#include "events/TeamBattleLayer.h"
#include "events/TeamBattleResultLayer.h"
#include "events/TeamBattleViewLayer.h"
#include "scenes/PageIndex.h"
#include "scenes/PageRegistry.h"

namespace {

using namespace PageRows;

// The entry screens, made by the main answers' handlers for the page asked for.
engine::Node* teamBattleScreen(const PageCall& call) {
    return TeamBattleLayer::create(call.page);
}

engine::Node* guildWarScreen(const PageCall& call) {
    return GuildWarLayer::create(call.page);
}

engine::Node* tarvokScreen(const PageCall& call) {
    return TarvokLayer::create(call.page);
}

engine::Node* teamBattleViewScreen(const PageCall&) {
    return TeamBattleViewLayer::create();
}

engine::Node* guildWarViewScreen(const PageCall&) {
    return GuildWarViewLayer::create();
}

engine::Node* tarvokViewScreen(const PageCall&) {
    return TarvokViewLayer::create();
}

engine::Node* teamBattleResultScreen(const PageCall&) {
    return TeamBattleResultLayer::create();
}

engine::Node* guildWarResultScreen(const PageCall&) {
    return GuildWarResultLayer::create();
}

engine::Node* tarvokResultScreen(const PageCall&) {
    return TarvokResultLayer::create();
}

void requestTeamBattleMain(MainView& view, const PageCall&) {
    GameData::getInstance()->getTeamBattleMain(bindAlive(&view, &MainView::responseTeamBattle));
}

void requestGuildWarMain(MainView& view, const PageCall&) {
    GameData::getInstance()->getGuildWarMain(bindAlive(&view, &MainView::responseGuildWar));
}

void requestTarvokMain(MainView& view, const PageCall&) {
    GameData::getInstance()->getTarvokMain(bindAlive(&view, &MainView::responseTarvok));
}

// A view answer is read alone: what an earlier view (of any event) or another answer left in
// the shared document must not pass for this one's, such as another event's own record or a
// login's g_user_info.
void storeViewAnswer(const std::string& answer) {
    rapidjson::Document& common = GameData::getInstance()->m_commonDoc;
    EventRecords::removeViewAnswerMembers(common);
    GameData::setMemberDocument(common, answer);
}

[[maybe_unused]] const bool kRegistered = PageRegistry::add({
    {.page = kPageIndexTeamBattle,
     .request = requestTeamBattleMain,
     .blockerWaits = true,
     .build = teamBattleScreen,
     .placement = kRow},
    {.page = kPageIndexTeamBattleView,
     .build = teamBattleViewScreen,
     .placement = kRow,
     .storeAnswer = storeViewAnswer},
    {.page = kPageIndexTeamBattleResult, .build = teamBattleResultScreen, .placement = kAdd},
    {.page = kPageIndexGuildWar,
     .request = requestGuildWarMain,
     .blockerWaits = true,
     .build = guildWarScreen,
     .placement = kRow},
    {.page = kPageIndexGuildWarView,
     .build = guildWarViewScreen,
     .placement = kRow,
     .storeAnswer = storeViewAnswer},
    {.page = kPageIndexGuildWarResult, .build = guildWarResultScreen, .placement = kRow},
    {.page = kPageIndexTarvok,
     .request = requestTarvokMain,
     .blockerWaits = true,
     .build = tarvokScreen,
     .placement = kRow},
    {.page = kPageIndexTarvokView,
     .build = tarvokViewScreen,
     .placement = kRow,
     .storeAnswer = storeViewAnswer},
    {.page = kPageIndexTarvokResult, .build = tarvokResultScreen, .placement = kRow},
});

}  // namespace

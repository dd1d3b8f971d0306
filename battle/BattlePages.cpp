// The battle pages of the main scene: the battle screen's tabs, the boss lists (after their
// data), the boss fight and the battle result.

#include <algorithm>

#include "battle/BattleLayer.h"
#include "battle/BattleResultLayer.h"
#include "battle/BossBattleView.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "scenes/PageIndex.h"
#include "scenes/PageRegistry.h"

namespace {

using namespace PageRows;

// Also the boss lists' screen, which MainView::responseBossBattle makes for the page asked for.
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

void requestBossSummonList(MainView& view, const PageCall&) {
    GameData::getInstance()->getBossSummonList(bindAlive(&view, &MainView::responseBossBattle));
}

void requestBossWorldList(MainView& view, const PageCall& call) {
    GameData::getInstance()->getBossWorldList(bindAlive(&view, &MainView::responseBossBattle),
                                              std::max(call.param, 0));
}

void requestBossSummonAllows(MainView& view, const PageCall&) {
    GameData::getInstance()->getBossSummonAllows(bindAlive(&view, &MainView::responseBossBattle));
}

[[maybe_unused]] const bool kRegistered = PageRegistry::add({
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
     .request = requestBossSummonList,
     .blockerWaits = true,
     .build = battleScreen,
     .placement = kAdd},
    {.page = kPageIndexBossWorldList,
     .request = requestBossWorldList,
     .blockerWaits = true,
     .build = battleScreen,
     .placement = kAdd},
    {.page = kPageIndexBossSummonAllow,
     .request = requestBossSummonAllows,
     .blockerWaits = true,
     .build = battleScreen,
     .placement = kAdd},
    {.page = kPageIndexBossBattle,
     .highlight = Group::kBattle,
     .build = bossBattleScreen,
     .placement = kRow},
    {.page = kPageIndexBattleWanted,
     .highlight = Group::kBattle,
     .build = battleScreen,
     .placement = kRow},
    {.page = kPageIndexAllianceRevenge,
     .highlight = Group::kBattle,
     .build = battleScreen,
     .placement = kRow},
});

}  // namespace

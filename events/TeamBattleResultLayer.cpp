#include "events/TeamBattleResultLayer.h"

#include "events/EventRecords.h"

namespace {

const EventResultStyle kStyle = {
    .kind = &EventRecords::kTeamBattle,
    .groupRankCaption = "TeamRank",
    .groupRankKey = EventRecords::kTeamRank,
    .myRankY = 75.0f,
    .boxInTextFont = false,
    .pointSize = 25.0f,
    .pointTimeSize = 23.0f,
    .pointTime = {330.0f, 35.0f},
    .widgetAttackButton = true,
    .attackClicks = true,
    .titleOutlined = true,
    .detailOutlined = false,
    .arenaRows = false,
    .clanCards = false,
    .traces = true,
};

}  // namespace

TeamBattleResultLayer::TeamBattleResultLayer() : EventResultLayer(kStyle) {}

TeamBattleResultLayer* TeamBattleResultLayer::create() {
    auto* screen = new TeamBattleResultLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

engine::Sprite* TeamBattleResultLayer::createUserInfoNode() {
    return userCard(kStyle);
}

engine::Sprite* TeamBattleResultLayer::createEnemyInfoNode() {
    return enemyCard(kStyle);
}

/*
 * Ties the shared result screen to team battles: the constructor and both cards take the same
 * kTeamBattle result style, and the cards are static, so they need no screen instance.
 */
#include "events/TeamBattleResultLayer.h"

#include "events/EventRecords.h"
#include "events/EventStyles.h"

TeamBattleResultLayer::TeamBattleResultLayer()
    : EventResultLayer(EventStyles::result(EventRecords::kTeamBattle)) {}

TeamBattleResultLayer* TeamBattleResultLayer::create() {
    auto* screen = new TeamBattleResultLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

engine::Sprite* TeamBattleResultLayer::createUserInfoNode() {
    return userCard(EventStyles::result(EventRecords::kTeamBattle));
}

engine::Sprite* TeamBattleResultLayer::createEnemyInfoNode() {
    return enemyCard(EventStyles::result(EventRecords::kTeamBattle));
}

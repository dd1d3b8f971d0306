/*
 * Ties the shared result screen to the arena: the constructor and both cards take the same kTarvok
 * result style, and the cards are static, so they need no screen instance.
 */
#include "events/TarvokResultLayer.h"

#include "events/EventRecords.h"
#include "events/EventStyles.h"

TarvokResultLayer::TarvokResultLayer()
    : EventResultLayer(EventStyles::result(EventRecords::kTarvok)) {}

TarvokResultLayer* TarvokResultLayer::create() {
    auto* screen = new TarvokResultLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

engine::Sprite* TarvokResultLayer::createUserInfoNode() {
    return userCard(EventStyles::result(EventRecords::kTarvok));
}

engine::Sprite* TarvokResultLayer::createEnemyInfoNode() {
    return enemyCard(EventStyles::result(EventRecords::kTarvok));
}

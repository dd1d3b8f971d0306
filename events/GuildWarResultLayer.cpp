/*
 * Shows a clan war's attack result through EventResultLayer. The constructor and both static card
 * makers look up the same kGuildWar style, so cards made without a layer match the screen's own.
 */
#include "events/GuildWarResultLayer.h"

#include "events/EventRecords.h"
#include "events/EventStyles.h"

GuildWarResultLayer::GuildWarResultLayer()
    : EventResultLayer(EventStyles::result(EventRecords::kGuildWar)) {}

GuildWarResultLayer* GuildWarResultLayer::create() {
    auto* screen = new GuildWarResultLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

engine::Sprite* GuildWarResultLayer::createUserInfoNode() {
    return userCard(EventStyles::result(EventRecords::kGuildWar));
}

engine::Sprite* GuildWarResultLayer::createEnemyInfoNode() {
    return enemyCard(EventStyles::result(EventRecords::kGuildWar));
}

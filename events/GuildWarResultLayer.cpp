#include "events/GuildWarResultLayer.h"

#include "events/EventRecords.h"

namespace {

const EventResultStyle kStyle = {
    .kind = &EventRecords::kGuildWar,
    .groupRankCaption = "GuildRank",
    .groupRankKey = EventRecords::kClanRank,
    .myRankY = 75.0f,
    .boxInTextFont = false,
    .pointSize = 25.0f,
    .pointTimeSize = 23.0f,
    .pointTime = {330.0f, 35.0f},
    .widgetAttackButton = true,
    .attackClicks = true,
    .titleOutlined = false,
    .detailOutlined = true,
    .arenaRows = false,
    .clanCards = true,
    .traces = false,
};

}  // namespace

GuildWarResultLayer::GuildWarResultLayer() : EventResultLayer(kStyle) {}

GuildWarResultLayer* GuildWarResultLayer::create() {
    auto* screen = new GuildWarResultLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

engine::Sprite* GuildWarResultLayer::createUserInfoNode() {
    return userCard(kStyle);
}

engine::Sprite* GuildWarResultLayer::createEnemyInfoNode() {
    return enemyCard(kStyle);
}

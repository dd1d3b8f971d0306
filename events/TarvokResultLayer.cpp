#include "events/TarvokResultLayer.h"

#include "events/EventRecords.h"

namespace {

const EventResultStyle kStyle = {
    .kind = &EventRecords::kTarvok,
    .groupRankCaption = nullptr,
    .groupRankKey = nullptr,
    .myRankY = 95.0f,
    .boxInTextFont = true,
    .pointSize = 22.0f,
    .pointTimeSize = 22.0f,
    .pointTime = {300.0f, 35.0f},
    .widgetAttackButton = false,
    .attackClicks = false,
    .titleOutlined = true,
    .detailOutlined = true,
    .arenaRows = true,
    .clanCards = false,
    .traces = true,
};

}  // namespace

TarvokResultLayer::TarvokResultLayer() : EventResultLayer(kStyle) {}

TarvokResultLayer* TarvokResultLayer::create() {
    auto* screen = new TarvokResultLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

engine::Sprite* TarvokResultLayer::createUserInfoNode() {
    return userCard(kStyle);
}

engine::Sprite* TarvokResultLayer::createEnemyInfoNode() {
    return enemyCard(kStyle);
}

#include "battle/BattleResultLayer.h"

#include <string>

#include "scenes/StandInCaption.h"

BattleResultLayer* BattleResultLayer::create() {
    auto* screen = new BattleResultLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

bool BattleResultLayer::initScreen() {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(this, "BattleResultLayer()");
    return true;
}

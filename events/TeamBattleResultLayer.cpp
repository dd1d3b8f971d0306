#include "events/TeamBattleResultLayer.h"

#include <string>

#include "scenes/StandInCaption.h"

TeamBattleResultLayer* TeamBattleResultLayer::create() {
    auto* screen = new TeamBattleResultLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

bool TeamBattleResultLayer::initScreen() {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(this, "TeamBattleResultLayer()");
    return true;
}

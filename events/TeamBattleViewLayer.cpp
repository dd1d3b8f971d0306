#include "events/TeamBattleViewLayer.h"

#include <string>

#include "scenes/StandInCaption.h"

TeamBattleViewLayer* TeamBattleViewLayer::create() {
    auto* screen = new TeamBattleViewLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

bool TeamBattleViewLayer::initScreen() {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(this, "TeamBattleViewLayer()");
    return true;
}

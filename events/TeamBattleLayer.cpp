#include "events/TeamBattleLayer.h"

#include <string>

#include "scenes/StandInCaption.h"

TeamBattleLayer* TeamBattleLayer::create(int page) {
    auto* screen = new TeamBattleLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(page));
}

bool TeamBattleLayer::initScreen(int page) {
    if (!initWithColor(engine::Color4B(255, 255, 0, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(this, "TeamBattleLayer(" + std::to_string(page) + ")");
    return true;
}

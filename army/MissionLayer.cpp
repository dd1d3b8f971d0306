#include "army/MissionLayer.h"

#include <string>

#include "scenes/StandInCaption.h"

MissionLayer* MissionLayer::create(int missionType) {
    auto* screen = new MissionLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(missionType));
}

bool MissionLayer::initScreen(int missionType) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(this, "MissionLayer(" + std::to_string(missionType) + ")");
    return true;
}

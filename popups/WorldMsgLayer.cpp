#include "popups/WorldMsgLayer.h"

#include <string>

#include "scenes/StandInCaption.h"

WorldMsgLayer* WorldMsgLayer::create() {
    auto* screen = new WorldMsgLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

bool WorldMsgLayer::initScreen() {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(this, "WorldMsgLayer()");
    return true;
}

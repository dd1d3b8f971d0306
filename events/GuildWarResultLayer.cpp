#include "events/GuildWarResultLayer.h"

#include <string>

#include "scenes/StandInCaption.h"

GuildWarResultLayer* GuildWarResultLayer::create() {
    auto* screen = new GuildWarResultLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

bool GuildWarResultLayer::initScreen() {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(this, "GuildWarResultLayer()");
    return true;
}

#include "events/GuildWarViewLayer.h"

#include <string>

#include "scenes/StandInCaption.h"

GuildWarViewLayer* GuildWarViewLayer::create() {
    auto* screen = new GuildWarViewLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

bool GuildWarViewLayer::initScreen() {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(this, "GuildWarViewLayer()");
    return true;
}

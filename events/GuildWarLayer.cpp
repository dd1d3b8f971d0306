#include "events/GuildWarLayer.h"

#include <string>

#include "scenes/StandInCaption.h"

GuildWarLayer* GuildWarLayer::create(int page) {
    auto* screen = new GuildWarLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(page));
}

bool GuildWarLayer::initScreen(int page) {
    if (!initWithColor(engine::Color4B(255, 255, 0, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(this, "GuildWarLayer(" + std::to_string(page) + ")");
    return true;
}

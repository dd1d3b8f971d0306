#include "clan/GuildLayer.h"

#include <string>

#include "scenes/StandInCaption.h"

GuildLayer* GuildLayer::create(int page, int param) {
    auto* screen = new GuildLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(page, param));
}

bool GuildLayer::initScreen(int page, int param) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(
        this, "GuildLayer(" + std::to_string(page) + ", " + std::to_string(param) + ")");
    return true;
}

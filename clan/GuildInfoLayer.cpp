#include "clan/GuildInfoLayer.h"

#include "scenes/StandInCaption.h"

GuildInfoLayer* GuildInfoLayer::create(int clanId, int backPage, std::string clanInfoJson) {
    auto* screen = new GuildInfoLayer;
    return engine::autoreleaseIfInitialized(screen,
                                            screen->initScreen(clanId, backPage, clanInfoJson));
}

bool GuildInfoLayer::initScreen(int clanId, int backPage, const std::string& clanInfoJson) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(this, "GuildInfoLayer(" + std::to_string(clanId) + ", " +
                                    std::to_string(backPage) + ", " + clanInfoJson + ")");
    return true;
}

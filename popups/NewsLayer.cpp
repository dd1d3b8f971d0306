#include "popups/NewsLayer.h"

#include <string>

#include "scenes/StandInCaption.h"

namespace {

constexpr int kFirstTab = 40;
constexpr int kLastTab = 43;

}  // namespace

NewsLayer* NewsLayer::create(int tab) {
    return create(tab, 0);
}

NewsLayer* NewsLayer::create(int tab, int targetUserId) {
    auto* screen = new NewsLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(tab, targetUserId));
}

bool NewsLayer::initScreen(int tab, int targetUserId) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    if (tab < kFirstTab || tab > kLastTab) tab = kFirstTab;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(
        this, "NewsLayer(" + std::to_string(tab) + ", " + std::to_string(targetUserId) + ")");
    return true;
}

#include "army/UnitLayer.h"

#include <string>

#include "scenes/StandInCaption.h"

UnitLayer* UnitLayer::create(int page) {
    auto* screen = new UnitLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(page));
}

bool UnitLayer::initScreen(int page) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(this, "UnitLayer(" + std::to_string(page) + ")");
    return true;
}

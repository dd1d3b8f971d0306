#include "events/TarvokLayer.h"

#include <string>

#include "scenes/StandInCaption.h"

TarvokLayer* TarvokLayer::create(int page) {
    auto* screen = new TarvokLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(page));
}

bool TarvokLayer::initScreen(int page) {
    if (!initWithColor(engine::Color4B(255, 255, 0, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(this, "TarvokLayer(" + std::to_string(page) + ")");
    return true;
}

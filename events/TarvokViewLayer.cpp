#include "events/TarvokViewLayer.h"

#include <string>

#include "scenes/StandInCaption.h"

TarvokViewLayer* TarvokViewLayer::create() {
    auto* screen = new TarvokViewLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

bool TarvokViewLayer::initScreen() {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(this, "TarvokViewLayer()");
    return true;
}

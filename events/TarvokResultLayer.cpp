#include "events/TarvokResultLayer.h"

#include <string>

#include "scenes/StandInCaption.h"

TarvokResultLayer* TarvokResultLayer::create() {
    auto* screen = new TarvokResultLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

bool TarvokResultLayer::initScreen() {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(this, "TarvokResultLayer()");
    return true;
}

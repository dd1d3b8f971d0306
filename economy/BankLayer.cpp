#include "economy/BankLayer.h"

#include <string>

#include "scenes/StandInCaption.h"

BankLayer* BankLayer::create(int page) {
    auto* screen = new BankLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(page));
}

bool BankLayer::initScreen(int page) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(this, "BankLayer(" + std::to_string(page) + ")");
    return true;
}

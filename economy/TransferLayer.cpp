#include "economy/TransferLayer.h"

#include <string>

#include "scenes/StandInCaption.h"

TransferLayer* TransferLayer::create(int page) {
    auto* screen = new TransferLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(page));
}

bool TransferLayer::initScreen(int page) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(this, "TransferLayer(" + std::to_string(page) + ")");
    return true;
}

#include "economy/BuildingLayer.h"

#include <string>

#include "scenes/StandInCaption.h"

BuildingLayer* BuildingLayer::create(int page) {
    auto* screen = new BuildingLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(page));
}

bool BuildingLayer::initScreen(int page) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(this, "BuildingLayer(" + std::to_string(page) + ")");
    return true;
}

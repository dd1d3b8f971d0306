#include "scenes/SettingLayer.h"

#include <string>

#include "scenes/StandInCaption.h"

SettingLayer* SettingLayer::create(int page) {
    auto* screen = new SettingLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(page));
}

bool SettingLayer::initScreen(int page) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(this, "SettingLayer(" + std::to_string(page) + ")");
    return true;
}

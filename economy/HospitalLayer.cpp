#include "economy/HospitalLayer.h"

#include <string>

#include "scenes/StandInCaption.h"

HospitalLayer* HospitalLayer::create() {
    auto* screen = new HospitalLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

bool HospitalLayer::initScreen() {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(this, "HospitalLayer()");
    return true;
}

#include "economy/ShopLayer.h"

#include <string>

#include "engine/Label.h"
#include "scenes/StandInCaption.h"

namespace {

std::string captionOf(int page) {
    return "ShopLayer(" + std::to_string(page) + ")";
}

}  // namespace

ShopLayer* ShopLayer::create(int page) {
    auto* screen = new ShopLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(page));
}

bool ShopLayer::initScreen(int page) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    m_page = page;
    StandInCaption::showBackground(2);
    m_caption = StandInCaption::addTo(this, captionOf(page));
    return true;
}

void ShopLayer::selectIndex(int page) {
    if (page == m_page) return;
    m_page = page;
    m_caption->setString(captionOf(page));
}

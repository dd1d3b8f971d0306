#include "battle/BossBattleView.h"

#include <string>

#include "scenes/StandInCaption.h"

BossBattleView* BossBattleView::create() {
    auto* screen = new BossBattleView;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

bool BossBattleView::initScreen() {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(this, "BossBattleView()");
    return true;
}

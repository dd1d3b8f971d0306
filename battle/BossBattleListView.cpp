#include "battle/BossBattleListView.h"

#include <string>

#include "scenes/StandInCaption.h"

BossBattleListView* BossBattleListView::create(int page) {
    auto* view = new BossBattleListView;
    return engine::autoreleaseIfInitialized(view, view->initView(page));
}

bool BossBattleListView::initView(int page) {
    if (!initWithColor(engine::Color4B(255, 255, 0, 0), 640.0f, 0.0f)) return false;
    StandInCaption::addTo(this, "BossBattleListView(" + std::to_string(page) + ")");
    return true;
}

#include "battle/BattleLayer.h"

#include <string>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "scenes/MainView.h"
#include "scenes/StandInCaption.h"

BattleLayer* BattleLayer::create(int page) {
    auto* screen = new BattleLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(page));
}

bool BattleLayer::initScreen(int page) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    m_page = page;
    StandInCaption::showBackground(2);
    StandInCaption::addTo(this, "BattleLayer(" + std::to_string(page) + ")");
    return true;
}

void BattleLayer::loadBattleListView() {
    if (m_page != kOpponentsPage) return;
    if (MainView* mainView = MainView::runningMainView()) mainView->loadingStart(true);
    GameData::getInstance()->getBattleListInfo(bindAlive(this, &BattleLayer::responseBattleList));
}

void BattleLayer::responseBattleList(bool /*ok*/) {
    if (MainView* mainView = MainView::runningMainView()) mainView->loadingEnd(nullptr);
}

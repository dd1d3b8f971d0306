#include "social/AllianceLayer.h"

#include <string>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "engine/Label.h"
#include "scenes/MainView.h"
#include "scenes/StandInCaption.h"

namespace {

std::string captionOf(int tab) {
    return "AllianceLayer(" + std::to_string(tab) + ")";
}

}  // namespace

AllianceLayer* AllianceLayer::create(int tab) {
    auto* screen = new AllianceLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(tab));
}

bool AllianceLayer::initScreen(int tab) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    m_tab = tab;
    StandInCaption::showBackground(2);
    m_caption = StandInCaption::addTo(this, captionOf(tab));
    if (MainView* mainView = MainView::runningMainView()) mainView->loadingStart(true);
    GameData::getInstance()->getAllianceInfo(bindAlive(this, &AllianceLayer::responseAllianceMain));
    return true;
}

void AllianceLayer::responseAllianceMain(bool ok) {
    MainView* mainView = MainView::runningMainView();
    if (mainView) mainView->loadingEnd(nullptr);
    if (!ok) return;
    const int code = GameData::getInstance()->getResultCode();
    if (code != 0) {
        if (mainView) {
            mainView->renderCommonResult(
                code,
                GameData::getString_json(GameData::getInstance()->m_allianceDoc, "result_msg"));
        }
        return;
    }
    selectIndex(m_tab);
}

void AllianceLayer::selectIndex(int tab) {
    m_tab = tab;
    m_caption->setString(captionOf(tab));
}

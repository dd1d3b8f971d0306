#include "economy/HomeLayer.h"

#include "core/GameData.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "popups/TutorialPopup.h"
#include "scenes/MainView.h"
#include "scenes/StandInCaption.h"

namespace {

// The scroll view's height in the normal layout, for a home screen made without a main scene.
constexpr float kBarsHeight = 296.0f;

float scrollViewHeight() {
    if (MainView* mainView = MainView::runningMainView()) {
        return mainView->getScrollView()->getViewSize().height;
    }
    return GameData::getInstance()->m_canvasHeight - kBarsHeight;
}

}  // namespace

HomeLayer* HomeLayer::create() {
    auto* screen = new HomeLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

bool HomeLayer::initScreen() {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    StandInCaption::showBackground(1);
    StandInCaption::addTo(this, "HomeLayer()");
    // As high as the view: the caption at the top, the rest of the height below it.
    const float rest = scrollViewHeight() - getContentSize().height;
    if (rest > 0.0f) CommonLayer::addChildRow(this, nullptr, rest);
    return true;
}

void HomeLayer::onEnter() {
    CommonLayer::onEnter();
    const rapidjson::Value& info =
        GameData::getSubDictionary_json(GameData::getInstance()->m_userDoc, "g_user_info");
    if (getInt(GameData::getSubDictionary_json(info, "tutorial_step")) != kTutorialStep) return;
    engine::Log::print("tutorial end");
    TutorialPopup::showOnMainScene(kTutorialStep);
}

/*
 * Turns a press of the back key into a tap at the centre of the main scene's back button. The
 * button is looked up afresh on each press, so no node pointer outlives the scene that owns it.
 */
#include "host/BackKey.h"

#include "engine/headless/NodeFinder.h"
#include "engine/sdl/InputTranslator.h"
#include "scenes/MainView.h"
#include "scenes/TopUserInfoLayer.h"

std::optional<engine::Vec2> BackKey::buttonPoint() {
    const MainView* mainView = MainView::runningMainView();
    if (!mainView || !mainView->getTopUserInfoLayer()) return std::nullopt;
    const engine::Node* button = mainView->getTopUserInfoLayer()->getBackButton();
    if (!button || !engine::headless::NodeFinder::isShown(button)) return std::nullopt;
    return engine::headless::NodeFinder::centreOf(button);
}

bool BackKey::press(engine::sdl::InputTranslator& input) {
    const std::optional<engine::Vec2> point = buttonPoint();
    if (!point) return false;
    input.tapAt(*point);
    return true;
}

/*
 * Answers launch, background and foreground events by starting the splash scene and by switching
 * the frame loop, the alarms and the sound. The device parameter is kept in GameData, so its
 * accessors work with no delegate alive.
 */
#include "scenes/AppDelegate.h"

#include "core/GameData.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "scenes/MainView.h"
#include "scenes/Splash.h"
#include "ui/Common.h"

namespace {

AppDelegate* g_liveDelegate = nullptr;

}  // namespace

AppDelegate::AppDelegate() {
    g_liveDelegate = this;
}

AppDelegate::~AppDelegate() {
    // A newer delegate may have taken the pointer over; destroying the older one must then leave
    // it alone.
    if (g_liveDelegate == this) g_liveDelegate = nullptr;
}

AppDelegate* AppDelegate::getInstance() {
    return g_liveDelegate;
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
    director->runWithScene(Splash::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    GameData::setLocalAlarm("energy");
    GameData::setLocalAlarm("stamina");
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::instance().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    // Music and effects follow two separate settings, so one may come back without the other.
    if (GameData::getIsBGM()) engine::AudioEngine::instance().resumeBackgroundMusic();
    if (GameData::getIsSoundOnResume()) engine::AudioEngine::instance().resumeAllEffects();
}

void AppDelegate::setParamDevice(const std::string& device) {
    GameData::setParamDevice(device);
}

const std::string& AppDelegate::getParamDevice() {
    return GameData::getParamDevice();
}

void AppDelegate::setNewsBadge(int32_t delta) {
    // Under another root the cast gives null and the change is dropped, not kept for later.
    if (auto* mainView = dynamic_cast<MainView*>(Common::runningRoot())) {
        mainView->renderNewsCountBadge(delta);
    }
}

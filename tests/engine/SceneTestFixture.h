#pragma once

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/ImageSource.h"
#include "engine/Scene.h"

namespace engine::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// A running scene on a clean director; time moves only through stepFor/stepFrames.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        ImageSource::instance().reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        ImageSource::instance().reset();
    }

    static void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) Director::getInstance()->step(kFrame);
    }
    // Whole frames of 1/60 s, rounded to the nearest frame.
    static void stepFor(float seconds) { stepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

    static EventDispatcher& touches() { return Director::getInstance()->getEventDispatcher(); }
    static void tap(Vec2 point) {
        touches().dispatchTouchBegan(point);
        touches().dispatchTouchEnded(point);
    }

    Scene* scene = nullptr;
};

}  // namespace engine::test

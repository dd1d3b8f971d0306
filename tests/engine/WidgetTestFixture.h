#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/ImageSource.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TouchListener.h"
#include "engine/headless/HeadlessApp.h"

namespace engine::test {

// A full-window layer that takes every touch that reaches it and counts them: put it below a
// widget to see whether the widget let a touch pass.
class TouchCatcher : public Layer {
public:
    static TouchCatcher* create() {
        auto* catcher = new TouchCatcher;
        if (!catcher->init()) {
            delete catcher;
            return nullptr;
        }
        TouchListener* listener = TouchListener::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [catcher](const Touch&) {
            ++catcher->began;
            return true;
        };
        catcher->addTouchListener(listener);
        catcher->autorelease();
        return catcher;
    }
    int began = 0;
};

// A headless application running an empty scene; the autorelease pool is drained before each
// test body so that the tree holds the only references to what the test builds after a step.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImageSource::instance().reset();
        app = std::make_unique<headless::HeadlessApp>(Size(640.0f, 960.0f));
        scene = Scene::create();
        app->runScene(scene);
        app->stepFrames(1);
    }
    void TearDown() override {
        app.reset();
        ImageSource::instance().reset();
    }

    // Adds a touch catcher at the bottom of the scene.
    TouchCatcher* addCatcher() {
        TouchCatcher* catcher = TouchCatcher::create();
        scene->addChild(catcher, -100);
        return catcher;
    }

    std::unique_ptr<headless::HeadlessApp> app;
    Scene* scene = nullptr;
};

}  // namespace engine::test

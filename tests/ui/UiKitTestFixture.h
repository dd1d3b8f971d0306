#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/ImageSource.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/headless/HeadlessApp.h"
#include "tests/support/GameTest.h"

namespace ui::test {

// A headless application on a 640 x 960 window (one window point per canvas unit) running an
// empty scene, with a fresh recording audio engine and empty stored settings. Widgets go straight
// into the scene; taps go through the real dispatcher.
class UiKitTest : public testsupport::GameTest {
protected:
    static constexpr const char* kClickSound = "sound/effect/click.mp3";

    void SetUp() override {
        GameTest::SetUp();
        app = std::make_unique<engine::headless::HeadlessApp>(engine::Size(640.0f, 960.0f));
        scene = engine::Scene::create();
        app->runScene(scene);
        app->stepFrames(1);
    }

    // Paths of the effects played so far, oldest first.
    static std::vector<std::string> effectsPlayed() {
        std::vector<std::string> paths;
        for (const auto& call : audio().callsOf(engine::RecordingAudioEngine::Op::PlayEffect))
            paths.push_back(call.path);
        return paths;
    }
    static void setSoundOn(bool on) {
        engine::SettingsStore::instance().setBool("USERDEF_KEY_SOUND_ON", on);
    }

    engine::Scene* scene = nullptr;
};

}  // namespace ui::test

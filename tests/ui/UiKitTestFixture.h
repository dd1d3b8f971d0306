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

namespace ui::test {

// A headless application on a 640 x 960 window (one window point per canvas unit) running an
// empty scene, with a fresh recording audio engine and empty stored settings. Widgets go straight
// into the scene; taps go through the real dispatcher.
class UiKitTest : public ::testing::Test {
protected:
    static constexpr const char* kClickSound = "sound/effect/click.mp3";

    void SetUp() override {
        engine::ImageSource::instance().reset();
        engine::AudioEngine::setInstance(nullptr);
        engine::SettingsStore::instance().close();
        engine::Application::instance().setLanguage(engine::Language::English);
        app = std::make_unique<engine::headless::HeadlessApp>(engine::Size(640.0f, 960.0f));
        scene = engine::Scene::create();
        app->runScene(scene);
        app->stepFrames(1);
    }
    void TearDown() override {
        app.reset();
        engine::SettingsStore::instance().close();
        engine::ImageSource::instance().reset();
    }

    static engine::RecordingAudioEngine& audio() {
        return dynamic_cast<engine::RecordingAudioEngine&>(engine::AudioEngine::instance());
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

    std::unique_ptr<engine::headless::HeadlessApp> app;
    engine::Scene* scene = nullptr;
};

}  // namespace ui::test

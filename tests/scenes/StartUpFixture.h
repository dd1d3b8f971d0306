#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EncryptUtil.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Config.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostBridge.h"
#include "engine/HttpClient.h"
#include "engine/Random.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/RecordingHostBridge.h"
#include "engine/SettingsStore.h"
#include "engine/TaskQueue.h"
#include "engine/TaskRunner.h"
#include "engine/headless/HeadlessApp.h"
#include "scenes/GameStart.h"
#include "scenes/MainView.h"
#include "scenes/Splash.h"
#include "scenes/Story.h"
#include "scenes/Title.h"
#include "server/GameServer.h"
#include "tests/support/GameTest.h"
#include "tests/support/StoreDocuments.h"
#include "ui/Common.h"

namespace startup::test {

using testsupport::kDeviceText;
using testsupport::userInfo;

inline constexpr const char* kTail = "device_os=a&device_lang=0&app_version=1.5";
inline constexpr const char* kServerCheck = "server_check.php";
inline constexpr const char* kPushRoute = "home/registDeviceAndroid/home/registDeviceAndroid";

// The start-up road against the local game server on 127.0.0.1: a headless application on a
// 640 x 960 window (one window point per canvas unit), a recording host and audio engine, stored
// settings in a scratch directory, the application's quit hook recording the status.
class StartUpTest : public testsupport::GameTest {
public:
    // The server's and the game's draws are the same in every run.
    static constexpr uint32_t kServerSeed = 7;
    static constexpr uint32_t kGameSeed = 11;

    void SetUp() override {
        GameTest::SetUp();
        useScratchSettings();
        ASSERT_TRUE(startServer(kServerSeed));
        ASSERT_TRUE(useClientCipher());
        useRecordingHost();
        host->setAnswer(engine::HostBridge::Method::GetDeviceID, "device-1");
        host->setAnswer(engine::HostBridge::Method::GetRemoteNotificationToken, "token-1");
        useFixtureAssets();
        engine::Application::instance().setQuitHook([this](int status) { quitStatus = status; });
        engine::Random::instance().seed(kGameSeed);
        app = std::make_unique<engine::headless::HeadlessApp>(engine::Size(640, 960));
    }

    void TearDown() override {
        // The hook stays while the last answers and the scenes go: they may still quit.
        stopServer();
        app.reset();
        engine::Application::instance().setQuitHook(nullptr);
        GameTest::TearDown();
    }

    // Steps the clock, noting every root layer that comes to run.
    void step(double seconds) {
        const auto frames = static_cast<unsigned>(seconds * 60.0 + 0.5);
        for (unsigned frame = 0; frame < frames; ++frame) {
            app->stepFrames(1);
            noteScene();
        }
    }
    // Settles the answers and steps the clock, twice over, so that a road of requests and
    // fades comes to rest.
    void settleAndStep(double seconds = 1.0) {
        for (int round = 0; round < 3; ++round) {
            settle();
            step(seconds);
        }
        settle();
    }

    // The kind of the running root layer ("" during a fade or with none).
    static std::string rootKind() {
        Common* root = Common::runningRoot();
        if (dynamic_cast<Splash*>(root)) return "Splash";
        if (dynamic_cast<Story*>(root)) return "Story";
        if (dynamic_cast<Title*>(root)) return "Title";
        if (dynamic_cast<GameStart*>(root)) return "GameStart";
        if (dynamic_cast<MainView*>(root)) return "MainView";
        return "";
    }
    void noteScene() {
        const std::string kind = rootKind();
        if (!kind.empty() && (scenes.empty() || scenes.back() != kind)) scenes.push_back(kind);
    }

    // Opens the start scene directly, as the title's tap does.
    void openStartScene() {
        app->runScene(GameStart::scene());
        noteScene();
    }

    // The routes the server saw, oldest first; the push registration, which runs beside the
    // login, is left out (pushCount() counts it), and so are the home screen's banner pictures.
    std::vector<std::string> routes() const {
        std::vector<std::string> seen;
        for (const auto& entry : server->requestLog()) {
            // The home screen's banner pictures are its own concern, not the road's.
            if (entry.route != kPushRoute && !entry.route.starts_with("pictures/")) {
                seen.push_back(entry.route);
            }
        }
        return seen;
    }
    size_t pushCount() const {
        size_t count = 0;
        for (const auto& entry : server->requestLog()) count += entry.route == kPushRoute;
        return count;
    }
    std::optional<gameserver::RequestLogEntry> firstRequest(const std::string& route) const {
        for (const auto& entry : server->requestLog()) {
            if (entry.route == route) return entry;
        }
        return std::nullopt;
    }

    bool shown(const std::string& text) const { return app->findShownText(text) != nullptr; }
    // Taps a text and lets the dialog it closes go.
    void tapText(const std::string& text) {
        app->tapText(text);
        step(0.2);
    }

    // A player known to the server, at a tutorial step.
    void seedPlayer(int tutorialStep) {
        ASSERT_TRUE(server->createPlayer(kDeviceText, "Vell", 3));
        ASSERT_TRUE(server->mergeUserInfo(
            kDeviceText, "{\"tutorial_step\":" + std::to_string(tutorialStep) + "}"));
    }

    // Ids of the notifications scheduled through the host, oldest first.
    std::vector<int> notificationIds() const {
        std::vector<int> ids;
        for (const auto& call : host->callsOf(engine::HostBridge::Method::ScheduleNotification))
            ids.push_back(std::stoi(call.arguments.at(0)));
        return ids;
    }

    std::optional<int> quitStatus;
    std::vector<std::string> scenes;
};

}  // namespace startup::test

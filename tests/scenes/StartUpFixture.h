#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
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
#include "ui/Common.h"

namespace startup::test {

inline constexpr const char* kContextPath = "tarvok2";
// Made-up cipher values for these tests only.
inline constexpr const char* kCipherKey = "StartUpTestKey16";
inline constexpr const char* kCipherIv = "StartUpTestIv-16";
inline constexpr const char* kDeviceText = "desktop host 1.0";
inline constexpr const char* kTail = "device_os=a&device_lang=0&app_version=1.5";
inline constexpr const char* kServerCheck = "server_check.php";
inline constexpr const char* kPushRoute = "home/registDeviceAndroid/home/registDeviceAndroid";

// The start-up road against the local game server on 127.0.0.1: a headless application on a
// 640 x 960 window (one window point per canvas unit), a recording host and audio engine, stored
// settings in a temporary directory, the application's quit hook recording the status. Answers
// arrive through the main task queue, which settle() runs in real time; the game's clock moves
// only when a test steps it.
class StartUpTest : public ::testing::Test {
public:
    void SetUp() override {
        static std::atomic<int> counter{0};
        m_directory =
            std::filesystem::temp_directory_path() /
            ("start-up-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(m_directory);
        std::filesystem::create_directories(m_directory);
        engine::SettingsStore::instance().open((m_directory / "settings.json").string());

        gameserver::GameServer::Options options;
        options.config.contextPath = kContextPath;
        options.config.cipherKey = kCipherKey;
        options.config.cipherIv = kCipherIv;
        options.fixtureDir = GAME_SOURCE_DIR "/server/data";
        options.randomSeed = 7;
        server = std::make_unique<gameserver::GameServer>(std::move(options));
        ASSERT_TRUE(server->start()) << server->error();

        m_savedConfig = engine::Config::current();
        engine::Config config = m_savedConfig;
        config.serverHost = server->hostAndPort();
        config.serverContextPath = kContextPath;
        config.cipherKey = kCipherKey;
        config.cipherIv = kCipherIv;
        engine::Config::setCurrent(config);
        ASSERT_TRUE(EncryptUtil::setKey(kCipherKey, kCipherIv));

        auto bridge = std::make_unique<engine::RecordingHostBridge>();
        host = bridge.get();
        host->setAnswer(engine::HostBridge::Method::GetDeviceParam, kDeviceText);
        host->setAnswer(engine::HostBridge::Method::GetDeviceID, "device-1");
        host->setAnswer(engine::HostBridge::Method::GetRemoteNotificationToken, "token-1");
        engine::HostBridge::setInstance(std::move(bridge));
        engine::AudioEngine::setInstance(nullptr);

        // No language file under the fixtures' root: every text is its key.
        m_savedRoot = engine::FileUtils::instance().assetRoot();
        engine::FileUtils::instance().setAssetRoot(GAME_TEST_FIXTURES);
        VtLangHandler::unload();
        engine::Application& application = engine::Application::instance();
        application.setLanguage(engine::Language::English);
        application.clearOpenedUrls();
        application.setQuitHook([this](int status) { quitStatus = status; });
        engine::Random::instance().seed(11);

        resetStore();
        app = std::make_unique<engine::headless::HeadlessApp>(engine::Size(640, 960));
    }

    void TearDown() override {
        // Answers still on their way reach nothing once the server is gone and the queue run.
        server->stop();
        engine::TaskRunner::runUntil(
            [] { return engine::HttpClient::instance().requestsInFlight() == 0; },
            std::chrono::seconds(5));
        engine::TaskQueue::main().runPending();
        app.reset();
        resetStore();
        engine::Application& application = engine::Application::instance();
        application.setQuitHook(nullptr);
        application.clearOpenedUrls();
        application.setLanguage(engine::Language::English);
        engine::HostBridge::setInstance(nullptr);
        engine::AudioEngine::setInstance(nullptr);
        engine::Config::setCurrent(m_savedConfig);
        EncryptUtil::clearKey();
        engine::FileUtils::instance().setAssetRoot(m_savedRoot);
        VtLangHandler::unload();
        engine::SettingsStore::instance().close();
        std::filesystem::remove_all(m_directory);
    }

    // Stored settings as on a fresh installation.
    void freshSettings() {
        engine::SettingsStore& settings = engine::SettingsStore::instance();
        settings.close();
        std::filesystem::remove(m_directory / "settings.json");
        settings.open((m_directory / "settings.json").string());
    }

    // The store as at creation.
    static void resetStore() {
        GameData* store = GameData::getInstance();
        for (int type = 0; type <= 22; ++type) {
            if (rapidjson::Document* document = store->documentFor(type)) document->SetNull();
        }
        store->m_requestType = kRequestTypeData;
        store->m_resultCallback = nullptr;
        store->m_dataCallback = nullptr;
        store->m_resultCode = -1;
        store->m_pageHistory.clear();
        store->m_currentPage = 0;
        store->m_previousPage = -1;
        store->m_updateLink.clear();
        store->m_serverCheckLink.clear();
        GameData::setParamDevice("");
    }

    // Runs the answers that arrive, and the requests they start, until nothing is in flight.
    static bool settle() {
        return engine::TaskRunner::runUntil(
            [] {
                return engine::HttpClient::instance().requestsInFlight() == 0 &&
                       engine::TaskQueue::main().empty();
            },
            std::chrono::seconds(10));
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
    // login, is left out (pushCount() counts it).
    std::vector<std::string> routes() const {
        std::vector<std::string> seen;
        for (const auto& entry : server->requestLog()) {
            if (entry.route != kPushRoute) seen.push_back(entry.route);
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
    size_t shownCount(const std::string& text) const {
        size_t count = 0;
        for (engine::Node* node : app->findByText(text)) count += app->isShown(node) ? 1 : 0;
        return count;
    }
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

    static const rapidjson::Value& userInfo() {
        return GameData::getSubDictionary_json(GameData::getInstance()->m_userDoc, "g_user_info");
    }

    engine::RecordingAudioEngine& audio() const {
        return dynamic_cast<engine::RecordingAudioEngine&>(engine::AudioEngine::instance());
    }
    // Ids of the notifications scheduled through the host, oldest first.
    std::vector<int> notificationIds() const {
        std::vector<int> ids;
        for (const auto& call : host->callsOf(engine::HostBridge::Method::ScheduleNotification))
            ids.push_back(std::stoi(call.arguments.at(0)));
        return ids;
    }

    std::unique_ptr<gameserver::GameServer> server;
    std::unique_ptr<engine::headless::HeadlessApp> app;
    engine::RecordingHostBridge* host = nullptr;
    std::optional<int> quitStatus;
    std::vector<std::string> scenes;

private:
    std::filesystem::path m_directory;
    engine::Config m_savedConfig;
    std::string m_savedRoot;
};

}  // namespace startup::test

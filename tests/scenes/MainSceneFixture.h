#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Config.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/ImageSource.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/SettingsStore.h"
#include "engine/TaskQueue.h"
#include "engine/TaskRunner.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/headless/NodeFinder.h"
#include "scenes/MainView.h"
#include "server/GameServer.h"
#include "server/RouteOverride.h"

namespace mainscene {

inline constexpr const char* kContextPath = "tarvok2";
inline constexpr const char* kCipherKey = "TestCipherKey-16";
inline constexpr const char* kCipherIv = "TestCipherIv--16";

// A player past the tutorial with a little of everything.
inline constexpr const char* kPlayer =
    R"({"user_id":7,"user_name":"Ada","level":12,"exp":150,"level_exp_start":100,)"
    R"("level_exp_end":300,"rank":0,"nation_id":3,"coin":123456,"cash":1500,"oil":2500,)"
    R"("health":90,"max_health":100,"health_time":30,"health_interval":300,)"
    R"("energy":50,"max_energy":100,"energy_time":20,"energy_interval":180,)"
    R"("stamina":5,"max_stamina":10,"stamina_time":40,"stamina_interval":120,)"
    R"("net_income":500,"coin_time":100,"radar_time":0,"skill_point":0,"news_count":0,)"
    R"("tutorial_step":5})";

// The main scene against the local game server on 127.0.0.1 (ephemeral port), headless on a
// 640 x 960 window, so that window points are canvas units. Answers arrive through the main task
// queue, which the tests run while they wait (settle); the scene's clock moves only when a test
// steps it. Without a language file every text is its key.
class MainSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        gameserver::GameServer::Options options;
        options.config.contextPath = kContextPath;
        options.config.cipherKey = kCipherKey;
        options.config.cipherIv = kCipherIv;
        options.fixtureDir = GAME_SOURCE_DIR "/server/data";
        server = std::make_unique<gameserver::GameServer>(std::move(options));
        ASSERT_TRUE(server->start()) << server->error();

        m_savedConfig = engine::Config::current();
        engine::Config config = m_savedConfig;
        config.serverHost = server->hostAndPort();
        config.serverContextPath = kContextPath;
        engine::Config::setCurrent(config);

        m_savedRoot = engine::FileUtils::instance().assetRoot();
        engine::FileUtils::instance().setAssetRoot(GAME_TEST_FIXTURES);
        VtLangHandler::unload();
        engine::ImageSource::instance().reset();
        // A popup box large enough to hold its buttons, as the real picture does.
        engine::ImageSource::instance().setListedSize("image/common/pop_box.png", {600, 830});
        engine::AudioEngine::setInstance(nullptr);
        engine::SettingsStore::instance().close();
        engine::Application::instance().setLanguage(engine::Language::English);

        resetStore();
        GameData::setParamDevice(server->cipher().encipherWithBase64("main scene test device"));
        answerLoads();
        app = std::make_unique<engine::headless::HeadlessApp>(engine::Size(640.0f, 960.0f));
    }

    void TearDown() override {
        server->stop();
        settle(std::chrono::milliseconds(200));
        app.reset();
        engine::Config::setCurrent(m_savedConfig);
        engine::FileUtils::instance().setAssetRoot(m_savedRoot);
        VtLangHandler::unload();
        engine::ImageSource::instance().reset();
        engine::SettingsStore::instance().close();
        resetStore();
    }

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
        GameData::setParamDevice("");
    }

    // The player record the main scene starts with, and the one user/main answers with.
    void setUserInfo(const std::string& userInfo) {
        const std::string answer =
            R"({"result_code":0,"result_msg":"","g_user_info":)" + userInfo + "}";
        setDocument(GameData::getInstance()->m_userDoc, answer);
        answerWith("user/main", answer);
    }
    static void setDocument(rapidjson::Document& document, const std::string& text) {
        document.Parse(text.c_str());
        ASSERT_FALSE(document.HasParseError()) << text;
    }
    // The missions' document loads, answered for a player that has no record on the server.
    void answerLoads() {
        answerWith("mission/main",
                   R"({"result_code":0,"result_msg":"","mission_main_data":{"mission_list":[]},)"
                   R"("mission_type":[]})");
        answerWith("unit/main", R"({"result_code":0,"result_msg":"","unit_list":{}})");
    }
    void answerWith(const std::string& route, const std::string& text) {
        server->setOverride(route, gameserver::RouteOverride::cannedText(text));
    }

    // Runs the main scene on page `page` and lets its first requests come back.
    MainView* openMainView(int page) {
        engine::Scene* scene = MainView::scene(page);
        EXPECT_NE(scene, nullptr);
        app->runScene(scene);
        app->stepFrames(1);  // a scene replacing another enters at the next frame
        settle();
        return MainView::runningMainView();
    }

    // Runs answers until no request is in flight and nothing waits in the queue.
    static bool settle(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        return engine::TaskRunner::runUntil(
            [] {
                engine::TaskQueue::main().runPending();
                return engine::HttpClient::instance().requestsInFlight() == 0 &&
                       engine::TaskQueue::main().empty();
            },
            limit);
    }

    // Routes the server received since the last clear, oldest first.
    std::vector<std::string> routes() const {
        std::vector<std::string> names;
        for (const auto& entry : server->requestLog()) names.push_back(entry.route);
        return names;
    }

    // The caption of the screen the scroll view holds ("BankLayer(26)"), or "" without one.
    static std::string screenCaption(MainView* view) {
        engine::Node* screen = view->getCurrentScreen();
        if (!screen) return "";
        for (auto* label : engine::headless::NodeFinder::byType<engine::Label>(screen)) {
            if (!label->getString().empty()) return label->getString();
        }
        return "";
    }

    size_t shownCount(const std::string& text) const {
        size_t count = 0;
        for (engine::Node* node : app->findByText(text)) count += app->isShown(node) ? 1 : 0;
        return count;
    }

    static engine::RecordingAudioEngine& audio() {
        return dynamic_cast<engine::RecordingAudioEngine&>(engine::AudioEngine::instance());
    }

    std::unique_ptr<gameserver::GameServer> server;
    std::unique_ptr<engine::headless::HeadlessApp> app;

private:
    engine::Config m_savedConfig;
    std::string m_savedRoot;
};

// Serialises a value for comparisons.
inline std::string jsonText(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

inline const rapidjson::Value& userInfo() {
    return GameData::getSubDictionary_json(GameData::getInstance()->m_userDoc, "g_user_info");
}

inline int userInt(const char* member) {
    return getInt(GameData::getSubDictionary_json(userInfo(), member));
}

}  // namespace mainscene

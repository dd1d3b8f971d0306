#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/TaskRunner.h"
#include "engine/headless/HeadlessApp.h"
#include "server/GameServer.h"
#include "ui/Common.h"

namespace storetest {

inline constexpr const char* kContextPath = "tarvok2";
inline constexpr const char* kCipherKey = "TestCipherKey-16";
inline constexpr const char* kCipherIv = "TestCipherIv--16";

// The store as at creation, with a running scene whose root layer shows the store's alerts.
class SceneStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No language file under the fixtures' root: every text is its key.
        m_savedRoot = engine::FileUtils::instance().assetRoot();
        engine::FileUtils::instance().setAssetRoot(GAME_TEST_FIXTURES);
        VtLangHandler::unload();

        app = std::make_unique<engine::headless::HeadlessApp>(engine::Size(720, 1280));
        engine::Scene* scene = engine::Scene::create();
        root = Common::create();
        scene->addChild(root, 0, kRootLayerTag);
        app->runScene(scene);

        resetStore();
    }

    void TearDown() override {
        app.reset();
        engine::FileUtils::instance().setAssetRoot(m_savedRoot);
        VtLangHandler::unload();
        engine::Application::instance().setLanguage(engine::Language::English);
        engine::Application::instance().clearOpenedUrls();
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

    // How many shown texts read exactly text (alerts' titles and messages).
    size_t shownCount(const std::string& text) const {
        size_t count = 0;
        for (engine::Node* node : app->findByText(text)) count += app->isShown(node) ? 1 : 0;
        return count;
    }

    void closeAllDialogs() { root->getCanvas()->removeAllChildren(); }

    std::unique_ptr<engine::headless::HeadlessApp> app;
    Common* root = nullptr;

private:
    std::string m_savedRoot;
};

// The same against the local game server on 127.0.0.1 (ephemeral port) as serverHost. Answers
// arrive through the main task queue, which the tests run while they wait; the scene's clock
// moves only when a test steps it.
class StoreTest : public SceneStoreTest {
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

        SceneStoreTest::SetUp();
    }

    void TearDown() override {
        // Answers still on their way reach nothing once the server is gone and the queue run.
        server->stop();
        engine::TaskRunner::runUntil([] { return false; }, std::chrono::milliseconds(50));
        engine::Config::setCurrent(m_savedConfig);
        SceneStoreTest::TearDown();
    }

    // Runs the answers that arrive until condition holds (real time, at most five seconds).
    static bool waitFor(const std::function<bool()>& condition) {
        return engine::TaskRunner::runUntil(condition, std::chrono::seconds(5));
    }

    std::unique_ptr<gameserver::GameServer> server;

private:
    engine::Config m_savedConfig;
};

// Serialises a value for comparisons.
inline std::string jsonText(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Replaces document with the JSON text (null for "null").
inline void setDocument(rapidjson::Document& document, const std::string& text) {
    document.Parse(text.c_str());
    ASSERT_FALSE(document.HasParseError()) << text;
}

}  // namespace storetest

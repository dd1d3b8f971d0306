#pragma once

// The game as the scene fuzz targets run it: the local game server on 127.0.0.1 with a made-up
// cipher, the client pointed at it, a recording host, a headless application, no language file
// (every text is its key) and a quiet log. Made once for the process.

#include <chrono>
#include <memory>
#include <string>

#include "core/EncryptUtil.h"
#include "core/GameData.h"
#include "core/RequestType.h"
#include "core/VtLangHandler.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Config.h"
#include "engine/FileUtils.h"
#include "engine/HostBridge.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/RecordingHostBridge.h"
#include "engine/TaskQueue.h"
#include "engine/TaskRunner.h"
#include "engine/headless/HeadlessApp.h"
#include "server/GameServer.h"

class FuzzGame {
public:
    static constexpr const char* kContextPath = "tarvok2";
    static constexpr const char* kCipherKey = "FuzzCipherKey-16";
    static constexpr const char* kCipherIv = "FuzzCipherIv--16";
    // What the host gives as its device text.
    static constexpr const char* kDeviceText = "fuzz device";

    static FuzzGame& instance() {
        static FuzzGame* const game = new FuzzGame();
        return *game;
    }

    gameserver::GameServer& server() { return *m_server; }
    engine::headless::HeadlessApp& app() { return *m_app; }

    // Runs the answers and the frames they lead to until no request is in flight (at most a few
    // seconds of real time), then a few frames more.
    void settle() {
        engine::TaskRunner::runUntil(
            [this] {
                m_app->stepFrames(1);
                return engine::HttpClient::instance().requestsInFlight() == 0 &&
                       engine::TaskQueue::main().empty();
            },
            std::chrono::seconds(5));
        m_app->stepFrames(3);
    }

    // The store's documents, request type and pending callbacks as at creation.
    static void resetStore() {
        GameData* store = GameData::getInstance();
        for (int type = 0; type <= kRequestTypeShopBuy; ++type) {
            if (rapidjson::Document* document = store->documentFor(type)) document->SetNull();
        }
        store->m_resultCode = -1;
        store->m_updateLink.clear();
        store->m_serverCheckLink.clear();
    }

private:
    FuzzGame() {
        engine::Log::setSink([](const std::string&) {});
        gameserver::GameServer::Options options;
        options.config.contextPath = kContextPath;
        options.config.cipherKey = kCipherKey;
        options.config.cipherIv = kCipherIv;
        options.fixtureDir = GAME_SOURCE_DIR "/server/data";
        options.randomSeed = 1;
        m_server = std::make_unique<gameserver::GameServer>(std::move(options));
        if (!m_server->start()) std::abort();

        engine::Config config;
        config.serverHost = m_server->hostAndPort();
        config.serverContextPath = kContextPath;
        config.cipherKey = kCipherKey;
        config.cipherIv = kCipherIv;
        engine::Config::setCurrent(config);
        engine::FileUtils::instance().setAssetRoot(GAME_SOURCE_DIR "/tests/fixtures");
        if (!EncryptUtil::setKey(kCipherKey, kCipherIv)) std::abort();
        auto host = std::make_unique<engine::RecordingHostBridge>();
        host->setAnswer(engine::HostBridge::Method::GetDeviceParam, kDeviceText);
        host->setAnswer(engine::HostBridge::Method::GetDeviceID, "fuzz-1");
        host->setAnswer(engine::HostBridge::Method::GetRemoteNotificationToken, "token-1");
        engine::HostBridge::setInstance(std::move(host));
        engine::AudioEngine::setInstance(std::make_unique<engine::RecordingAudioEngine>());
        // Links are recorded, never opened; a quit is ignored.
        engine::Application::instance().setQuitHook([](int) {});
        m_app = std::make_unique<engine::headless::HeadlessApp>(engine::Size(640, 960));
    }

    std::unique_ptr<gameserver::GameServer> m_server;
    std::unique_ptr<engine::headless::HeadlessApp> m_app;
};

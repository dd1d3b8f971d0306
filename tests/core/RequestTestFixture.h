#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EncryptUtil.h"
#include "core/GameData.h"
#include "core/VtLibHandler.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Config.h"
#include "engine/HostBridge.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/RecordingHostBridge.h"
#include "engine/SettingsStore.h"
#include "engine/TaskRunner.h"
#include "server/GameServer.h"
#include "tests/engine/ScratchDirectory.h"

namespace requesttest {

// Made-up cipher values, shared by this client and the test server only.
inline constexpr const char* kCipherKey = "RequestTestKey16";
inline constexpr const char* kCipherIv = "0f1e2d3c4b5a6978";
inline constexpr const char* kContextPath = "tarvok2";
// What the host gives as its device text; the device parameter is built from it.
inline constexpr const char* kDeviceText = "desktop host 1.0";

// The store's requests against the local game server on 127.0.0.1 (an ephemeral port): the
// client and the server share the cipher, the host bridge records, the settings live in a fresh
// file and the audio engine records what it would play. Answers come through the main task
// queue, which the tests run while they wait.
class RequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        gameserver::GameServer::Options options;
        options.config.contextPath = kContextPath;
        options.config.cipherKey = kCipherKey;
        options.config.cipherIv = kCipherIv;
        options.fixtureDir = GAME_SOURCE_DIR "/server/data";
        options.randomSeed = 11;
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
        engine::HostBridge::setInstance(std::move(bridge));

        auto recording = std::make_unique<engine::RecordingAudioEngine>();
        audio = recording.get();
        engine::AudioEngine::setInstance(std::move(recording));
        engine::SettingsStore::instance().open(m_settings.file(engine::SettingsStore::kFileName));
        engine::Application::instance().setLanguage(engine::Language::English);

        resetStore();
        useHostDevice();
    }

    void TearDown() override {
        server->stop();
        // Answers still on their way end as failures and reach nothing that is gone.
        engine::TaskRunner::runUntil([] { return false; }, std::chrono::milliseconds(50));
        resetStore();
        engine::Clock::useSystemTime();
        engine::SettingsStore::instance().close();
        engine::AudioEngine::setInstance(nullptr);
        engine::HostBridge::setInstance(nullptr);
        EncryptUtil::clearKey();
        engine::Config::setCurrent(m_savedConfig);
    }

    // The store as at creation.
    static void resetStore() {
        GameData* store = GameData::getInstance();
        for (int32_t type = 0; type <= 22; ++type) {
            if (rapidjson::Document* document = store->documentFor(type)) document->SetNull();
        }
        store->m_requestType = kRequestTypeData;
        store->m_resultCallback = nullptr;
        store->m_dataCallback = nullptr;
        store->m_resultCode = -1;
        GameData::setParamDevice("");
    }

    // The device parameter as the game start scene builds it from the host's device text.
    static void useHostDevice() {
        GameData::setParamDevice(
            EncryptUtil::Encrypt(EncryptUtil::base64_encode(VtLibHandler::getDeviceParam())));
    }

    // Runs the answers that arrive until condition holds (real time, at most five seconds).
    static bool waitFor(const std::function<bool()>& condition) {
        return engine::TaskRunner::runUntil(condition, std::chrono::seconds(5));
    }

    // The requests the server has logged, once `count` have arrived.
    std::vector<gameserver::RequestLogEntry> requestsAfter(size_t count) {
        EXPECT_TRUE(server->waitForRequests(count, std::chrono::seconds(5)));
        return server->requestLog();
    }

    // Every stored document as JSON text, in request-type order.
    static std::vector<std::string> documentTexts() {
        std::vector<std::string> texts;
        for (int32_t type = 0; type <= 22; ++type) {
            if (rapidjson::Document* document = GameData::getInstance()->documentFor(type)) {
                texts.push_back(jsonText(*document));
            }
        }
        return texts;
    }

    static std::string jsonText(const rapidjson::Value& value) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        value.Accept(writer);
        return std::string(buffer.GetString(), buffer.GetSize());
    }

    std::unique_ptr<gameserver::GameServer> server;
    engine::RecordingHostBridge* host = nullptr;
    engine::RecordingAudioEngine* audio = nullptr;

private:
    engine::Config m_savedConfig;
    ScratchDirectory m_settings;
};

}  // namespace requesttest

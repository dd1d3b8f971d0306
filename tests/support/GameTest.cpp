/*
 * Puts the process-wide singletons into a known state around each test and lends a test
 * replacements for them. The use... and start... methods swap in a server, cipher, host, settings
 * file or asset root, and TearDown undoes each swap. The Config and asset root are saved just
 * before their first change and restored only if they were saved. Answers pass through the main
 * task queue, so stopServer drains it before TearDown destroys the application and resets the
 * store.
 */
#include "tests/support/GameTest.h"

#include <filesystem>
#include <fstream>

#include "core/EncryptUtil.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/HostBridge.h"
#include "engine/HttpClient.h"
#include "engine/ImageSource.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/RecordingHostBridge.h"
#include "engine/SettingsStore.h"
#include "engine/TaskQueue.h"
#include "engine/TaskRunner.h"

namespace testsupport {

namespace {

// Every request type that has a stored document lies in 0 ... kLastRequestType.
constexpr int kLastRequestType = kRequestTypeShopBuy;

void startInEnglish() {
    engine::Application& application = engine::Application::instance();
    application.setLanguage(engine::Language::English);
    application.clearOpenedUrls();
}

}  // namespace

void GameTest::SetUp() {
    resetStore();
    engine::ImageSource::instance().reset();
    engine::AudioEngine::setInstance(std::make_unique<engine::RecordingAudioEngine>());
    engine::SettingsStore::instance().close();
    startInEnglish();
    // Downloads (banner pictures) land in a folder of the test's own.
    m_savedWritablePath = engine::FileUtils::instance().writablePath();
    m_writableDirectory = std::make_unique<ScratchDirectory>();
    engine::FileUtils::instance().setWritablePath(m_writableDirectory->path().string());
}

void GameTest::TearDown() {
    // Comes first, while the application and the store's callbacks still exist, because the last
    // answers run in here and may call them.
    stopServer();
    app.reset();
    resetStore();
    engine::Clock::useSystemTime();
    // The settings are closed before the scratch directory that holds their file is let go;
    // likewise the writable path is put back before its directory goes.
    engine::SettingsStore::instance().close();
    m_settingsDirectory.reset();
    m_languageDirectory.reset();
    m_refusingPort.reset();
    engine::FileUtils::instance().setWritablePath(m_savedWritablePath);
    m_writableDirectory.reset();
    engine::AudioEngine::setInstance(nullptr);
    engine::HostBridge::setInstance(nullptr);
    // host does not own the bridge, which was handed to HostBridge, so it must not outlive the
    // line above.
    host = nullptr;
    EncryptUtil::clearKey();
    if (m_savedConfig) engine::Config::setCurrent(*m_savedConfig);
    m_savedConfig.reset();
    if (m_savedAssetRoot) engine::FileUtils::instance().setAssetRoot(*m_savedAssetRoot);
    m_savedAssetRoot.reset();
    VtLangHandler::unload();
    engine::ImageSource::instance().reset();
    startInEnglish();
}

::testing::AssertionResult GameTest::startServer(uint32_t randomSeed) {
    gameserver::GameServer::Options options;
    options.config.contextPath = kContextPath;
    options.config.cipherKey = kCipherKey;
    options.config.cipherIv = kCipherIv;
    options.fixtureDir = GAME_SOURCE_DIR "/server/data";
    options.randomSeed = randomSeed;
    server = std::make_unique<gameserver::GameServer>(std::move(options));
    // A failed start returns before the Config is touched.
    if (!server->start()) return ::testing::AssertionFailure() << server->error();

    keepConfig();
    // Changes a copy of the current Config, so a cipher set earlier by useClientCipher is kept and
    // the two calls may come in either order.
    engine::Config config = engine::Config::current();
    config.serverHost = server->hostAndPort();
    config.serverContextPath = kContextPath;
    engine::Config::setCurrent(config);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult GameTest::useClientCipher() {
    keepConfig();
    engine::Config config = engine::Config::current();
    config.cipherKey = kCipherKey;
    config.cipherIv = kCipherIv;
    engine::Config::setCurrent(config);
    if (!EncryptUtil::setKey(kCipherKey, kCipherIv)) {
        return ::testing::AssertionFailure() << "the test cipher was refused";
    }
    return ::testing::AssertionSuccess();
}

engine::RecordingHostBridge* GameTest::useRecordingHost() {
    auto bridge = std::make_unique<engine::RecordingHostBridge>();
    // Taken before the move below, which leaves bridge empty.
    host = bridge.get();
    host->setAnswer(engine::HostBridge::Method::GetDeviceParam, kDeviceText);
    engine::HostBridge::setInstance(std::move(bridge));
    return host;
}

void GameTest::useScratchSettings() {
    m_settingsDirectory = std::make_unique<ScratchDirectory>();
    engine::SettingsStore::instance().open(
        m_settingsDirectory->file(engine::SettingsStore::kFileName));
}

void GameTest::freshSettings() {
    // A failed ASSERT returns from this method, so the pointer is not used below when it is empty.
    ASSERT_TRUE(m_settingsDirectory) << "useScratchSettings() first";
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    settings.close();
    const std::string file = m_settingsDirectory->file(engine::SettingsStore::kFileName);
    // The store is closed before its file is deleted and opened again after. Removing a file that
    // does not exist is no error, so this also works before anything was stored.
    std::filesystem::remove(file);
    settings.open(file);
}

void GameTest::useFixtureAssets() {
    // Saved once per test: a second call, or one after useLanguageTable, would otherwise keep a
    // replacement as the root to go back to.
    if (!m_savedAssetRoot) m_savedAssetRoot = engine::FileUtils::instance().assetRoot();
    engine::FileUtils::instance().setAssetRoot(GAME_TEST_FIXTURES);
    VtLangHandler::unload();
}

void GameTest::useLanguageTable(const std::map<std::string, std::string>& texts) {
    const auto escaped = [](const std::string& text) {
        std::string out;
        // '&' and '<' are the characters that XML does not allow as they are in element text;
        // "A&B" is written as "A&amp;B".
        for (const char c : text) {
            if (c == '&') {
                out += "&amp;";
            } else if (c == '<') {
                out += "&lt;";
            } else {
                out += c;
            }
        }
        return out;
    };
    if (!m_savedAssetRoot) m_savedAssetRoot = engine::FileUtils::instance().assetRoot();
    m_languageDirectory = std::make_unique<ScratchDirectory>();
    std::filesystem::create_directories(m_languageDirectory->path() / "lang");
    std::ofstream file(m_languageDirectory->path() / "lang" / "0.plist");
    file << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)";
    for (const auto& [key, text] : texts) {
        file << "<key>" << escaped(key) << "</key><string>" << escaped(text) << "</string>";
    }
    file << "</dict></plist>";
    // Closing flushes the file, so it is complete before the asset root points at it.
    file.close();
    engine::FileUtils::instance().setAssetRoot(m_languageDirectory->path().string());
    // Texts loaded from the former root would otherwise stay in use.
    VtLangHandler::unload();
}

void GameTest::stopServer() {
    if (!server) return;
    server->stop();
    // The result is ignored: if the queue has not drained after five seconds, the caller goes on
    // all the same.
    settle(std::chrono::seconds(5));
}

void GameTest::serverGoesAway() {
    stopServer();
    // Kept until TearDown, so a second call uses the same port again.
    if (!m_refusingPort) m_refusingPort = std::make_unique<RefusingPort>();
    ASSERT_NE(m_refusingPort->port(), 0) << "no port to point the client at";
    keepConfig();
    engine::Config config = engine::Config::current();
    config.serverHost = m_refusingPort->hostAndPort();
    engine::Config::setCurrent(config);
}

void GameTest::resetStore() {
    GameData* store = GameData::getInstance();
    for (int type = 0; type <= kLastRequestType; ++type) {
        // Not every number in the range need have a document, hence the null test. SetNull empties
        // the document in place.
        if (rapidjson::Document* document = store->documentFor(type)) document->SetNull();
    }
    store->m_requestType = kRequestTypeData;
    store->m_resultCallback = nullptr;
    store->m_dataCallback = nullptr;
    store->m_resultCode = -1;
    store->setUserStoredListener(nullptr);
    store->m_pageHistory.clear();
    store->m_currentPage = 0;
    store->m_previousPage = -1;
    store->m_updateLink.clear();
    store->m_serverCheckLink.clear();
    GameData::setParamDevice("");
}

bool GameTest::waitFor(const std::function<bool()>& condition) {
    return engine::TaskRunner::runUntil(condition, std::chrono::seconds(5));
}

bool GameTest::settle(std::chrono::milliseconds limit) {
    return engine::TaskRunner::runUntil(
        [] {
            // Pending tasks run inside the condition, before it is judged, because a task may
            // start another request. Both tests are needed: with no request in flight, an answer
            // can still be waiting in the queue.
            engine::TaskQueue::main().runPending();
            return engine::HttpClient::instance().requestsInFlight() == 0 &&
                   engine::TaskQueue::main().empty();
        },
        limit);
}

engine::RecordingAudioEngine& GameTest::audio() {
    // The cast throws std::bad_cast if a test has installed another kind of audio engine; SetUp
    // installs the recording one.
    return dynamic_cast<engine::RecordingAudioEngine&>(engine::AudioEngine::instance());
}

size_t GameTest::shownCount(const std::string& text) const {
    size_t count = 0;
    // The search can also return nodes that are not shown, so each is asked for. Needs app to be
    // set.
    for (engine::Node* node : app->findByText(text)) count += app->isShown(node) ? 1 : 0;
    return count;
}

void GameTest::keepConfig() {
    // The first call wins: when serverGoesAway follows startServer, the Config from before
    // startServer is still the one TearDown restores.
    if (!m_savedConfig) m_savedConfig = engine::Config::current();
}

}  // namespace testsupport

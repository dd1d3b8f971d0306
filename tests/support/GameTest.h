#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Config.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/RecordingHostBridge.h"
#include "engine/headless/HeadlessApp.h"
#include "server/GameServer.h"
#include "tests/support/RefusingPort.h"
#include "tests/support/ScratchDirectory.h"

namespace testsupport {

inline constexpr const char* kContextPath = "tarvok2";
// Made-up cipher values, shared by the client and the test server only.
inline constexpr const char* kCipherKey = "TestCipherKey-16";
inline constexpr const char* kCipherIv = "TestCipherIv--16";
// What a recording host gives as its device text; the device parameter is built from it.
inline constexpr const char* kDeviceText = "desktop host 1.0";

// The base of the game's test fixtures. SetUp starts every test from the same process-wide
// state: the store as at creation, no pictures listed, a fresh recording audio engine, no stored
// settings, English, no opened links. A fixture then takes the pieces it needs, each of them put
// back by TearDown: the local game server on 127.0.0.1 (an ephemeral port) with the engine's
// Config pointed at it, the client's cipher, a recording host bridge, stored settings in a
// scratch directory, the fixtures' folder as asset root. A fixture that overrides SetUp calls
// GameTest::SetUp before taking its pieces; one that overrides TearDown calls GameTest::TearDown
// last.
//
// Answers arrive through the main task queue, which the tests run while they wait (waitFor,
// settle); the scenes' clock moves only when a test steps it.
class GameTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // The seed of every test server's draws unless a test asks for another, so that a test plays
    // the same draws at every run.
    static constexpr uint32_t kDefaultServerSeed = 7;
    // The server with the fixture world and the test cipher; randomSeed seeds its draws.
    ::testing::AssertionResult startServer(uint32_t randomSeed = kDefaultServerSeed);
    // The client enciphers with the test cipher too: Config's key and EncryptUtil's.
    ::testing::AssertionResult useClientCipher();
    // A fresh recording host bridge (also in `host`) that gives kDeviceText as its device text.
    engine::RecordingHostBridge* useRecordingHost();
    // Stored settings in a file of a scratch directory, empty at first.
    void useScratchSettings();
    // The scratch settings as on a fresh installation.
    void freshSettings();
    // No language file under the fixtures' folder: every text is its key.
    void useFixtureAssets();
    // A language file of these texts by key, in a scratch asset folder; every other text is its
    // key.
    void useLanguageTable(const std::map<std::string, std::string>& texts);
    // Stops the server and runs the answers still on their way, which then reach nothing that
    // is gone. Safe to call twice, and without a server.
    void stopServer();
    // The server goes away: stopped, and the client pointed at a port that refuses every
    // connection and that no other process can take while the test runs.
    void serverGoesAway();

    // The store as at creation.
    static void resetStore();
    // Runs the answers that arrive until condition holds (real time, at most five seconds).
    static bool waitFor(const std::function<bool()>& condition);
    // Runs the answers that arrive, and the requests they start, until nothing is in flight and
    // nothing waits in the queue.
    static bool settle(std::chrono::milliseconds limit = std::chrono::seconds(10));
    static engine::RecordingAudioEngine& audio();

    // The writable folder of the test (FileUtils' writable path while it runs), empty at first.
    const ScratchDirectory& writableDirectory() const { return *m_writableDirectory; }

    // How many shown texts of the running application read exactly text.
    size_t shownCount(const std::string& text) const;

    std::unique_ptr<gameserver::GameServer> server;
    // The headless application a fixture makes; gone before the state is put back.
    std::unique_ptr<engine::headless::HeadlessApp> app;
    engine::RecordingHostBridge* host = nullptr;

private:
    void keepConfig();

    std::optional<engine::Config> m_savedConfig;
    std::optional<std::string> m_savedAssetRoot;
    std::unique_ptr<ScratchDirectory> m_settingsDirectory;
    std::unique_ptr<ScratchDirectory> m_writableDirectory;
    std::string m_savedWritablePath;
    std::unique_ptr<ScratchDirectory> m_languageDirectory;
    std::unique_ptr<RefusingPort> m_refusingPort;
};

}  // namespace testsupport

#pragma once

#include "server/GameServer.h"
#include "server/world/JsonTools.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace gameserver::test {

// A made-up key and IV for tests; neither is used anywhere else.
inline constexpr const char* kTestKey = "TestKey-h4-0001!";
inline constexpr const char* kTestIv = "TestIv--h4-0001!";
inline constexpr const char* kTail = "device_os=a&device_lang=0&app_version=1.5";
inline constexpr const char* kDeviceText = "desktop host 1.0";

// One answer as a client sees it; `sent` is false when no HTTP answer arrived at all.
struct Reply {
    bool sent = false;
    int status = 0;
    std::string body;
    rapidjson::Document json;

    int64_t code() const { return JsonTools::integer(json, "result_code", -999); }
    const rapidjson::Value& member(const char* name) const {
        static const rapidjson::Value null;
        const auto* value = JsonTools::member(json, name);
        return value ? *value : null;
    }
    int64_t info(const char* name) const {
        return JsonTools::integer(member("g_user_info"), name, -999);
    }
};

// A game server on an ephemeral loopback port with a fresh data folder, and a client for it.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        m_dataDir =
            std::filesystem::temp_directory_path() /
            ("game-server-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(m_dataDir);
        startServer();
    }

    void TearDown() override {
        m_server.reset();
        std::filesystem::remove_all(m_dataDir);
    }

public:
    // The options of the test servers: the test cipher, the repository's fixtures, seed 7.
    static GameServer::Options options(const std::filesystem::path& dataDir,
                                       std::function<void(std::string_view)> logLine = {}) {
        GameServer::Options options;
        options.config.cipherKey = kTestKey;
        options.config.cipherIv = kTestIv;
        options.fixtureDir = std::filesystem::path(GAME_SOURCE_DIR) / "server" / "data";
        options.dataDir = dataDir;
        options.logLine = std::move(logLine);
        options.randomSeed = 7;
        return options;
    }

protected:
    void startServer() {
        auto serverOptions = options(m_dataDir, [this](std::string_view line) {
            {
                std::lock_guard lock(m_outputMutex);
                m_output.emplace_back(line);
            }
            m_outputAdded.notify_all();
        });
        if (m_adjust) m_adjust(serverOptions);
        m_server = std::make_unique<GameServer>(std::move(serverOptions));
        ASSERT_TRUE(m_server->start()) << m_server->error();
    }

    void restartServer() {
        m_server.reset();
        startServer();
    }

    // Restarts on the same data folder with options changed by `adjust` (and by it again at
    // every later restart): restartServerWith([](auto& o) { o.firstPlayer = "veteran"; }).
    void restartServerWith(std::function<void(GameServer::Options&)> adjust) {
        m_adjust = std::move(adjust);
        restartServer();
    }

    GameServer& server() { return *m_server; }

    std::vector<std::string> output() {
        std::lock_guard lock(m_outputMutex);
        return m_output;
    }
    // The output once it holds at least `count` lines (or after ten seconds): a request's line
    // is written after its answer has gone out, so the client may see the answer first.
    std::vector<std::string> outputOf(size_t count) {
        std::unique_lock lock(m_outputMutex);
        m_outputAdded.wait_for(lock, std::chrono::seconds(10),
                               [&] { return m_output.size() >= count; });
        return m_output;
    }

    Reply post(const std::string& path, const std::string& body) {
        httplib::Client client("127.0.0.1", m_server->port());
        client.set_read_timeout(10, 0);
        return toReply(client.Post(path.c_str(), body, "application/x-www-form-urlencoded"));
    }

    Reply get(const std::string& target) {
        httplib::Client client("127.0.0.1", m_server->port());
        client.set_read_timeout(10, 0);
        return toReply(client.Get(target.c_str()));
    }

    std::string deviceParameter(const std::string& device = kDeviceText) const {
        return m_server->cipher().encipherWithBase64(device);
    }

    // POST /tarvok2/<route> with the device parameter, `fields` and the common tail, as the
    // client sends every game action.
    Reply act(const std::string& route, const std::string& fields = "",
              const std::string& device = kDeviceText) {
        std::string body = "device=" + deviceParameter(device);
        if (!fields.empty()) body += "&" + fields;
        return post("/tarvok2/" + route, body + "&" + kTail);
    }

    // A player made through the start-up road: login, nickname, login again.
    Reply makePlayer(const std::string& device = kDeviceText, const std::string& name = "Vell") {
        act("home/login", "", device);
        return act("user/setUserName", "username=" + name + "&chr_type=3", device);
    }

private:
    static Reply toReply(const httplib::Result& result) {
        Reply reply;
        if (!result) return reply;
        reply.sent = true;
        reply.status = result->status;
        reply.body = result->body;
        reply.json.Parse(reply.body.c_str());
        if (reply.json.HasParseError()) reply.json.SetNull();
        return reply;
    }

    std::filesystem::path m_dataDir;
    std::function<void(GameServer::Options&)> m_adjust;
    std::unique_ptr<GameServer> m_server;
    std::mutex m_outputMutex;
    std::condition_variable m_outputAdded;
    std::vector<std::string> m_output;

protected:
    const std::filesystem::path& dataDir() const { return m_dataDir; }
};

}  // namespace gameserver::test

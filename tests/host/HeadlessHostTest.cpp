#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/HttpClient.h"
#include "engine/Scene.h"
#include "server/GameServer.h"

namespace {

using namespace std::chrono_literals;

// The host's clock against a real server on loopback that takes its time to answer.
class HeadlessHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        gameserver::GameServer::Options options;
        options.config.cipherKey = "TestKey-h10-001!";
        options.config.cipherIv = "TestIv--h10-001!";
        options.fixtureDir = std::filesystem::path(GAME_SOURCE_DIR) / "server" / "data";
        options.randomSeed = 7;
        server = std::make_unique<gameserver::GameServer>(std::move(options));
        ASSERT_TRUE(server->start()) << server->error();
        host.app().runScene(engine::Scene::create());
    }

    void send(double* answeredAt) {
        engine::HttpRequest request;
        request.method = engine::HttpRequest::Method::Post;
        request.url = "http://" + server->hostAndPort() + "/tarvok2/server_check.php";
        request.body = "device_os=a&device_lang=0&app_version=1.5";
        request.onResponse = [this, answeredAt](const engine::HttpResponse& response) {
            EXPECT_TRUE(response.succeeded) << response.error;
            *answeredAt = host.elapsed();
        };
        engine::HttpClient::instance().send(std::move(request));
    }

    HeadlessHost host{engine::Size(640, 960)};
    std::unique_ptr<gameserver::GameServer> server;
};

TEST_F(HeadlessHostTest, TheClockStandsStillWhileARequestIsInFlight) {
    server->setOverride("server_check.php", gameserver::RouteOverride::delayed(300ms));
    double answeredAt = -1.0;
    send(&answeredAt);
    std::string error;
    ASSERT_TRUE(host.advance(2.0, error)) << error;
    // The answer is run at the start of the first frame: no virtual time went by while the
    // server took 300 ms of real time.
    EXPECT_DOUBLE_EQ(answeredAt, 0.0);
    EXPECT_EQ(engine::HttpClient::instance().requestsInFlight(), 0u);
    EXPECT_NEAR(host.elapsed(), 2.0, 1e-9);
}

TEST_F(HeadlessHostTest, WithoutRequestsTheClockRunsInWholeFramesThatAddUp) {
    std::string error;
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(host.advance(0.01, error)) << error;
    EXPECT_EQ(host.app().director().getFrameCount(), 18u);
    ASSERT_TRUE(host.advance(0.0, error));
    EXPECT_EQ(host.app().director().getFrameCount(), 18u);
}

TEST_F(HeadlessHostTest, AQuitStopsTheClock) {
    host.app().runningScene()->scheduleOnce([this](float) { host.quit(0); }, 0.5f, "quit");
    std::string error;
    ASSERT_TRUE(host.advance(10.0, error)) << error;
    EXPECT_TRUE(host.hasQuit());
    EXPECT_LT(host.elapsed(), 0.6);
}

}  // namespace

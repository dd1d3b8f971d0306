/*
 * Drives HeadlessHost's virtual clock against a game server running in the same process. A test
 * calls advance with virtual seconds; the host runs frames of the scene, waits in real time for
 * open requests and, once followServerClock is set, moves the server's clock along. Answers come
 * back through HttpClient callbacks run during advance, so whatever they write to must live until
 * then. A test that needs a server with other options calls startServer again before it takes a
 * URL.
 */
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
    // The tests schedule their callbacks on the running scene, so one must be there before a test
    // body starts.
    void SetUp() override {
        startServer(false);
        host.app().runScene(engine::Scene::create());
    }

    // The server of the test, in place of the one before; with hostClock, as --host-clock.

    void startServer(bool hostClock) {
        // The old server is destroyed before its successor is built, so the two never run side by
        // side. Addresses read from the old one should not be used afterwards.
        server.reset();
        gameserver::GameServer::Options options;
        options.hostClock = hostClock;
        options.config.cipherKey = "TestKey-h10-001!";
        options.config.cipherIv = "TestIv--h10-001!";
        options.fixtureDir = std::filesystem::path(GAME_SOURCE_DIR) / "server" / "data";
        options.randomSeed = 7;
        server = std::make_unique<gameserver::GameServer>(std::move(options));
        ASSERT_TRUE(server->start()) << server->error();
    }

    // Stores the virtual time of the answer, not the real time it took. The callback keeps the raw
    // pointer and this, so both must outlive the request.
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

    // Built from the server that is running now, so call it after startServer and not before.
    std::string clockUrl() const {
        return "http://" + server->hostAndPort() + "/tarvok2/" +
               std::string(gameserver::GameServer::kClockRoute);
    }

    HeadlessHost host{engine::Size(640, 960)};
    std::unique_ptr<gameserver::GameServer> server;
};

TEST_F(HeadlessHostTest, AFollowedServerClockMovesByTheWholeSecondsBeforeEachRequest) {
    startServer(true);
    const int64_t start = server->clock().now();
    host.followServerClock(clockUrl());
    std::string error;
    ASSERT_TRUE(host.advance(2.5, error)) << error;
    EXPECT_EQ(server->clock().now(), start + 2) << "the half second under way is not sent";
    // A request the game sends in the middle of a wait finds the server at the game's time.
    double answeredAt = -1.0;
    int64_t serverAtSend = 0;
    // Counted from 2.5 s, the callback falls at about 3.5 s of game time. The server should then
    // stand at start + 3, and the bounds allow one second more for frame rounding.
    host.app().runningScene()->scheduleOnce(
        [&](float) {
            send(&answeredAt);
            serverAtSend = server->clock().now();
        },
        1.0f, "send");
    ASSERT_TRUE(host.advance(600, error)) << error;
    EXPECT_GE(serverAtSend, start + 3);
    EXPECT_LE(serverAtSend, start + 4);
    // The two advances add up to 602.5 s, of which 602 are whole. The half second left from the
    // first call is carried over, not dropped or rounded up.
    EXPECT_EQ(server->clock().now(), start + 602);
    EXPECT_EQ(server->requestCount(), 1u) << "only the game's own request is logged";
}

// SetUp started this server without hostClock, so it answers the move with status 403. Advancing 2
// s crosses a whole second, which forces the host to ask.
TEST_F(HeadlessHostTest, AServerThatDoesNotFollowStopsTheAdvanceSayingWhy) {
    host.followServerClock(clockUrl());
    std::string error;
    EXPECT_FALSE(host.advance(2.0, error));
    EXPECT_NE(error.find("refused to move its clock (status 403"), std::string::npos) << error;
    EXPECT_NE(error.find("--host-clock"), std::string::npos) << error;
}

TEST_F(HeadlessHostTest, TheClockStandsStillWhileARequestIsInFlight) {
    server->setOverride("server_check.php", gameserver::RouteOverride::delayed(300ms));
    double answeredAt = -1.0;
    // Sent before any frame has run, while the host's elapsed time is still 0.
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
    // Each step of 0.01 s is shorter than a frame, so the host must carry the remainder from call
    // to call. Thirty steps make 0.3 s, and 18 frames in that time are 60 a second. Dropping
    // remainders would give no frames, and rounding each call up would give 30.
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(host.advance(0.01, error)) << error;
    EXPECT_EQ(host.app().director().getFrameCount(), 18u);
    // Advancing by zero succeeds and runs no extra frame.
    ASSERT_TRUE(host.advance(0.0, error));
    EXPECT_EQ(host.app().director().getFrameCount(), 18u);
}

TEST_F(HeadlessHostTest, AQuitStopsTheClock) {
    host.app().runningScene()->scheduleOnce([this](float) { host.quit(0); }, 0.5f, "quit");
    std::string error;
    // Quitting is not an error: advance returns true although it stops near 0.5 s of the 10 asked
    // for. The margin up to 0.6 leaves room for the frames around the quit.
    ASSERT_TRUE(host.advance(10.0, error)) << error;
    EXPECT_TRUE(host.hasQuit());
    EXPECT_LT(host.elapsed(), 0.6);
}

}  // namespace

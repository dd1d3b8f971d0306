/*
 * Replaces the normal answers of single routes and checks what a client then sees: canned text,
 * refusals, error pages, broken connections, and late or held answers. An override is set by route
 * name and stays until it is cleared. Tests of waiting answers run the client call in a std::async
 * task, use waitForRequests to learn that the request has reached the server, and only then look
 * at the future. The fixture's client stops reading after ten seconds, so a held request must be
 * let go before that.
 */
#include "tests/server/ServerTestFixture.h"

#include <chrono>
#include <future>

namespace gameserver::test {
namespace {

using namespace std::chrono_literals;
using RouteOverrideTest = ServerTest;

TEST_F(RouteOverrideTest, CannedTextIsSentAsItIsAndChangesNothing) {
    makePlayer();
    server().setOverride("user/setting", RouteOverride::cannedText("not json"));
    // Under the normal rules this would switch is_battle_push to 0; the 1 read back below shows
    // that the setting was left alone.
    const Reply reply = act("user/setting", "type=4&value=0");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "not json");
    // A request answered by an override is still logged.
    EXPECT_EQ(server().requestLog().back().route, "user/setting");

    server().clearOverride("user/setting");
    EXPECT_EQ(act("user/main").info("is_battle_push"), 1) << "the rules did not run";
}

TEST_F(RouteOverrideTest, ARefusedRouteAnswersACodeAndAMessageAndChangesNothing) {
    makePlayer();
    // Refused routes are a start-up option, so the server is rebuilt; the player comes back from
    // the same data folder.
    restartServerWith(
        [](GameServer::Options& options) { options.refusedRoutes = {"user/setting"}; });
    const Reply refused = act("user/setting", "type=4&value=0");
    EXPECT_EQ(refused.code(), kResultRefused);
    EXPECT_FALSE(JsonTools::text(refused.json, "result_msg").empty());
    EXPECT_EQ(act("user/main").info("is_battle_push"), 1) << "the rules did not run";
    EXPECT_EQ(act("user/main").code(), kResultOk) << "only the named route is refused";
}

TEST_F(RouteOverrideTest, ServerErrorAnswers500WithAnHtmlPage) {
    server().setOverride("server_check.php", RouteOverride::serverError());
    const Reply reply = post("/tarvok2/server_check.php", kTail);
    EXPECT_EQ(reply.status, 500);
    EXPECT_NE(reply.body.find("<html>"), std::string::npos);
    // The fixture turns a body that does not parse as JSON into null.
    EXPECT_TRUE(reply.json.IsNull());
}

TEST_F(RouteOverrideTest, DroppedConnectionEndsWithoutAnyAnswer) {
    server().setOverride("home/login", RouteOverride::dropConnection());
    const Reply reply = act("home/login");
    EXPECT_FALSE(reply.sent);
    // The request was received and logged although the client got nothing back.
    EXPECT_EQ(server().requestCount(), 1u);
    // The server itself goes on.
    server().clearOverrides();
    EXPECT_EQ(act("home/login").code(), kResultOk);
}

TEST_F(RouteOverrideTest, ATrickledTextComesWholeAndACutOffOneNever) {
    const std::string text = R"({"result_code":0})";
    server().setOverride("home/login", RouteOverride::trickled(text, 20ms));
    const auto started = std::chrono::steady_clock::now();
    const Reply trickled = act("home/login");
    // The pause applies to each character: the text has 17, so at 20 ms each the answer takes at
    // least 340 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 20ms * text.size());
    EXPECT_EQ(trickled.body, text);

    server().setOverride("home/login", RouteOverride::cutOff(text, 5));
    // The client treats a body that ends too early as no answer at all, so sent stays false.
    EXPECT_FALSE(act("home/login").sent);
    server().clearOverrides();
    EXPECT_EQ(act("home/login").code(), kResultOk);
}

TEST_F(RouteOverrideTest, DelayHoldsTheAnswerThenAnswersAsConfigured) {
    // The second argument says what to answer once the delay is over; without it, as further down,
    // the normal rules answer.
    server().setOverride("server_check.php",
                         RouteOverride::delayed(150ms, RouteOverride::cannedText("{\"x\":1}")));
    const auto started = std::chrono::steady_clock::now();
    const Reply reply = post("/tarvok2/server_check.php", kTail);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 150ms);
    EXPECT_EQ(reply.body, "{\"x\":1}");

    server().setOverride("home/login", RouteOverride::delayed(100ms));
    EXPECT_EQ(act("home/login").code(), kResultOk) << "a plain delay answers by the rules";
}

TEST_F(RouteOverrideTest, ALaterRequestIsAnsweredBeforeADelayedOne) {
    // Setting this before makePlayer does no harm, because that posts only to home/login and
    // user/setUserName.
    server().setOverride("user/main", RouteOverride::delayed(10min));
    makePlayer();
    auto delayed = std::async(std::launch::async, [this] { return act("user/main"); });
    // makePlayer accounts for two requests, so the third is the delayed one. Without this wait,
    // shop/main could be sent first and the test would prove nothing.
    ASSERT_TRUE(server().waitForRequests(3, 10s));
    EXPECT_EQ(act("shop/main").code(), kResultOk);
    // Waiting zero seconds just polls: a timeout means that the call is still running.
    EXPECT_EQ(delayed.wait_for(0s), std::future_status::timeout);
    server().clearOverrides();  // lets the held request go
    EXPECT_EQ(delayed.get().code(), kResultOk);
}

TEST_F(RouteOverrideTest, AHeldAnswerWaitsForItsRelease) {
    const std::string canned = "{\"x\":1}";
    // Unlike a delay, this has no time limit of its own and waits for release. The inner override
    // supplies the answer.
    server().setOverride("user/main", RouteOverride::held(RouteOverride::cannedText(canned)));
    auto first = std::async(std::launch::async, [this] { return act("user/main"); });
    ASSERT_TRUE(server().waitForRequests(1, 10s));
    EXPECT_EQ(act("home/login").code(), kResultOk) << "other routes are answered meanwhile";
    EXPECT_EQ(first.wait_for(0s), std::future_status::timeout);
    server().release("user/main");
    EXPECT_EQ(first.get().body, canned);

    // A release given before the request arrives lets it through; the next one is held again.
    server().release("user/main");
    EXPECT_EQ(act("user/main").body, canned);
    auto second = std::async(std::launch::async, [this] { return act("user/main"); });
    // The held call was request 1, the login 2 and the call let through in advance 3, so the
    // fourth is this one.
    ASSERT_TRUE(server().waitForRequests(4, 10s));
    EXPECT_EQ(second.wait_for(0s), std::future_status::timeout);
    server().release("user/main");
    EXPECT_EQ(second.get().body, canned);
}

TEST_F(RouteOverrideTest, StopLetsHeldRequestsGo) {
    server().setOverride("server_check.php", RouteOverride::delayed(10min));
    auto held =
        std::async(std::launch::async, [this] { return post("/tarvok2/server_check.php", kTail); });
    ASSERT_TRUE(server().waitForRequests(1, 10s));
    // Stopping has to cut the ten-minute delay short; otherwise the request would stay open.
    server().stop();
    EXPECT_FALSE(server().isRunning());
    // What the client receives is left open. The call only has to end, since it uses this fixture.
    held.wait();
}

}  // namespace
}  // namespace gameserver::test

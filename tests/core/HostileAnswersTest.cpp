#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "core/GameData.h"
#include "engine/TaskRunner.h"
#include "tests/core/StoreTestFixture.h"

namespace {

using gameserver::RouteOverride;
using HostileAnswersTest = storetest::StoreTest;
using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// One yes/no request on its way through the real transport, with its outcome once it is in.
struct Request {
    std::optional<bool> outcome;
    SteadyClock::time_point sent = SteadyClock::now();
    SteadyClock::duration took{};

    void send(RequestType type, const std::string& action) {
        GameData::getInstance()->sendResultRequest(type, action, "device=D", [this](bool ok) {
            outcome = ok;
            took = SteadyClock::now() - sent;
        });
    }
    bool wait(std::chrono::seconds limit) {
        return engine::TaskRunner::runUntil([this] { return outcome.has_value(); }, limit);
    }
};

std::string padded(size_t bytes) {
    return R"({"result_code":0,"pad":")" + std::string(bytes, 'p') + "\"}";
}

// Answers a server may send, good or broken, each through HTTP from the loopback server into the
// store: every one ends in the Network Error alert or in the stored document, and the game goes
// on. The two slow ones run beside the others, on the engine's real clock.
TEST_F(HostileAnswersTest, NoneCrashesStallsOrBloatsTheStore) {
    GameData* store = GameData::getInstance();
    // One byte a second for 40 s: slow but never silent for the 30 s read time-out.
    const std::string slowAnswer = R"({"result_code":0,"slow":"one a second!"})";
    ASSERT_EQ(slowAnswer.size(), 40u);
    server->setOverride("user/main", RouteOverride::trickled(slowAnswer, 1s));
    // 35 s without a byte, then a good answer that comes too late.
    server->setOverride("unit/main", RouteOverride::delayed(
                                         35s, RouteOverride::cannedText(R"({"result_code":0})")));
    Request trickled;
    trickled.send(kRequestTypeUser, "user/main");
    Request stalled;
    stalled.send(kRequestTypeUnit, "unit/main");

    const std::string goodAnswer = R"({"result_code":0,"result_msg":"","g_user_info":{"coin":5}})";
    const struct {
        const char* name;
        RouteOverride answer;
        bool stored;
    } cases[] = {
        {"200,000 nested arrays",
         RouteOverride::cannedText(std::string(200000, '[') + std::string(200000, ']')), false},
        {"20 MB", RouteOverride::cannedText(padded(20 << 20)), false},
        {"a reset mid-body", RouteOverride::cutOff(goodAnswer, 20), false},
        {"no answer at all", RouteOverride::dropConnection(), false},
        {"500 with an HTML page", RouteOverride::serverError(), false},
        {"empty", RouteOverride::cannedText(""), false},
        {"truncated", RouteOverride::cannedText(goodAnswer.substr(0, 30)), false},
        {"a list root", RouteOverride::cannedText("[1,2]"), false},
        {"a text root", RouteOverride::cannedText(R"("ok")"), false},
        {"a number root", RouteOverride::cannedText("1e300"), false},
        {"members of the wrong kinds",
         RouteOverride::cannedText(
             R"({"result_code":[0],"result_msg":5,"g_user_info":[1,2],"banner":"x"})"),
         true},
        {"huge numbers",
         RouteOverride::cannedText(R"({"result_code":1e300,"g_user_info":{"coin":)"
                                   R"(9223372036854775808,"cash":-1e300}})"),
         true},
        {"invalid UTF-8",
         RouteOverride::cannedText(
             "{\"result_code\":0,\"g_user_info\":{\"user_name\":\"\xFF\xFE\xC3\"}}"),
         true},
        {"5 MB", RouteOverride::cannedText(padded(5 << 20)), true},
        {"members reordered",
         RouteOverride::cannedText(R"({"g_user_info":{"coin":3},"result_msg":"","result_code":0})"),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closeAllDialogs();
        store->m_buildingDoc.SetNull();
        server->setOverride("building/main", c.answer);
        Request request;
        request.send(kRequestTypeBuilding, "building/main");
        ASSERT_TRUE(request.wait(20s));

        EXPECT_EQ(*request.outcome, c.stored);
        EXPECT_EQ(shownCount("Network Error"), c.stored ? 0u : 1u);
        EXPECT_EQ(store->m_buildingDoc.IsObject(), c.stored);
    }
    EXPECT_FALSE(trickled.outcome.has_value()) << "the slow answers were still on their way";

    closeAllDialogs();
    ASSERT_TRUE(stalled.wait(60s));
    EXPECT_FALSE(*stalled.outcome);
    EXPECT_GE(stalled.took, 30s);
    EXPECT_LT(stalled.took, 35s) << "it ended by the read time-out, not by the late answer";
    EXPECT_EQ(shownCount("Network Error"), 1u);

    ASSERT_TRUE(trickled.wait(60s));
    EXPECT_TRUE(*trickled.outcome);
    EXPECT_GE(trickled.took, 40s);
    EXPECT_EQ(GameData::getString_json(store->m_userDoc, "slow"), "one a second!");
}

}  // namespace

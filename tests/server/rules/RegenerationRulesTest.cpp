// Health, energy, stamina and the hourly income on the server's clock, as the top bar counts
// them; and the host's hand on that clock.

#include "server/http/RouteTable.h"
#include "server/rules/GameRules.h"
#include "tests/server/ServerTestFixture.h"

#include <chrono>
#include <thread>
#include <vector>

namespace gameserver::test {
namespace {

using RegenerationRulesTest = ServerTest;

constexpr int64_t kStart = 1'700'000'000;

// The starting template: health 100 (a point every 180 s), energy 50 (10 every 300 s), stamina
// 10 (a point every 240 s), all full.
TEST_F(RegenerationRulesTest, EachFigureStepsByItsIntervalUpToItsMaximum) {
    struct Case {
        const char* figure;
        const char* start;
        int64_t seconds;
        int64_t value;
        int64_t clock;  // seconds to the next step; 0 once full
    };
    const std::vector<Case> cases = {
        {"health", R"({"health":97})", 179, 97, 1},
        {"health", R"({"health":97})", 180, 98, 180},
        {"health", R"({"health":97})", 539, 99, 1},
        {"health", R"({"health":97})", 540, 100, 0},
        {"health", R"({"health":97})", 5000, 100, 0},
        {"energy", R"({"energy":35})", 299, 35, 1},
        {"energy", R"({"energy":35})", 300, 45, 300},
        // The step is 10 whatever is missing: 45 of 50 becomes 55, and there it stays.
        {"energy", R"({"energy":35})", 600, 55, 0},
        {"energy", R"({"energy":35})", 5000, 55, 0},
        {"stamina", R"({"stamina":8})", 240, 9, 240},
        {"stamina", R"({"stamina":8})", 480, 10, 0},
        // Above the maximum nothing runs.
        {"energy", R"({"energy":70})", 900, 70, 0},
        // A clock the record holds goes on from its seconds.
        {"stamina", R"({"stamina":8,"stamina_time":20})", 20, 9, 240},
    };
    int player = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " after " << c.seconds << " s");
        const std::string device = "regenerating " + std::to_string(player++);
        server().clock().set(kStart);
        makePlayer(device);
        ASSERT_TRUE(server().mergeUserInfo(device, c.start));
        server().clock().set(kStart + c.seconds);
        const Reply reply = act("user/main", "", device);
        EXPECT_EQ(reply.info(c.figure), c.value);
        EXPECT_EQ(reply.info((std::string(c.figure) + "_time").c_str()), c.clock);
    }
}

TEST_F(RegenerationRulesTest, ASpendFromFullStartsTheClockAndAnotherSpendLetsItRun) {
    server().clock().set(kStart);
    makePlayer();
    // Mission 1 takes 5 energy of the full 50.
    Reply run = act("mission/mission_do_proc", "mission_id=1");
    ASSERT_EQ(run.code(), kResultOk) << run.body;
    EXPECT_EQ(run.info("energy"), 45);
    EXPECT_EQ(run.info("energy_time"), 300);
    server().clock().advance(100);
    run = act("mission/mission_do_proc", "mission_id=1");
    EXPECT_EQ(run.info("energy"), 40);
    EXPECT_EQ(run.info("energy_time"), 200) << "the clock of the first spend goes on";
    // The first clock's step brings 40 up to the maximum, where the clock stands still.
    server().clock().set(kStart + 300);
    const Reply full = act("user/main");
    EXPECT_EQ(full.info("energy"), 50);
    EXPECT_EQ(full.info("energy_time"), 0);
    server().clock().set(kStart + 900);
    EXPECT_EQ(act("user/main").info("energy"), 50);
}

TEST_F(RegenerationRulesTest, TheNetIncomeIsPaidEveryHourFromTheStoredMoment) {
    server().clock().set(kStart);
    const Reply made = makePlayer();
    const int64_t coin = made.info("coin");
    const int64_t net = made.info("net_income");
    ASSERT_NE(net, 0);
    EXPECT_EQ(made.info("coin_time"), 3600);

    server().clock().set(kStart + 3599);
    Reply main = act("user/main");
    EXPECT_EQ(main.info("coin"), coin);
    EXPECT_EQ(main.info("coin_time"), 1);
    server().clock().set(kStart + 3600);
    main = act("user/main");
    EXPECT_EQ(main.info("coin"), coin + net);
    EXPECT_EQ(main.info("coin_time"), 3600);

    // Nothing needs to run meanwhile: five hours later, on a restarted server, five payouts
    // in all, and no cap on the coin.
    restartServer();
    server().clock().set(kStart + 5 * 3600 + 10);
    main = act("user/main");
    EXPECT_EQ(main.info("coin"), coin + 5 * net);
    EXPECT_EQ(main.info("coin_time"), 3590);
}

TEST_F(RegenerationRulesTest, TheClockRouteIsRefusedWithoutHostClockAndIsNoGameRoute) {
    EXPECT_EQ(RouteTable::find(GameServer::kClockRoute), nullptr);
    EXPECT_FALSE(GameRules::hasRule(GameServer::kClockRoute));
    server().clock().set(kStart);
    const Reply refused = post("/tarvok2/control/clock", "seconds=600");
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.code(), kResultRefused);
    EXPECT_EQ(server().clock().now(), kStart);
    EXPECT_TRUE(server().requestLog().empty());

    restartServerWith([](GameServer::Options& options) { options.hostClock = true; });
    // From the start it stands still: real time does not move it.
    const int64_t started = server().clock().now();
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(server().clock().now(), started);
    for (const char* wrong : {"seconds=-5", "seconds=ten", "", "seconds=1&seconds=2"}) {
        SCOPED_TRACE(wrong);
        const Reply reply = post("/tarvok2/control/clock", wrong);
        EXPECT_EQ(reply.status, 400);
        EXPECT_EQ(reply.code(), kResultInvalidParameter);
    }
    const Reply moved = post("/tarvok2/control/clock", "seconds=600");
    EXPECT_EQ(moved.status, 200);
    EXPECT_EQ(moved.code(), kResultOk);
    EXPECT_EQ(JsonTools::integer(moved.json, "now"), started + 600);
    EXPECT_EQ(server().clock().now(), started + 600);
    // Neither the request log nor the output lines show the host's moves.
    EXPECT_TRUE(server().requestLog().empty());
    for (const auto& line : output()) EXPECT_EQ(line.find("control/clock"), std::string::npos);
}

}  // namespace
}  // namespace gameserver::test

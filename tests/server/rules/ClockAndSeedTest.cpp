#include "tests/server/ServerTestFixture.h"

#include <vector>

namespace gameserver::test {
namespace {

using ClockAndSeedTest = ServerTest;

constexpr int64_t kDay = 24 * 60 * 60;
constexpr int64_t kStart = 1'700'000'000;

TEST_F(ClockAndSeedTest, AClockStepMovesACountdown) {
    server().clock().set(kStart);
    makePlayer();
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"cash":1000})"));
    EXPECT_EQ(act("shop/buy_item", "item_id=7").info("radar_time"), kDay);
    server().clock().advance(3600);
    EXPECT_EQ(act("user/main").info("radar_time"), kDay - 3600);
    // A second radar adds its day to what is left; the moment survives a restart.
    EXPECT_EQ(act("shop/buy_item", "item_id=7").info("radar_time"), 2 * kDay - 3600);
    restartServer();
    server().clock().set(kStart + 3 * kDay);
    EXPECT_EQ(act("user/main").info("radar_time"), 0) << "run out, never negative";
}

// The support code of a new player and the units of a row of unit boxes, on a server started
// with `seed`.
class SeededDraws : public ServerTest {
protected:
    std::vector<std::string> draws(uint32_t seed) {
        restartServerWith([seed](GameServer::Options& options) { options.randomSeed = seed; });
        const std::string device = "seed " + std::to_string(seed) + " " + std::to_string(m_run++);
        std::vector<std::string> drawn{
            JsonTools::text(makePlayer(device).member("g_user_info"), "cs_code")};
        server().mergeUserInfo(device, R"({"cash":5000})");
        for (int i = 0; i < 12; ++i) {
            const Reply box = act("shop/buy_item", "item_id=5", device);
            drawn.push_back(JsonTools::text(box.member("shop_data")["lotto_unit"], "unit_name"));
        }
        return drawn;
    }

private:
    int m_run = 0;
};

TEST_F(SeededDraws, TheSameSeedDrawsTheSameUnitsAndCodes) {
    const auto first = draws(7);
    EXPECT_EQ(draws(7), first);
    EXPECT_EQ(server().randomSeed(), 7u);
    EXPECT_NE(draws(8), first);
}

}  // namespace
}  // namespace gameserver::test

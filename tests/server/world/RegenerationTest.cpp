// The regeneration of a record's figures and its income, settled lazily at any moments.

#include "server/world/JsonTools.h"
#include "server/world/Regeneration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gameserver {
namespace {

constexpr int64_t kStart = 1'700'000'000;

// g_user_info's stored members of a player a rule has just taken below every maximum, its
// clocks started at kStart (as the settle at its commit leaves it).
struct Player {
    rapidjson::Document info;
    rapidjson::Document countdowns;

    Player() {
        info.Parse(R"({"coin":1000,"coin_time":3600,
            "health":40,"max_health":100,"health_time":0,"health_interval":180,
            "energy":12,"max_energy":50,"energy_time":0,"energy_interval":300,
            "stamina":3,"max_stamina":10,"stamina_time":0,"stamina_interval":240})");
        countdowns.SetObject();
    }
    void settle(int64_t now, int64_t netIncome) {
        Regeneration::settle(info, countdowns, netIncome, now, info.GetAllocator());
    }
    std::string state() const { return JsonTools::write(info) + JsonTools::write(countdowns); }
};

TEST(RegenerationTest, SettlingInPiecesGivesWhatSettlingOnceGives) {
    constexpr int64_t kEnd = kStart + 9 * 3600 + 77;
    Player once;
    once.settle(kStart, -800);
    once.settle(kEnd, -800);
    const std::vector<std::vector<int64_t>> splits = {
        {1}, {179, 180, 181}, {299, 300, 301, 599, 600}, {3599, 3600, 3601, 7200}, {12345},
    };
    for (const auto& split : splits) {
        SCOPED_TRACE(testing::Message() << split.size() << " pieces from " << split.front());
        Player pieces;
        pieces.settle(kStart, -800);
        for (const int64_t at : split) pieces.settle(kStart + at, -800);
        pieces.settle(kEnd, -800);
        EXPECT_EQ(pieces.state(), once.state());
    }
    // Health 40 of 100 is full after 60 steps (10,800 s), energy 12 of 50 after four (to 52),
    // stamina 3 of 10 after seven; nine payouts of -800 take the coin below zero, as the bar does.
    EXPECT_EQ(JsonTools::integer(once.info, "health"), 100);
    EXPECT_EQ(JsonTools::integer(once.info, "energy"), 52);
    EXPECT_EQ(JsonTools::integer(once.info, "stamina"), 10);
    EXPECT_EQ(JsonTools::integer(once.info, "coin"), 1000 - 9 * 800);
    EXPECT_EQ(JsonTools::integer(once.countdowns, "coin_time"), kStart + 10 * 3600);
    EXPECT_EQ(JsonTools::integer(once.countdowns, "energy_time"), 0) << "full: stands still";
}

TEST(RegenerationTest, AFigureWithoutAnIntervalOrWithoutTheMemberStaysAsItIs) {
    Player player;
    player.info.RemoveMember("stamina");
    JsonTools::setInteger(player.info, "health_interval", 0, player.info.GetAllocator());
    player.settle(kStart, 0);
    player.settle(kStart + 86400, 0);
    EXPECT_EQ(JsonTools::integer(player.info, "health"), 40);
    EXPECT_EQ(JsonTools::member(player.info, "stamina"), nullptr) << "nothing is made";
    EXPECT_EQ(JsonTools::integer(player.info, "energy"), 52);
    EXPECT_EQ(JsonTools::integer(player.info, "coin"), 1000) << "a net income of 0";
}

}  // namespace
}  // namespace gameserver

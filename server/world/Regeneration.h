#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string_view>

namespace gameserver {

// The figures that come back by themselves, counted as the top bar's one-second timer counts
// them between two answers, so that the bar and the next answer agree:
//
// - health, energy and stamina take a step each interval while below their maximum (health and
//   stamina 1, energy 10, which may pass the maximum: 95 of 100 becomes 105); at or above the
//   maximum their clock stands still, and it starts again, a whole interval, once a rule takes
//   the figure below;
// - the net income (which may be negative) is paid into the coin every hour, without a cap.
//
// The record keeps the moment of each clock's next step among its countdowns ("health_time",
// "energy_time", "stamina_time", "coin_time"; 0 while a clock stands still), so g_user_info
// shows the seconds to it. A record that has no moment yet (a fixture, the starting template)
// starts its clock from the seconds its g_user_info holds, or a whole interval when they are 0.
// Settling is lazy: bringing a record to a moment applies every step due since the stored ones,
// and settling again at a later moment gives what settling once at that moment gives.
class Regeneration {
public:
    using Allocator = rapidjson::Document::AllocatorType;

    static constexpr int64_t kIncomeInterval = 3600;
    static constexpr const char* kIncomeClock = "coin_time";

    // One regenerating figure: g_user_info's members and the size of one step.
    struct Gauge {
        const char* figure;
        const char* maximum;
        const char* clock;
        const char* interval;
        int64_t step;
    };
    // Whether g_user_info's `member` is one of the clocks settled here.
    static bool isClock(std::string_view member);

    // Brings `info` (g_user_info's stored members) and `countdowns` (the record's moments, an
    // object) to `now`, paying `netIncome` at each hour that has come.
    static void settle(rapidjson::Value& info, rapidjson::Value& countdowns, int64_t netIncome,
                       int64_t now, Allocator& allocator);

private:
    static void settleGauge(const Gauge& gauge, rapidjson::Value& info,
                            rapidjson::Value& countdowns, int64_t now, Allocator& allocator);
    static void settleIncome(rapidjson::Value& info, rapidjson::Value& countdowns,
                             int64_t netIncome, int64_t now, Allocator& allocator);
    // The moment stored for `clock`, or the one its g_user_info seconds give (`fallback` seconds
    // when they are 0 or less) for a record that has none yet.
    static int64_t nextMoment(const rapidjson::Value& info, const rapidjson::Value& countdowns,
                              const char* clock, int64_t fallback, int64_t now);
};

}  // namespace gameserver

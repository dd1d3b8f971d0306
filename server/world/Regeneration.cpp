/*
 * Brings the timed figures of one record up to a given moment, in whole steps. settle walks the
 * table of gauges and then pays the income; both paths take the next due moment from nextMoment,
 * count the steps with stepsDue, and write the figure and its new moment back. No state is held
 * between calls: everything lives in the two JSON objects passed in.
 */
#include "server/world/Regeneration.h"

#include "server/world/JsonTools.h"

#include <algorithm>
#include <array>

namespace gameserver {

namespace {

constexpr std::array kGauges = {
    Regeneration::Gauge{"health", "max_health", "health_time", "health_interval", 1},
    Regeneration::Gauge{"energy", "max_energy", "energy_time", "energy_interval", 10},
    Regeneration::Gauge{"stamina", "max_stamina", "stamina_time", "stamina_interval", 1},
};

// Steps of `interval` due by `now` when the first falls at `next`.
int64_t stepsDue(int64_t next, int64_t interval, int64_t now) {
    // The step at `next` itself counts, hence the 1: with next 100, interval 60 and now 220 the
    // result is 1 + 120 / 60 = 3. The interval must be above 0.
    return now < next ? 0 : 1 + (now - next) / interval;
}

}  // namespace

bool Regeneration::isClock(std::string_view member) {
    return member == kIncomeClock ||
           std::any_of(kGauges.begin(), kGauges.end(),
                       [&](const Gauge& gauge) { return member == gauge.clock; });
}

void Regeneration::settle(rapidjson::Value& info, rapidjson::Value& countdowns, int64_t netIncome,
                          int64_t now, Allocator& allocator) {
    if (!info.IsObject() || !countdowns.IsObject()) return;
    for (const auto& gauge : kGauges) settleGauge(gauge, info, countdowns, now, allocator);
    settleIncome(info, countdowns, netIncome, now, allocator);
}

int64_t Regeneration::nextMoment(const rapidjson::Value& info, const rapidjson::Value& countdowns,
                                 const char* clock, int64_t fallback, int64_t now) {
    // A stored moment wins even when it is 0, which the callers turn into a fresh interval.
    if (const auto* stored = JsonTools::member(countdowns, clock); stored && stored->IsInt64()) {
        return stored->GetInt64();
    }
    const int64_t seconds = JsonTools::integer(info, clock);
    return now + (seconds > 0 ? seconds : fallback);
}

void Regeneration::settleGauge(const Gauge& gauge, rapidjson::Value& info,
                               rapidjson::Value& countdowns, int64_t now, Allocator& allocator) {
    const int64_t interval = JsonTools::integer(info, gauge.interval);
    const int64_t maximum = JsonTools::integer(info, gauge.maximum);
    // A figure the record does not carry, or one without an interval, never comes back.
    if (!JsonTools::member(info, gauge.figure) || interval <= 0) return;
    int64_t figure = JsonTools::integer(info, gauge.figure);
    int64_t next = figure < maximum ? nextMoment(info, countdowns, gauge.clock, interval, now) : 0;
    // A clock that stood still (0) while the figure was full starts with the rule that took it
    // below, which is now.
    if (figure < maximum && next <= 0) next = now + interval;
    if (figure < maximum) {
        // Rounded up, so a partial last step counts: energy at 85 of 100 needs (15 + 9) / 10 = 2
        // steps and ends at 105. The cap stops a long absence from adding more.
        const int64_t stepsToFull = (maximum - figure + gauge.step - 1) / gauge.step;
        const int64_t steps = std::min(stepsDue(next, interval, now), stepsToFull);
        figure += steps * gauge.step;
        // Counting on from `next` and not from `now` keeps the time already run: next 100,
        // interval 60 and now 130 give one step and 160.
        next = figure < maximum ? next + steps * interval : 0;
    }
    JsonTools::setInteger(info, gauge.figure, figure, allocator);
    JsonTools::setInteger(countdowns, gauge.clock, next, allocator);
}

void Regeneration::settleIncome(rapidjson::Value& info, rapidjson::Value& countdowns,
                                int64_t netIncome, int64_t now, Allocator& allocator) {
    int64_t next = nextMoment(info, countdowns, kIncomeClock, kIncomeInterval, now);
    if (next <= 0) next = now + kIncomeInterval;
    // Each payout due uses the netIncome passed in, so settle with the old income before changing
    // it. With next 1000 and now 8200, three hours are paid and the clock moves to 11800.
    const int64_t payouts = stepsDue(next, kIncomeInterval, now);
    if (payouts > 0) {
        JsonTools::setInteger(info, "coin", JsonTools::integer(info, "coin") + payouts * netIncome,
                              allocator);
    }
    JsonTools::setInteger(countdowns, kIncomeClock, next + payouts * kIncomeInterval, allocator);
}

}  // namespace gameserver

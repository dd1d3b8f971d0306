/*
 * Turns the times a server record carries, plus the seconds counted locally since, into percent
 * done, seconds left, price and collect state. No function keeps state, so callers pass the same
 * start, end or collectTime each second with a growing elapsed. Collecting rests on one table of
 * periods, which both the ready check and the countdown look up.
 */
#include "economy/WonderTimes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/GameData.h"

namespace {

struct Period {
    int32_t wonderId;
    int32_t seconds;
};
constexpr int32_t kHour = 3600;
constexpr int32_t kDay = 24 * kHour;
// A collectable id without an entry here, such as 106, has no period and so never becomes ready.
constexpr std::array<Period, 8> kPeriods = {{
    {101, 4 * kHour},
    {102, 8 * kHour},
    {103, kDay},
    {111, kDay},
    {104, 3 * kDay},
    {112, 3 * kDay},
    {105, 7 * kDay},
    {113, 7 * kDay},
}};
constexpr int32_t kFirstCollectable = 100;
constexpr int32_t kLastCollectable = 199;
constexpr int32_t kLastCashYield = 109;
constexpr int32_t kLastOilYield = 119;
constexpr int32_t kFull = 100;

}  // namespace

bool WonderTimes::isCollectable(int32_t wonderId) {
    return wonderId >= kFirstCollectable && wonderId <= kLastCollectable;
}

bool WonderTimes::yieldsCash(int32_t wonderId) {
    return wonderId >= kFirstCollectable && wonderId <= kLastCashYield;
}

// Starts right after the cash range, so the two cannot overlap; ids 120 to 199 are collectable but
// yield neither.
bool WonderTimes::yieldsOil(int32_t wonderId) {
    return wonderId > kLastCashYield && wonderId <= kLastOilYield;
}

std::optional<int32_t> WonderTimes::collectPeriod(int32_t wonderId) {
    for (const Period& period : kPeriods) {
        if (period.wonderId == wonderId) return period.seconds;
    }
    return std::nullopt;
}

int32_t WonderTimes::progressPercent(int64_t start, int64_t end, int64_t elapsed) {
    // end is negative while building: start 30, end -70 and elapsed 20 give 50 / 100, so 50.
    const double duration = static_cast<double>(start) - static_cast<double>(end);
    if (duration <= 0.0) return end + elapsed >= 0 ? kFull : 0;
    const double done = (static_cast<double>(start) + static_cast<double>(elapsed)) / duration;
    return static_cast<int32_t>(std::clamp(std::trunc(done * kFull), 0.0, double{kFull}));
}

int64_t WonderTimes::remaining(int64_t end, int64_t elapsed) {
    return -(end + elapsed);
}

// Takes no elapsed, so the price follows the end passed in, not the running countdown.
int32_t WonderTimes::finishCash(int64_t end) {
    return GameData::getFinishCash(clampedSeconds(std::max<int64_t>(-end, 0)));
}

bool WonderTimes::collectReady(int32_t wonderId, int64_t collectTime) {
    const auto period = collectPeriod(wonderId);
    return period && collectTime >= *period;
}

int64_t WonderTimes::collectCountdown(int32_t wonderId, int64_t collectTime, int64_t elapsed) {
    const auto period = collectPeriod(wonderId);
    if (!period) return collectTime + elapsed;
    // Id 102 at collectTime 28000 and elapsed 100 shows 28800 - 28100 = 700.
    return std::max<int64_t>(*period - (collectTime + elapsed), 0);
}

// Limits before narrowing, since a plain cast would change a count beyond 32 bits.
int32_t WonderTimes::clampedSeconds(int64_t seconds) {
    return static_cast<int32_t>(std::clamp<int64_t>(seconds, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

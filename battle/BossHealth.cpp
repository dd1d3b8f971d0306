/*
 * Turns damage or remaining health into a bar filling, a percentage and a share of the reward; a
 * full health of 0 or less gives 0 in each, which avoids the division.
 */
#include "battle/BossHealth.h"

#include <algorithm>
#include <cmath>

float BossHealth::barPercent(int64_t remaining, int64_t full) {
    if (full <= 0) return 0.0f;
    const double percent = static_cast<double>(remaining) * 100.0 / static_cast<double>(full);
    return static_cast<float>(std::clamp(percent, 0.0, 100.0));
}

double BossHealth::damagePercent(int64_t damage, int64_t full) {
    if (full <= 0) return 0.0;
    // Not clamped, unlike barPercent: 150 of 100 gives 150.
    return static_cast<double>(damage) * 100.0 / static_cast<double>(full);
}

int64_t BossHealth::rewardShare(int64_t damage, int64_t full, int64_t reward) {
    if (full <= 0 || reward <= 0) return 0;
    const double share =
        static_cast<double>(damage) / static_cast<double>(full) * static_cast<double>(reward);
    return std::llround(std::clamp(share, 0.0, static_cast<double>(reward)));
}

#pragma once

#include <cstdint>

// The boss figures the lists and the fight draw from a boss's health: the bar's fill and a
// player's share of the damage and of the reward. A full health of 0 or less (a record without
// one reads -1) draws an empty bar and a share of 0, so no figure is ever a division by zero, a
// negative fill or an infinite value; fills stay within 0 to 100.
class BossHealth {
public:
    // remaining x 100 / full, in per cent, held to 0..100.
    static float barPercent(int64_t remaining, int64_t full);
    // damage x 100 / full, in per cent (not held: a share above 100 is shown as sent).
    static double damagePercent(int64_t damage, int64_t full);
    // damage / full x reward, to the nearest integer with halves away from zero, held to
    // 0..reward.
    static int64_t rewardShare(int64_t damage, int64_t full, int64_t reward);
};

#include "popups/ScoutWinChance.h"

ScoutWinChance::Range ScoutWinChance::rangeOf(int64_t total, int32_t wonder) {
    const double base = static_cast<double>(total);
    return Range{static_cast<int64_t>((wonder * 0.01 + 1.0) * base),
                 static_cast<int64_t>((2.0 * wonder * 0.01 + 1.0) * base)};
}

double ScoutWinChance::chance(Range player, Range target) {
    if (player.min >= target.max) return 1.0;
    if (player.max < target.min) return 0.0;

    // The ranges overlap. With U uniform on [a, b] and E on [c, d], P(U > E) is the share of
    // the rectangle [a, b] x [c, d] that lies below the diagonal u = e.
    const double a = static_cast<double>(player.min);
    const double b = static_cast<double>(player.max);
    const double c = static_cast<double>(target.min);
    const double d = static_cast<double>(target.max);
    const double playerWidth = b - a;
    const double targetWidth = d - c;

    if (player.max >= target.max && player.min >= target.min) {
        // The player's range lies higher: only the corner where u < e (a to d) is lost.
        if (playerWidth <= 0.0 || targetWidth <= 0.0) return 1.0;
        return 1.0 - (d - a) * (d - a) / (2.0 * playerWidth * targetWidth);
    }
    if (player.min < target.min && player.max < target.max) {
        // The target's range lies higher: only the corner where u > e (c to b) is won.
        if (playerWidth <= 0.0 || targetWidth <= 0.0) return 0.0;
        return (b - c) * (b - c) / (2.0 * playerWidth * targetWidth);
    }
    if (player.min < target.min) {
        // The target's range lies inside the player's.
        if (playerWidth <= 0.0) return 1.0;
        return (b - (c + d) / 2.0) / playerWidth;
    }
    // The player's range lies inside the target's.
    if (targetWidth <= 0.0) return 0.0;
    return ((a + b) / 2.0 - c) / targetWidth;
}

const char* ScoutWinChance::verdictKey(double chance) {
    if (!isWinSide(chance)) return chance == 0.0 ? "sure_defeat" : "not_sure_defeat";
    return chance == 1.0 ? "sure_win" : "not_sure_win";
}

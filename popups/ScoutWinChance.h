#pragma once

#include <cstdint>

// The chance that the player beats the target in a scouting report. Each side's strength in
// battle is its total raised by a wonder bonus drawn evenly between `wonder` and twice `wonder`
// percent, so each side is a uniform draw from a range; the chance is the probability that the
// player's draw exceeds the target's (a player whose weakest draw reaches the target's strongest
// wins outright, ties included).
class ScoutWinChance {
public:
    // The strengths a side can reach, cut toward zero to whole numbers.
    struct Range {
        int64_t min = 0;
        int64_t max = 0;
    };

    // From 0.5 up the report counts as the win side (and may offer the attack).
    static constexpr double kWinSide = 0.5;

    // (wonder x 0.01 + 1) x total to (2 x wonder x 0.01 + 1) x total, in double precision.
    static Range rangeOf(int64_t total, int32_t wonder);
    // 1 when player.min >= target.max, 0 when player.max < target.min, else the exact
    // probability for the way the ranges overlap.
    static double chance(Range player, Range target);
    // "sure_win" (exactly 1), "not_sure_win" (0.5 up), "not_sure_defeat", "sure_defeat"
    // (exactly 0).
    static const char* verdictKey(double chance);
    static bool isWinSide(double chance) { return chance >= kWinSide; }
};

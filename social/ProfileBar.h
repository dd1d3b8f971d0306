#pragma once

#include <cstdint>

namespace engine {
class Sprite;
}  // namespace engine

// The progress bar the blocks of the profile page draw: the rank's and the achievements'.
class ProfileBar {
public:
    static constexpr const char* kBarBackgroundImage = "image/mission/quest_bar2.png";
    static constexpr const char* kBarImage = "image/mission/quest_bar3.png";
    // The filled bar's tag on its background.
    static constexpr int kBarTag = 100;

    // value x 100 / goal in whole per cent (the division truncates), held to 0 up to 100; 0
    // for a goal of 0 or less. Worked in 64 bits, so no figure overflows it.
    static int32_t percentOf(int64_t value, int64_t goal);
    // The progress bar: its background with, at (3, 3), z 1, the bar filling from the left to
    // `percent`.
    static engine::Sprite* progressBar(int32_t percent);
};

#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Pieces the blocks of the profile page draw alike.
class ProfileParts {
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
    // The localised text of a key made from one of this module's patterns ("rank_%d").
    static std::string numberedText(const char* pattern, int number);
};

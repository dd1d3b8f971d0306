#pragma once

#include <functional>

#include "core/Json.h"

namespace engine {
class Node;
class Ref;
}  // namespace engine

// The eighteen achievements of a profile page, each in a box: its picture (a tap calls onTap
// with it), three stars for the levels reached, its name and description, and either
// the bar towards the next level with that level's reward or the word that it is complete.
class ProfileAchievements {
public:
    static constexpr int kCount = 18;
    static constexpr int kTopLevel = 3;

    using OnTap = std::function<void(engine::Ref* sender)>;

    // Stacks the section header and the boxes into the page from `achieve` (keyed "1" to
    // "18"); an achievement missing there still has its box. A tap on a picture calls onTap with
    // the picture, whose tag is the achievement's number.
    static void addTo(engine::Node* page, const rapidjson::Value& achieve, const OnTap& onTap);

    // The goal of the level after `level` (the last one once complete): "level_%d".
    static int32_t goalOf(const rapidjson::Value& achievement);

private:
    static void addBox(engine::Node* page, int number, const rapidjson::Value& achievement,
                       const OnTap& onTap);
    static void addStars(engine::Node* box, int32_t level);
    static void addProgress(engine::Node* box, const rapidjson::Value& achievement, int32_t goal);
};

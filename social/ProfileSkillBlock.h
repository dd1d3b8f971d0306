#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class Node;
}  // namespace engine

// The own skill block of the profile page, drawn from g_user_info: a "Skill Info" header with
// the unspent skill points, one row for each value skill points raise (attack and defense with
// their wonder multiplier from 2 up), and UPGRADE. Always the same height, so redrawing it never
// moves the page.
class ProfileSkillBlock {
public:
    // Empties the block and draws it again; onUpgrade runs on UPGRADE. Returns the skill points
    // drawn.
    static int32_t render(engine::Node* block, std::function<void()> onUpgrade);
    // g_user_info.skill_point now (-1 when missing).
    static int32_t skillPoints();

private:
    static void addHeader(engine::Node* block, int32_t points);
    static void addRows(engine::Node* block);
    static void addUpgradeButton(engine::Node* block, std::function<void()> onUpgrade);
};

#pragma once

#include <string>

namespace engine {
class Node;
}  // namespace engine

// The opponent list of the battle screen. In this first form only the attack it starts is
// built, which the scouting report and the profile screen use: the list itself replaces this
// file.
class BattleListView {
public:
    // A plain attack on the player with this user id (decimal text): the loading overlay, then
    // battle/battle_proc with "enemy_id=<id>"; a good answer opens the battle result page, a
    // refusal goes to the main scene's result popup. The answer is taken only while node lives.
    static void requestBattle(const std::string& enemyId, engine::Node* node);
    // A raid, which spends `stamina`: "enemy_id=<id>&stamina=<stamina>".
    static void requestBattle(const std::string& enemyId, int stamina, engine::Node* node);
};

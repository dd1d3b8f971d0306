#pragma once

#include <string>

#include "core/GameData.h"
#include "core/Json.h"

namespace engine {
class Node;
}  // namespace engine

// The attack on another player (battle/battle_proc) as the battle lists, the result screen, the
// main scene's dialogs, the news cards and the profile start it, and the handling of its answer
// that they share. The answer is stored in the battle-proc document before the handler runs.
class BattleStart {
public:
    // The stamina a raid spends, which marks it in the answer too.
    static constexpr int kRaidStamina = 50;

    // The answer handling of the lists (showAnswer), taken only while owner lives.
    static GameData::ResultCallback showAnswerWhileAlive(engine::Node* owner);

    // Behind the loading overlay: "enemy_id=<enemyId>".
    static void attack(const std::string& enemyId, GameData::ResultCallback onAnswer);
    // A raid: "enemy_id=<enemyId>&stamina=<stamina>".
    static void raid(const std::string& enemyId, int stamina, GameData::ResultCallback onAnswer);
    // A bounty or alliance-revenge attack: "enemy_id=<enemyId>&hit_id=<hitId>".
    static void hit(const std::string& enemyId, const std::string& hitId,
                    GameData::ResultCallback onAnswer);

    // The first part of every answer's handling: removes the loading overlay; false when the
    // transfer failed (the store has shown its alert) or when the battle-proc document holds a
    // refusal, which goes to the main scene's result dialog. True for an attack that took place.
    static bool accepted(bool ok);
    // The whole handling of the lists: an attack that took place opens the result page.
    static void showAnswer(bool ok);
    // The result page, built anew from the battle-proc document.
    static void openResult(bool force);

    // An id of an answer as the attack sends it back: a text unchanged, an integer in decimal,
    // anything else (a missing member too) the empty text.
    static std::string idText(const rapidjson::Value& value);
};

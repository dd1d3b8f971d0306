#pragma once

#include "server/http/ActionAnswer.h"

namespace gameserver {

class RuleContext;

// battle/battle_proc: an attack on another player, a raid (stamina=50), a bounty or
// alliance-revenge attack (hit_id=...), or the tutorial's battle against the trainer (enemy 0,
// only at tutorial_step 2, always won, which moves the tutorial to step 3).
//
// The enemy is a stored player or an opponent of the fixtures; the player's attack strength
// against the enemy's defence sets the chance of winning, and the random source decides. Every
// figure of the outcome is drawn from the ranges of battle/battles.json. The attack spends
// stamina (kResultStamina when short) and needs health (kResultHealth when low); it moves both
// sides' health, the player's coin, experience (levels passed as a mission passes them),
// trophies and, in a raid, oil; a lost raid may take a unit. An attack that knocks a bounty's
// target out pays the bounty and closes it; a won revenge attack closes the request. Wins,
// bounties collected and revenges won count towards the achievements of
// battle/achievements.json, and the attacker and a stored enemy find a battle report in their
// news.
class BattleProc {
public:
    static ActionAnswer battleProc(RuleContext& context);
};

}  // namespace gameserver

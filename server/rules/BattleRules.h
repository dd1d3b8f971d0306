#pragma once

#include "server/rules/RuleArea.h"

namespace gameserver {

// Player battles and bosses: the battle lists, wanted and alliance-revenge lists, attacks and their
// results, placing rewards, and the boss summons, joins, attacks and chat (battle/*). Until this
// area's rules are written, its actions answer from the canned answers of the fixtures or with
// plain success.
class BattleRules {
public:
    static RuleArea area();
};

}  // namespace gameserver

#pragma once

#include "server/http/ActionAnswer.h"
#include "server/rules/RuleArea.h"

#include <cstdint>

namespace gameserver {

class RuleContext;

// Player battles and bosses: the battle lists, wanted and alliance-revenge lists (BattleLists),
// attacks and their results (BattleProc), placing rewards, and the boss summons, joins, attacks
// and chat (battle/*). The battles' shared state and fixtures are BattleBoard's. Actions of this
// area without a rule yet answer from the canned answers of the fixtures or with plain success.
class BattleRules {
public:
    // What posting a player for the alliance's revenge costs, in cash.
    static constexpr int64_t kAllianceRevengePrice = 100;

    static RuleArea area();

    // battle/alliance_revenge_ins: posts the known player `tid` as a revenge target of the
    // caller's alliance, for kAllianceRevengePrice cash (kResultCash when short). The postings
    // are the world's "battle" state, "alliance_revenge": [{"poster_id", "target_id",
    // "posted_at", "hit_id"}, ...], oldest first (BattleBoard).
    static ActionAnswer allianceRevengeIns(RuleContext& context);
};

}  // namespace gameserver

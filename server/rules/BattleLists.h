#pragma once

#include "server/http/ActionAnswer.h"

namespace gameserver {

class RuleContext;

// The lists of the battle screen: opponents near the player's level (battle/battle_list), the
// open bounties (battle/wanted_list and its count, battle/wanted_list_count) and the revenge
// requests of the player's allies (battle/alliance_wanted_list). Ids go out as decimal text.
class BattleLists {
public:
    // Up to the fixtures' list_size players, drawn from the stored players and the fixtures'
    // opponents whose level lies within level_range of the player's, with the open bounties'
    // count.
    static ActionAnswer battleList(RuleContext& context);
    static ActionAnswer wantedListCount(RuleContext& context);
    // Every open bounty: the target, who posted it and the reward.
    static ActionAnswer wantedList(RuleContext& context);
    // The open revenge requests posted by the player's allies in the last day, each with the
    // seconds since its posting (cool_time).
    static ActionAnswer allianceWantedList(RuleContext& context);
};

}  // namespace gameserver

#pragma once

#include "server/rules/RuleArea.h"

#include <cstdint>
#include <vector>

namespace gameserver {

class PlayerRecord;

// Alliances between players and the player profile (alliance/*, user/profile).
// Until this area's rules are written, its actions answer from the canned answers of the
// fixtures or with plain success.
//
// A player's alliances are the record's "social" area: {"allies": [user ids], ...}.
class SocialRules {
public:
    static RuleArea area();

    // The user ids the player is allied with, in stored order.
    static std::vector<int64_t> allies(const PlayerRecord& record);
};

}  // namespace gameserver

#pragma once

#include "server/rules/RuleArea.h"

namespace gameserver {

// Alliances between players and the player profile (alliance/*, user/profile).
// Until this area's rules are written, its actions answer from the canned answers of the
// fixtures or with plain success.
class SocialRules {
public:
    static RuleArea area();
};

}  // namespace gameserver

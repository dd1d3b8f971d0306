#pragma once

#include "server/rules/RuleArea.h"

namespace gameserver {

// The clan: membership, administration, chat, donation, clan wonders and the clan and player
// rankings (clan/*, clanwonder/*, user/ranking, user/ranking_reward). Until this area's rules are
// written, its actions answer from the canned answers of the fixtures or with plain success.
class ClanRules {
public:
    static RuleArea area();
};

}  // namespace gameserver

#pragma once

#include "server/rules/RuleArea.h"

namespace gameserver {

// The timed events: team battle, clan war and the arena, each with its entry page, live view,
// joined players, chat and attacks (teambattle/*, clanwar/*, tarvok/*). Until this area's rules are
// written, its actions answer from the canned answers of the fixtures or with plain success.
class EventRules {
public:
    static RuleArea area();
};

}  // namespace gameserver

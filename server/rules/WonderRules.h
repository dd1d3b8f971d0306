#pragma once

#include "server/http/ActionAnswer.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>

namespace gameserver {

class RuleContext;

// The wonders: wonder/main lists the catalogue by type and id with the player's levels, the
// constructions under way and the time since each was last collected; wonder/buy_sell_proc takes
// an action token "<time>::<verb>::<type>::<id>::1":
//   buy      starts building the next level, for coin (or cash where the wonder has no coin
//            price), with a free builder: the builder items held less the constructions under
//            way (9007 when none is free); no level past the top one
//   finish   ends a construction at once for cash by the time left (nothing once it is over)
//   collect  pays a collectable wonder's yield once its period (the catalogue's collect_period)
//            has passed since the last time:
//            cash for ids 100 to 109, oil for 110 to 119
// Each level costs and takes as many times the catalogue's price and time as its number. The
// player's record keeps the moments: {"constructions": {"<id>": {"start": t, "end": t}},
// "collected": {"<id>": t}} in its economy area.
class WonderRules {
public:
    static constexpr int64_t kTopLevel = 12;
    static constexpr int64_t kBuilderItem = 22;

    static ActionAnswer wonderMain(RuleContext& context);
    static ActionAnswer buySell(RuleContext& context);

    // The cash that finishing costs with `seconds` left: 20 x (hours left)^0.8, rounded up.
    static int64_t finishCash(int64_t seconds);
    // Seconds between two collections of a catalogue wonder (its "collect_period"); nothing for
    // one that yields none.
    static std::optional<int64_t> collectPeriod(const rapidjson::Value& wonder);
};

}  // namespace gameserver

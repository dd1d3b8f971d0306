#pragma once

#include "server/http/ActionAnswer.h"

#include <cstdint>

namespace gameserver {

class RuleContext;

// The item shop: shop/main lists the catalogue with the player's holdings; shop/buy_item takes
// the price in cash and applies the item by its effect_type.
class ShopRules {
public:
    static constexpr int64_t kMaxBuilders = 5;
    static constexpr int64_t kRadarSeconds = 24 * 60 * 60;
    // Odds of a unit box's three grades, highest grade first, in percent.
    static constexpr int kBoxOdds[3] = {3, 17, 80};

    static ActionAnswer shopMain(RuleContext& context);
    static ActionAnswer buyItem(RuleContext& context);
};

}  // namespace gameserver

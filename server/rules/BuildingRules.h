#pragma once

#include "server/http/ActionAnswer.h"

#include <cstdint>
#include <optional>

namespace gameserver {

class RuleContext;

// The income buildings: building/main lists the catalogue by type and id with the counts the
// player holds; building/buy_sell_proc buys or sells several of one building by its action
// token ("<time>::buy::<type>::<id>::<count>", "...::sell::..."). The next building costs a tenth
// of its base price more for every one held, and a sale pays back the refunds of the last ones
// bought the same way.
class BuildingRules {
public:
    static constexpr int64_t kMostBought = 1000;

    static ActionAnswer buildingMain(RuleContext& context);
    static ActionAnswer buySell(RuleContext& context);

    // The sum of `count` next prices from `held` on: base x (1 + 0.1 x (held + i)), i from 0,
    // truncated; nullopt beyond 64 bits.
    static std::optional<int64_t> purchasePrice(int64_t base, int64_t held, int64_t count);
    // The sum of the refunds of the `count` last of `held`: base x (1 + 0.1 x (held - i)), i
    // from 1, truncated.
    static std::optional<int64_t> saleRefund(int64_t base, int64_t held, int64_t count);
};

}  // namespace gameserver

#pragma once

#include "server/http/ActionAnswer.h"
#include "server/rules/RuleArea.h"

namespace gameserver {

class RuleContext;

// Home, buildings and economy: the buildings and wonders with the player's holdings
// (building/main, wonder/main) and the item shop (shop/main, shop/buy_item, in ShopRules); the
// bank, the hospital and the transfer follow (user/bank, user/hospital). Fixtures:
// economy/buildings.json, economy/wonders.json and economy/shop_items.json.
class EconomyRules {
public:
    static RuleArea area();

    static ActionAnswer buildingMain(RuleContext& context);
    static ActionAnswer wonderMain(RuleContext& context);
};

}  // namespace gameserver

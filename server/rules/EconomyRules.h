#pragma once

#include "server/http/ActionAnswer.h"
#include "server/rules/RuleArea.h"

namespace gameserver {

class RuleContext;

// Home, buildings and economy: the buildings (BuildingRules), the wonders (WonderRules), the
// item shop (ShopRules) and the bank and the hospital (user/bank, user/hospital, in BankRules).
// Fixtures: economy/buildings.json, economy/wonders.json, economy/shop_items.json and
// economy/bank.json.
class EconomyRules {
public:
    static RuleArea area();

    // shop/use_item: no item of the shop is used from it (a spy is used by scouting, builders
    // and nations are kept), so a held item is refused with the reason.
    static ActionAnswer useItem(RuleContext& context);
};

}  // namespace gameserver

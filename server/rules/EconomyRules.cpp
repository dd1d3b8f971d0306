/*
 * Ties the economy routes to the classes that handle them and checks the fixtures they depend on.
 * area() hands out the route table together with the check, and useItem, the one action handled
 * here, ends in a refusal whatever the request holds.
 */
#include "server/rules/EconomyRules.h"

#include "server/rules/BankRules.h"
#include "server/rules/BuildingRules.h"
#include "server/rules/RuleContext.h"
#include "server/rules/ShopRules.h"
#include "server/rules/WonderRules.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"

#include <array>
#include <string>

namespace gameserver {

namespace {

constexpr std::array kRules = {
    Rule{"building/main", true, &BuildingRules::buildingMain},
    Rule{"building/buy_sell_proc", true, &BuildingRules::buySell},
    Rule{"wonder/main", true, &WonderRules::wonderMain},
    Rule{"wonder/buy_sell_proc", true, &WonderRules::buySell},
    Rule{"shop/main", true, &ShopRules::shopMain},
    Rule{"shop/buy_item", true, &ShopRules::buyItem},
    Rule{"shop/use_item", true, &EconomyRules::useItem},
    Rule{"user/bank", true, &BankRules::bank},
    Rule{"user/hospital", true, &BankRules::hospital},
};

// The checks are joined with &&, so the first one to fail ends the run and error tells of that one
// alone.
bool checkFixtures(const Catalogue& catalogue, std::string& error) {
    return catalogue.checkRecords(
               "economy", "buildings", "buildings",
               {"building_id", "building_type", "min_level", "coin", "resold_coin", "plus_point"},
               error) &&
           catalogue.checkRecords("economy", "wonders", "wonders",
                                  {"wonder_id", "wonder_type", "min_level", "coin", "cash",
                                   "effect_value", "upgrade_time"},
                                  error) &&
           catalogue.checkRecords("economy", "shop_items", "items", {"item_id", "price"}, error) &&
           BankRules::checkFixtures(catalogue, error);
}

}  // namespace

RuleArea EconomyRules::area() {
    return {"economy", kRules, &checkFixtures};
}

// The answer depends on how far the request gets: an unknown item is an invalid parameter, an item
// not held is refused as such, and a held one gets the reason it cannot be used here. The record
// is const and nothing is committed, so no item is spent.
ActionAnswer EconomyRules::useItem(RuleContext& context) {
    const auto itemId = context.integerField("item_id", 0, INT32_MAX);
    if (!itemId || !context.catalogue.shopItem(*itemId)) {
        return RuleContext::invalidParameter("item_id");
    }
    const PlayerRecord record(*context.storedPlayer());
    if (record.held(Holding::Items, *itemId) < 1) {
        return ActionAnswer::failure(kResultRefused, "You hold none of this item");
    }
    return ActionAnswer::failure(kResultRefused, "This item takes effect where it is needed");
}

}  // namespace gameserver

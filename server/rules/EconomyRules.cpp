#include "server/rules/EconomyRules.h"

#include "server/rules/RuleContext.h"
#include "server/rules/ShopRules.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"

#include <array>
#include <string>

namespace gameserver {

namespace {

constexpr std::array kRules = {
    Rule{"building/main", true, &EconomyRules::buildingMain},
    Rule{"wonder/main", true, &EconomyRules::wonderMain},
    Rule{"shop/main", true, &ShopRules::shopMain},
    Rule{"shop/buy_item", true, &ShopRules::buyItem},
};

bool checkFixtures(const Catalogue& catalogue, std::string& error) {
    return catalogue.checkRecords("economy", "buildings", "buildings",
                                  {"building_id", "plus_point"}, error) &&
           catalogue.checkRecords("economy", "wonders", "wonders", {"wonder_id"}, error) &&
           catalogue.checkRecords("economy", "shop_items", "items", {"item_id", "price"}, error);
}

}  // namespace

RuleArea EconomyRules::area() {
    return {"economy", kRules, &checkFixtures};
}

ActionAnswer EconomyRules::buildingMain(RuleContext& context) {
    const PlayerRecord record(*context.storedPlayer());
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    rapidjson::Value list(rapidjson::kArrayType);
    for (const auto& building : context.catalogue.buildings().GetArray()) {
        auto entry = rapidjson::Value(building, allocator);
        JsonTools::setInteger(
            entry, "building_count",
            record.held(Holding::Buildings, JsonTools::integer(building, "building_id")),
            allocator);
        list.PushBack(std::move(entry), allocator);
    }
    JsonTools::set(answer, "building_list", std::move(list), allocator);
    return ActionAnswer::json(answer);
}

ActionAnswer EconomyRules::wonderMain(RuleContext& context) {
    const PlayerRecord record(*context.storedPlayer());
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    rapidjson::Value list(rapidjson::kArrayType);
    for (const auto& wonder : context.catalogue.wonders().GetArray()) {
        auto entry = rapidjson::Value(wonder, allocator);
        JsonTools::setInteger(
            entry, "wonder_level",
            record.held(Holding::Wonders, JsonTools::integer(wonder, "wonder_id")), allocator);
        // Nothing is under construction: the server keeps no building timers yet.
        for (const char* key : {"is_progress", "start_time", "end_time", "collect_time"}) {
            JsonTools::setInteger(entry, key, 0, allocator);
        }
        list.PushBack(std::move(entry), allocator);
    }
    JsonTools::set(answer, "wonder_list", std::move(list), allocator);
    return ActionAnswer::json(answer);
}

}  // namespace gameserver

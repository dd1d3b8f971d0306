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

// The economy's catalogues: file, array member and the integers every entry needs.
struct CatalogueCheck {
    const char* file;
    const char* records;
    std::initializer_list<std::string_view> integers;
};

bool checkFixtures(const Catalogue& catalogue, std::string& error) {
    const CatalogueCheck checks[] = {
        {"buildings", "buildings", {"building_id", "plus_point"}},
        {"wonders", "wonders", {"wonder_id"}},
        {"shop_items", "items", {"item_id", "price"}},
    };
    for (const auto& check : checks) {
        std::string problem = "missing";
        const auto* document = catalogue.fixture("economy", check.file);
        if (!document ||
            !Catalogue::checkRecords(*document, check.records, check.integers, problem)) {
            error = catalogue.fixturePath("economy", check.file).string() + ": " + problem;
            return false;
        }
    }
    return true;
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

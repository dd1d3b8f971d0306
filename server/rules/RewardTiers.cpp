/*
 * Turns a rank into a prize by walking the tiers in order and stopping at the first whose
 * up_to_rank is not below it. The reward has both its members even when no tier matches.
 */
#include "server/rules/RewardTiers.h"

#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"

namespace gameserver {

rapidjson::Value RewardTiers::rankReward(const Catalogue& catalogue, const rapidjson::Value& tiers,
                                         int64_t rank,
                                         rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value reward(rapidjson::kObjectType);
    rapidjson::Value units(rapidjson::kArrayType);
    int64_t cash = 0;
    if (tiers.IsArray()) {
        for (const auto& tier : tiers.GetArray()) {
            // With limits 1, 10 and 50, rank 7 skips the first tier and takes the second, so the
            // tiers must stand in rising order.
            if (rank > JsonTools::integer(tier, "up_to_rank")) continue;
            cash = JsonTools::integer(tier, "gems");
            const auto candidates = catalogue.unitsOfGrade(JsonTools::integer(tier, "unit_grade"));
            const int64_t count = JsonTools::integer(tier, "unit_count");
            // Each of the unit_count units is the first candidate of the grade; a grade without
            // units leaves the list empty but keeps the gems.
            for (int64_t k = 0; k < count && !candidates.empty(); ++k) {
                rapidjson::Value unit(rapidjson::kObjectType);
                for (const char* name : {"unit_id", "unit_type", "grade", "plus"}) {
                    JsonTools::setInteger(unit, name, JsonTools::integer(*candidates.front(), name),
                                          allocator);
                }
                units.PushBack(std::move(unit), allocator);
            }
            break;
        }
    }
    JsonTools::setInteger(reward, "cash", cash, allocator);
    JsonTools::set(reward, "unit", std::move(units), allocator);
    return reward;
}

}  // namespace gameserver

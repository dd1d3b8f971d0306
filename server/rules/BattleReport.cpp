/*
 * Turns one side's battle report into the JSON object its news item carries.
 */
#include "server/rules/BattleReport.h"

#include "server/world/JsonTools.h"

namespace gameserver {

// Writes all seven members, zeros included, and keeps the signs. The allocator's document must
// outlive the returned value, which may hold memory from it.
rapidjson::Value BattleReport::details(rapidjson::Document::AllocatorType& allocator) const {
    rapidjson::Value details(rapidjson::kObjectType);
    JsonTools::set(details, "isWin", rapidjson::Value(won), allocator);
    JsonTools::setInteger(details, "use_stamina", stamina, allocator);
    JsonTools::setInteger(details, "xp", experience, allocator);
    JsonTools::setInteger(details, "health", healthDamage, allocator);
    JsonTools::setInteger(details, "enemy_trophy_change", trophies, allocator);
    JsonTools::setInteger(details, "coin", coins, allocator);
    JsonTools::setInteger(details, "oil", oil, allocator);
    return details;
}

}  // namespace gameserver

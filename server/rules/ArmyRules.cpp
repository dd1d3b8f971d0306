#include "server/rules/ArmyRules.h"

#include "server/rules/RuleContext.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"
#include "server/world/PlayerStore.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gameserver {

namespace {

// One side of a scout result.
struct Strength {
    std::string name;
    bool attack = true;
    int64_t unitBattle = 0;
    int64_t skill = 0;
    int64_t unitSum = 0;  // the units' own strength, before the nation's share
    int64_t wonder = 0;

    int64_t nation() const { return unitSum * ArmyRules::kNationBonusPercent / 100; }
    int64_t unit() const { return unitSum + nation(); }
    int64_t total() const { return skill + unit(); }

    rapidjson::Value toJson(JsonTools::Allocator& allocator) const {
        rapidjson::Value side(rapidjson::kObjectType);
        JsonTools::setText(side, "name", name, allocator);
        JsonTools::setInteger(side, "unit_battle", unitBattle, allocator);
        JsonTools::set(side, "isAtk", rapidjson::Value(attack), allocator);
        JsonTools::setInteger(side, "skill", skill, allocator);
        JsonTools::setInteger(side, "unit", unit(), allocator);
        JsonTools::setInteger(side, "nation", nation(), allocator);
        JsonTools::setInteger(side, "total", total(), allocator);
        JsonTools::setInteger(side, "wonder", wonder, allocator);
        return side;
    }
};

// A player's strongest units up to the army size, attack or defence figures.
Strength playerStrength(const Catalogue& catalogue, const PlayerRecord& record, bool attack) {
    Strength strength;
    strength.name = record.infoText("user_name");
    strength.attack = attack;
    strength.skill = record.info(attack ? "atk" : "def") * ArmyRules::kSkillWeight;
    strength.wonder = record.wonderEffect(attack ? "SKILL_ATTACK" : "SKILL_DEFENSE");
    std::vector<std::pair<int64_t, int64_t>> units;  // (strength of one, count held)
    for (const auto& unit : catalogue.units().GetArray()) {
        const int64_t count = record.held(Holding::Units, JsonTools::integer(unit, "unit_id"));
        if (count > 0)
            units.emplace_back(JsonTools::integer(unit, attack ? "attack" : "defense"), count);
    }
    std::sort(units.begin(), units.end(), [](const auto& a, const auto& b) { return a > b; });
    int64_t room = record.allowedUnitCount() + record.wonderEffect("UNIT_BATTLE");
    for (const auto& [value, count] : units) {
        const int64_t taken = std::min(count, std::max<int64_t>(room, 0));
        strength.unitBattle += taken;
        strength.unitSum += taken * value;
        room -= taken;
    }
    return strength;
}

// An opponent of the battle lists, which has no stored army: figures that grow with its level.
Strength opponentStrength(std::string name, int64_t level, bool attack) {
    Strength strength;
    strength.name = std::move(name);
    strength.attack = attack;
    strength.skill = (10 + 2 * level) * ArmyRules::kSkillWeight;
    strength.unitBattle = 3 + 3 * level;
    strength.unitSum = strength.unitBattle * ((attack ? 12 : 10) + 4 * level);
    return strength;
}

// The row of `userId` in the canned battle and wanted lists, or nullopt.
std::optional<std::pair<std::string, int64_t>> findOpponent(const Catalogue& catalogue,
                                                            int64_t userId) {
    for (const char* route : {"battle/battle_list", "battle/wanted_list"}) {
        const std::string* text = catalogue.cannedAnswer(route);
        const auto document = text ? JsonTools::parse(*text) : std::nullopt;
        const auto* rows = document ? JsonTools::member(*document, "battle_list") : nullptr;
        if (!rows || !rows->IsArray()) continue;
        for (const auto& row : rows->GetArray()) {
            if (JsonTools::integer(row, "user_id", -1) == userId) {
                return std::make_pair(JsonTools::text(row, "user_name"),
                                      JsonTools::integer(row, "level", 1));
            }
        }
    }
    return std::nullopt;
}

rapidjson::Value copyWith(const rapidjson::Value& record, JsonTools::Allocator& allocator) {
    return rapidjson::Value(record, allocator);
}

constexpr std::array kRules = {
    Rule{"user/scout", true, &ArmyRules::scout},
    Rule{"unit/main", true, &ArmyRules::unitMain},
    Rule{"mission/main", true, &ArmyRules::missionMain},
};

bool checkFixtures(const Catalogue& catalogue, std::string& error) {
    return catalogue.checkRecords("army", "units", "units",
                                  {"unit_id", "unit_type", "grade", "attack", "defense", "upkeep"},
                                  error) &&
           catalogue.checkObject("army", "units", "combine_info", error) &&
           catalogue.checkRecords("army", "missions", "mission_type", {"mission_type", "min_level"},
                                  error) &&
           catalogue.checkRecords("army", "missions", "missions",
                                  {"mission_id", "mission_type", "progress_max"}, error);
}

}  // namespace

RuleArea ArmyRules::area() {
    return {"army", kRules, &checkFixtures};
}

ActionAnswer ArmyRules::unitMain(RuleContext& context) {
    const PlayerRecord record(*context.storedPlayer());
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    rapidjson::Value list(rapidjson::kObjectType);
    for (const auto& unit : context.catalogue.units().GetArray()) {
        const std::string type = std::to_string(JsonTools::integer(unit, "unit_type"));
        if (!JsonTools::member(list, type)) {
            JsonTools::set(list, type, rapidjson::Value(rapidjson::kObjectType), allocator);
        }
        const int64_t unitId = JsonTools::integer(unit, "unit_id");
        auto entry = copyWith(unit, allocator);
        JsonTools::setInteger(entry, "unit_count", record.held(Holding::Units, unitId), allocator);
        JsonTools::set(*JsonTools::member(list, type), std::to_string(unitId), std::move(entry),
                       allocator);
    }
    JsonTools::setInteger(list, "unit_count", record.unitCount(), allocator);
    JsonTools::setInteger(list, "user_allowed_unit_count", record.allowedUnitCount(), allocator);
    JsonTools::set(answer, "unit_list", std::move(list), allocator);
    JsonTools::set(answer, "unit_combine_info",
                   copyWith(context.catalogue.unitCombineInfo(), allocator), allocator);
    return ActionAnswer::json(answer);
}

ActionAnswer ArmyRules::missionMain(RuleContext& context) {
    const PlayerRecord record(*context.storedPlayer());
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    JsonTools::set(answer, "mission_type", copyWith(context.catalogue.missionTypes(), allocator),
                   allocator);
    rapidjson::Value missions(rapidjson::kArrayType);
    for (const auto& mission : context.catalogue.missions().GetArray()) {
        const int64_t missionId = JsonTools::integer(mission, "mission_id");
        auto entry = copyWith(mission, allocator);
        JsonTools::setInteger(entry, "progress", record.mission(missionId, "progress"), allocator);
        JsonTools::setInteger(entry, "mission_rank", record.mission(missionId, "mission_rank"),
                              allocator);
        missions.PushBack(std::move(entry), allocator);
    }
    rapidjson::Value data(rapidjson::kObjectType);
    JsonTools::set(data, "mission_list", std::move(missions), allocator);
    JsonTools::set(answer, "mission_main_data", std::move(data), allocator);
    return ActionAnswer::json(answer);
}

ActionAnswer ArmyRules::scout(RuleContext& context) {
    const auto targetId = context.integerField("target_id", 1, INT64_MAX);
    if (!targetId) return RuleContext::invalidParameter("target_id");
    const auto type = context.textField("type");
    if (!type || (*type != "atk" && *type != "def")) return RuleContext::invalidParameter("type");
    const bool attack = *type == "atk";

    PlayerRecord record(*context.storedPlayer());
    if (*targetId == record.info("user_id")) return RuleContext::invalidParameter("target_id");
    Strength enemy;
    if (const auto* stored = context.store.findByUserId(*targetId)) {
        enemy = playerStrength(context.catalogue, PlayerRecord(*stored), !attack);
    } else if (const auto opponent = findOpponent(context.catalogue, *targetId)) {
        enemy = opponentStrength(opponent->first, opponent->second, !attack);
    } else {
        return ActionAnswer::failure(kResultRefused, "There is no such player");
    }
    const int64_t spies = record.held(Holding::Items, kSpyItem);
    if (spies < 1) return ActionAnswer::failure(kResultRefused, "You have no spy left");
    record.setHeld(Holding::Items, kSpyItem, spies - 1);

    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    rapidjson::Value info(rapidjson::kObjectType);
    JsonTools::set(info, "user_info",
                   playerStrength(context.catalogue, record, attack).toJson(allocator), allocator);
    auto enemyJson = enemy.toJson(allocator);
    JsonTools::setInteger(enemyJson, "id", *targetId, allocator);
    JsonTools::set(info, "enemy_info", std::move(enemyJson), allocator);
    JsonTools::set(answer, "scout_info", std::move(info), allocator);
    rapidjson::Value item(rapidjson::kObjectType);
    JsonTools::setInteger(item, "item_id", kSpyItem, allocator);
    JsonTools::setInteger(item, "item_count", spies - 1, allocator);
    JsonTools::set(answer, "item_info", std::move(item), allocator);
    return context.commit(record, answer);
}

}  // namespace gameserver

/*
 * Gathers the figures one side brings to a fight. A stored player's come from its record and the
 * unit catalogue, a listed opponent's from its level alone. Both leave the nation's share out of
 * unitSum, since the header's accessors add it when the total is read.
 */
#include "server/rules/ArmyStrength.h"

#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"

#include <algorithm>
#include <utility>

namespace gameserver {

ArmyStrength ArmyStrength::ofPlayer(const Catalogue& catalogue, const PlayerRecord& record,
                                    bool attack) {
    ArmyStrength strength;
    strength.name = record.infoText("user_name");
    strength.attack = attack;
    strength.skill = record.info(attack ? "atk" : "def") * kSkillWeight;
    strength.wonder = record.wonderEffect(attack ? "SKILL_ATTACK" : "SKILL_DEFENSE");
    std::vector<std::pair<int64_t, Fielded>> held;  // (strength of one, the units held)
    for (const auto& unit : catalogue.units().GetArray()) {
        const int64_t count = record.held(Holding::Units, JsonTools::integer(unit, "unit_id"));
        if (count > 0) {
            held.emplace_back(JsonTools::integer(unit, attack ? "attack" : "defense"),
                              Fielded{&unit, count});
        }
    }
    // The stable sort keeps units of equal strength in catalogue order, so the fielded list comes
    // out the same for the same holdings.
    std::stable_sort(held.begin(), held.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    strength.allowed = record.allowedUnitCount() + record.wonderEffect("UNIT_BATTLE");
    int64_t room = strength.allowed;
    // With room for 10, 7 units of strength 50 and 8 of strength 30 field 7 and 3, and unitSum is
    // 350 + 90 = 440. An allowance of zero or less fields none.
    for (const auto& [value, units] : held) {
        const int64_t taken = std::min(units.count, std::max<int64_t>(room, 0));
        if (taken == 0) break;
        strength.unitBattle += taken;
        strength.unitSum += taken * value;
        strength.fielded.push_back({units.unit, taken});
        room -= taken;
    }
    return strength;
}

ArmyStrength ArmyStrength::ofOpponent(std::string name, int64_t level, bool attack) {
    ArmyStrength strength;
    strength.name = std::move(name);
    strength.attack = attack;
    // Level 5 in attack gives skill 20 * 4 = 80 and 18 units of strength 32, so unitSum is 576.
    strength.skill = (10 + 2 * level) * kSkillWeight;
    strength.unitBattle = 3 + 3 * level;
    strength.allowed = strength.unitBattle;
    strength.unitSum = strength.unitBattle * ((attack ? 12 : 10) + 4 * level);
    return strength;
}

}  // namespace gameserver

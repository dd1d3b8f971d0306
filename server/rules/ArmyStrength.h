#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gameserver {

class Catalogue;
class PlayerRecord;

// The strength one side brings to a fight, in attack or in defence: the strongest units it holds
// up to its army size, its skill points and its nation's share of the units' strength. Scouting
// reports it and battles are decided by it.
struct ArmyStrength {
    // Strength: a skill point counts this much, and a player's nation adds this share of the
    // units' strength.
    static constexpr int64_t kSkillWeight = 4;
    static constexpr int64_t kNationBonusPercent = 10;

    struct Fielded {
        const rapidjson::Value* unit;  // the catalogue record
        int64_t count;
    };

    std::string name;
    bool attack = true;
    // Units fielded, and the room the side had for them.
    int64_t unitBattle = 0;
    int64_t allowed = 0;
    int64_t skill = 0;
    int64_t unitSum = 0;  // the units' own strength, before the nation's share
    int64_t wonder = 0;
    // Strongest first; empty for an opponent of the lists, which has no stored army.
    std::vector<Fielded> fielded;

    int64_t nation() const { return unitSum * kNationBonusPercent / 100; }
    int64_t unit() const { return unitSum + nation(); }
    int64_t total() const { return skill + unit(); }

    static ArmyStrength ofPlayer(const Catalogue& catalogue, const PlayerRecord& record,
                                 bool attack);
    // An opponent of the battle lists, which has no stored army: figures that grow with its
    // level.
    static ArmyStrength ofOpponent(std::string name, int64_t level, bool attack);
};

}  // namespace gameserver

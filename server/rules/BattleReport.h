#pragma once

#include <rapidjson/document.h>

#include <cstdint>

namespace gameserver {

// The battle report each side of a battle finds in its news: an item from the other side with
// what the battle moved for its reader, in the members the news card reads ("isWin",
// "use_stamina", "xp", "health", "enemy_trophy_change", "coin", "oil").
struct BattleReport {
    bool won = false;
    int64_t stamina = 0;       // the attack's cost: a raid's marks the raid texts
    int64_t experience = 0;    // gained
    int64_t healthDamage = 0;  // taken
    int64_t trophies = 0;      // signed
    int64_t coins = 0;         // signed
    int64_t oil = 0;           // signed

    rapidjson::Value details(rapidjson::Document::AllocatorType& allocator) const;
};

}  // namespace gameserver

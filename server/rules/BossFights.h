#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace gameserver {

class Catalogue;
class PlayerRecord;
class RuleContext;

// The boss fights of the shared world (the battle area's "boss_fights"), summoned and world
// alike, with the moments that decide their state. A fight:
//   {"battle_id": 5001, "type": 1, "boss_id": 1, "summoner": 2001, "summoner_name": "...",
//    "start": t, "end": t, "reward_at": t, "hp": n, "boss_hp": n,
//    "joined": [{"user_id", "user_name", "level", "nation_id", "damage", "attack_count"}],
//    "chat": [{news record}, ...]}
// "end" is the planned end until a kill puts the kill's moment there. The world bosses come
// from the fixture, placed on the clock the first time the world is read, and so do the fights
// of a saved world, which hold "starts_in" and "lasts" in place of "start" and "end". A world
// boss's "rewards_paid" is 1 once its attackers have had their rewards.
class BossFights {
public:
    static constexpr int64_t kWorldType = 0;
    static constexpr int64_t kSummonedType = 1;
    static constexpr int64_t kFirstBattleId = 5001;
    static constexpr const char* kFixture = "bosses";

    // The fights of the context's world copy, which the next commit saves.
    explicit BossFights(RuleContext& context);

    rapidjson::Value* find(int64_t battleId);
    std::vector<rapidjson::Value*> all();
    // A new summoned fight of `boss` by the player, running from now.
    rapidjson::Value& summon(const rapidjson::Value& boss, const PlayerRecord& summoner);
    bool remove(int64_t battleId);
    rapidjson::Document::AllocatorType& allocator();

    // The fixture's definitions.
    static const rapidjson::Value* summonBoss(const Catalogue& catalogue, int64_t bossId);
    static const rapidjson::Value& summonBosses(const Catalogue& catalogue);
    static const rapidjson::Value& rewardData(const Catalogue& catalogue);
    // The definition of a fight's boss (summoned or world), or null.
    static const rapidjson::Value* bossOf(const Catalogue& catalogue,
                                          const rapidjson::Value& fight);

    // States at `now`.
    static bool hasStarted(const rapidjson::Value& fight, int64_t now);
    static bool isOver(const rapidjson::Value& fight, int64_t now);
    static bool isRunning(const rapidjson::Value& fight, int64_t now) {
        return hasStarted(fight, now) && !isOver(fight, now);
    }
    // Below 0 while the fight is not over (the seconds to its end, at least 1), else the seconds
    // since it ended.
    static int64_t killDate(const rapidjson::Value& fight, int64_t now);
    // The player's row of the fight, or null when the player has not attacked it.
    static rapidjson::Value* joinedRow(rapidjson::Value& fight, int64_t userId);
    static const rapidjson::Value* joinedRow(const rapidjson::Value& fight, int64_t userId);

private:
    void placeWorldBosses();
    void placeSavedFights(rapidjson::Value& fights);

    RuleContext& m_context;
    rapidjson::Document& m_world;
};

}  // namespace gameserver

#pragma once

#include <rapidjson/document.h>

#include <array>
#include <string>
#include <string_view>

namespace gameserver {

class Catalogue;
class PlayerRecord;

// What user/profile shows of a player, g_target_info:
//   "user_info":     user_id, user_name, nation_id, level, rank, trophy (as text) and, for a
//                    clan member, clan_user_info {clan_id, clan_name}
//   "achieve":       "1" to "18": the achievement with the player's level (0 to 3) and
//                    points in it; army/achievements.json describes those that mission runs
//                    count, battle/achievements.json those that battles count,
//                    social/achievements.json the others
//   "unit_list":     by unit type, then unit id: the catalogue record with unit_count
//   "building_list": by building type, then building id: the record with building_count
//   "wonder_list":   by wonder type, then wonder id: the record with wonder_level
// The lists hold only what the player owns, in catalogue order. A player's progress in the
// achievements that missions or battles count is kept where they count it (CountedAchievements,
// the army and battle parts of the record); in the others it is the social part: "achievements":
// {"7": {"level": 1, "point": 40}}; an achievement missing there is at level 0 with no points.
class PlayerProfile {
public:
    static constexpr const char* kArea = "social";
    // The areas whose actions count achievements of their own.
    static constexpr std::array<std::string_view, 2> kCountingAreas = {"army", "battle"};
    static constexpr const char* kAchievementsFixture = "achievements";
    static constexpr int kAchievements = 18;

    // clan: the player's g_clan_info (null without a clan).
    static rapidjson::Value targetInfo(const Catalogue& catalogue, const PlayerRecord& record,
                                       const rapidjson::Value& clan,
                                       rapidjson::Document::AllocatorType& allocator);

    // social/achievements.json: "achievements", records with achieve_id, the goal of each level
    // ("level_1" to "level_3") and its rewards ("reward_skill_N", "reward_cash_N"); with the
    // counting areas' it describes each number from 1 to 18 once.
    static bool checkFixtures(const Catalogue& catalogue, std::string& error);
};

}  // namespace gameserver

#pragma once

#include <rapidjson/document.h>

#include <string>

namespace gameserver {

class Catalogue;
class PlayerRecord;

// What user/profile shows of a player, g_target_info:
//   "user_info":     user_id, user_name, nation_id, level, rank, trophy (as text) and, for a
//                    clan member, clan_user_info {clan_id, clan_name}
//   "achieve":       "1" to "18": the achievement with the player's level (0 to 3) and
//                    points in it; army/achievements.json describes those that mission runs
//                    count, social/achievements.json the others
//   "unit_list":     by unit type, then unit id: the catalogue record with unit_count
//   "building_list": by building type, then building id: the record with building_count
//   "wonder_list":   by wonder type, then wonder id: the record with wonder_level
// The lists hold only what the player owns, in catalogue order. A player's progress in the
// achievements that missions count is kept by the mission runs in the army part of the record;
// in the others it is the social part: "achievements": {"7": {"level": 1, "point": 40}}; an
// achievement missing there is at level 0 with no points.
class PlayerProfile {
public:
    static constexpr const char* kArea = "social";
    static constexpr const char* kMissionArea = "army";
    static constexpr const char* kAchievementsFixture = "achievements";
    static constexpr int kAchievements = 18;

    // clan: the player's g_clan_info (null without a clan).
    static rapidjson::Value targetInfo(const Catalogue& catalogue, const PlayerRecord& record,
                                       const rapidjson::Value& clan,
                                       rapidjson::Document::AllocatorType& allocator);

    // social/achievements.json: "achievements", records with achieve_id, the goal of each level
    // ("level_1" to "level_3") and its rewards ("reward_skill_N", "reward_cash_N"); with the
    // army's it describes each number from 1 to 18 once.
    static bool checkFixtures(const Catalogue& catalogue, std::string& error);
};

}  // namespace gameserver

#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace gameserver {

class Catalogue;
class PlayerRecord;

// The achievements an area's own actions count (mission runs, battles): the area's fixture
// "achievements" lists them, each with the counter it reads ("counts") and the goal of each of
// its steps; the player's progress is the area's part of the record,
//   "achievements": {"<counter>": n, ..., "levels": {"<achieve_id>": step reached}}.
// Reaching a step gives its skill points and cash at once.
class CountedAchievements {
public:
    static constexpr int64_t kSteps = 3;
    static constexpr const char* kFixture = "achievements";

    // The area's progress in the record, made when the record has none yet.
    CountedAchievements(const Catalogue& catalogue, std::string_view area, PlayerRecord& record);

    // Adds to a counter; nothing is reached until reachSteps().
    void count(std::string_view counter, int64_t more);
    // Every step the counters now reach and the record has not, each rewarded once, in the
    // fixture's order: the records the result screens chain ("achieve_level_up").
    rapidjson::Value reachSteps(rapidjson::Document::AllocatorType& allocator);

    // The fixture's records of the area (an array, empty when it has none).
    static const rapidjson::Value& records(const Catalogue& catalogue, std::string_view area);
    // The step reached and the count of a stored record's progress in one achievement.
    static int64_t stepOf(const PlayerRecord& record, std::string_view area,
                          const rapidjson::Value& achievement);
    static int64_t pointOf(const PlayerRecord& record, std::string_view area,
                           const rapidjson::Value& achievement);
    // The achievement records of <area>/<name>.json carry the integers every achievement has:
    // its id, the goal of each step and each step's skill points and cash.
    static bool checkRecordFields(const Catalogue& catalogue, std::string_view area,
                                  std::string_view name, std::string& error);
    // Every record has those integers and names a counter and rising goals.
    static bool checkFixture(const Catalogue& catalogue, std::string_view area, std::string& error);

private:
    rapidjson::Value& progress();

    const Catalogue& m_catalogue;
    std::string m_area;
    PlayerRecord& m_record;
};

}  // namespace gameserver

#pragma once

#include <rapidjson/document.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

// The small game world the server answers from, read once at start from the fixture folder
// (server/data): the starting player, the unit and mission catalogues (army/), the building,
// wonder and shop catalogues (economy/), the extra members of the player's main page, and canned
// answers for actions without rules (answers/<module>/<action>.json). Read-only after load, so it may be shared between threads.
class Catalogue {
public:
    // Reads and checks every file; on failure `error` names the file and what is wrong.
    bool load(const std::filesystem::path& folder, std::string& error);

    const rapidjson::Value& playerTemplate() const { return m_player; }
    const rapidjson::Value& userMainExtras() const { return m_userMain; }
    const rapidjson::Value& units() const;            // array of unit records
    const rapidjson::Value& unitCombineInfo() const;  // object
    const rapidjson::Value& missionTypes() const;     // array
    const rapidjson::Value& missions() const;         // array of mission records
    const rapidjson::Value& buildings() const;        // array of building records
    const rapidjson::Value& wonders() const;          // array of wonder records
    const rapidjson::Value& shopItems() const;        // array of shop item records

    const rapidjson::Value* unit(int64_t unitId) const;
    const rapidjson::Value* shopItem(int64_t itemId) const;
    const rapidjson::Value* building(int64_t buildingId) const;
    // The catalogue units of one grade, in catalogue order.
    std::vector<const rapidjson::Value*> unitsOfGrade(int64_t grade) const;

    // The canned answer of an action without rules, by route name ("battle/battle_list").
    const std::string* cannedAnswer(const std::string& routeName) const;

private:
    bool loadFile(const std::filesystem::path& file, rapidjson::Document& into,
                  std::string& error) const;
    bool loadCannedAnswers(const std::filesystem::path& folder, std::string& error);

    rapidjson::Document m_player;
    rapidjson::Document m_userMain;
    rapidjson::Document m_units;
    rapidjson::Document m_missions;
    rapidjson::Document m_buildings;
    rapidjson::Document m_wonders;
    rapidjson::Document m_shop;
    std::map<std::string, std::string> m_canned;
};

}  // namespace gameserver

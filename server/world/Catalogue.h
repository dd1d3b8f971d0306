#pragma once

#include <rapidjson/document.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gameserver {

// The small game world the server answers from, read once at start from the fixture folder
// (server/data):
//   player_template.json   the starting player
//   user_main.json         the extra members of the player's main page
//   <area>/<name>.json     an area's fixture files, each a JSON object: army/units.json,
//                          economy/shop_items.json, players/veteran.json (saved players); a
//                          file {"base": "veteran", ...} is the file veteran.json of its folder
//                          with the file's other members folded in (objects member by member)
//   answers/<module>/<action>.json   canned answers of actions without rules
//   pictures/<name>.<ext>  pictures the server hands out by GET (the home screen's banners)
// Every folder but answers/ is an area's: its files are read without knowing them, and the
// area's rules check what they need of them (RuleArea::checkFixtures). Read-only after load,
// so it may be shared between threads.
class Catalogue {
public:
    // Reads every file and checks the world-wide ones; on failure `error` names the file and
    // what is wrong.
    bool load(const std::filesystem::path& folder, std::string& error);

    // The fixture file <area>/<name>.json, or null when there is none.
    const rapidjson::Value* fixture(std::string_view area, std::string_view name) const;
    // The names of an area's fixture files, in order.
    std::vector<std::string> fixtureNames(std::string_view area) const;
    // Where an area's files are, for error messages.
    std::filesystem::path fixturePath(std::string_view area, std::string_view name) const;

    const rapidjson::Value& playerTemplate() const { return m_player; }
    const rapidjson::Value& userMainExtras() const { return m_userMain; }
    // The army and economy catalogues, checked by their areas' rules.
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
    const rapidjson::Value* wonder(int64_t wonderId) const;
    // The catalogue units of one grade, in catalogue order.
    std::vector<const rapidjson::Value*> unitsOfGrade(int64_t grade) const;

    // The bytes of pictures/<fileName> ("banner_world_boss.jpg"), or null when there is none.
    const std::string* picture(std::string_view fileName) const;

    // The canned answer of an action without rules, by route name ("battle/battle_list").
    const std::string* cannedAnswer(const std::string& routeName) const;

    // For the areas' fixture checks: the array member `records` of <area>/<name>.json holds
    // objects whose members `integers` are integers; false with `error` naming the file and what
    // is wrong, also when there is no such file.
    bool checkRecords(std::string_view area, std::string_view name, std::string_view records,
                      std::initializer_list<std::string_view> integers, std::string& error) const;
    // <area>/<name>.json has the object member `member`.
    bool checkObject(std::string_view area, std::string_view name, std::string_view member,
                     std::string& error) const;

private:
    // What is wrong with a document's member; empty when nothing is.
    static std::string recordsProblem(const rapidjson::Value& document, std::string_view records,
                                      std::initializer_list<std::string_view> integers);
    static std::string objectProblem(const rapidjson::Value& document, std::string_view member);
    bool checkFixture(std::string_view area, std::string_view name,
                      const std::function<std::string(const rapidjson::Value&)>& problemOf,
                      std::string& error) const;
    bool loadFile(const std::filesystem::path& file, rapidjson::Document& into,
                  std::string& error) const;
    bool loadAreas(const std::filesystem::path& folder, std::string& error);
    // Makes every file of the area that names a base from that base.
    bool resolveBases(const std::filesystem::path& areaFolder, std::string& error);
    bool loadCannedAnswers(const std::filesystem::path& folder, std::string& error);
    bool loadPictures(const std::filesystem::path& folder, std::string& error);
    const rapidjson::Value& arrayOf(std::string_view area, std::string_view name,
                                    std::string_view member) const;

    std::filesystem::path m_folder;
    rapidjson::Document m_player;
    rapidjson::Document m_userMain;
    // By "<area>/<name>".
    std::map<std::string, rapidjson::Document, std::less<>> m_fixtures;
    std::map<std::string, std::string> m_canned;
    std::map<std::string, std::string, std::less<>> m_pictures;
};

}  // namespace gameserver

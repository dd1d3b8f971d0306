#include "server/world/Catalogue.h"

#include "server/http/RouteTable.h"
#include "server/world/JsonTools.h"

#include <fstream>
#include <initializer_list>
#include <sstream>

namespace gameserver {

namespace {

const rapidjson::Value& emptyArray() {
    static const rapidjson::Value empty(rapidjson::kArrayType);
    return empty;
}

const rapidjson::Value& arrayMember(const rapidjson::Value& document, std::string_view name) {
    const auto* value = JsonTools::member(document, name);
    return value && value->IsArray() ? *value : emptyArray();
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every element of the array member `name` is an object whose `integers` are integers.
bool checkRecords(const rapidjson::Value& document, const char* name,
                  std::initializer_list<const char*> integers, std::string& error) {
    const auto* records = JsonTools::member(document, name);
    if (!records || !records->IsArray()) {
        error = std::string("\"") + name + "\" must be an array";
        return false;
    }
    for (const auto& record : records->GetArray()) {
        for (const char* key : integers) {
            const auto* value = JsonTools::member(record, key);
            if (!value || !value->IsInt64()) {
                error = std::string("every entry of \"") + name + "\" needs the integer \"" + key +
                        "\"";
                return false;
            }
        }
    }
    return true;
}

bool checkObject(const rapidjson::Value& document, const char* name, std::string& error) {
    const auto* value = JsonTools::member(document, name);
    if (value && value->IsObject()) return true;
    error = std::string("\"") + name + "\" must be an object";
    return false;
}

const rapidjson::Value* findById(const rapidjson::Value& records, const char* key, int64_t id) {
    for (const auto& record : records.GetArray()) {
        if (JsonTools::integer(record, key, -1) == id) return &record;
    }
    return nullptr;
}

}  // namespace

bool Catalogue::loadFile(const std::filesystem::path& file, rapidjson::Document& into,
                         std::string& error) const {
    const auto text = readFile(file);
    if (!text) {
        error = "cannot read " + file.string();
        return false;
    }
    into.Parse(text->data(), text->size());
    if (into.HasParseError() || !into.IsObject()) {
        error = file.string() + ": not a JSON object";
        return false;
    }
    return true;
}

bool Catalogue::load(const std::filesystem::path& folder, std::string& error) {
    struct FileCheck {
        const char* file;
        rapidjson::Document* document;
    };
    const FileCheck files[] = {
        {"player_template.json", &m_player},
        {"user_main.json", &m_userMain},
        {"army/units.json", &m_units},
        {"army/missions.json", &m_missions},
        {"economy/buildings.json", &m_buildings},
        {"economy/wonders.json", &m_wonders},
        {"economy/shop_items.json", &m_shop},
    };
    for (const auto& entry : files) {
        if (!loadFile(folder / entry.file, *entry.document, error)) return false;
    }
    std::string problem;
    const auto fail = [&](const char* file) {
        error = (folder / file).string() + ": " + problem;
        return false;
    };
    if (!checkObject(m_player, "user_info", problem) ||
        !checkObject(m_player, "clan_info", problem) || !checkObject(m_player, "units", problem) ||
        !checkObject(m_player, "items", problem) || !checkObject(m_player, "buildings", problem)) {
        return fail("player_template.json");
    }
    if (!checkRecords(m_units, "units",
                      {"unit_id", "unit_type", "grade", "attack", "defense", "upkeep"}, problem) ||
        !checkObject(m_units, "combine_info", problem)) {
        return fail("army/units.json");
    }
    if (!checkRecords(m_missions, "mission_type", {"mission_type", "min_level"}, problem) ||
        !checkRecords(m_missions, "missions", {"mission_id", "mission_type", "progress_max"},
                      problem)) {
        return fail("army/missions.json");
    }
    if (!checkRecords(m_buildings, "buildings", {"building_id", "plus_point"}, problem)) {
        return fail("economy/buildings.json");
    }
    if (!checkRecords(m_wonders, "wonders", {"wonder_id"}, problem))
        return fail("economy/wonders.json");
    if (!checkRecords(m_shop, "items", {"item_id", "price"}, problem)) {
        return fail("economy/shop_items.json");
    }
    return loadCannedAnswers(folder / "answers", error);
}

bool Catalogue::loadCannedAnswers(const std::filesystem::path& folder, std::string& error) {
    m_canned.clear();
    for (const auto& route : RouteTable::actions()) {
        const auto file =
            folder / std::string(route.module) / (std::string(route.action) + ".json");
        std::error_code ignored;
        if (!std::filesystem::exists(file, ignored)) continue;
        rapidjson::Document document;
        if (!loadFile(file, document, error)) return false;
        m_canned.emplace(route.name(), JsonTools::write(document));
    }
    return true;
}

const rapidjson::Value& Catalogue::units() const {
    return arrayMember(m_units, "units");
}

const rapidjson::Value& Catalogue::unitCombineInfo() const {
    return *JsonTools::member(m_units, "combine_info");
}

const rapidjson::Value& Catalogue::missionTypes() const {
    return arrayMember(m_missions, "mission_type");
}

const rapidjson::Value& Catalogue::missions() const {
    return arrayMember(m_missions, "missions");
}

const rapidjson::Value& Catalogue::buildings() const {
    return arrayMember(m_buildings, "buildings");
}

const rapidjson::Value& Catalogue::wonders() const {
    return arrayMember(m_wonders, "wonders");
}

const rapidjson::Value& Catalogue::shopItems() const {
    return arrayMember(m_shop, "items");
}

const rapidjson::Value* Catalogue::unit(int64_t unitId) const {
    return findById(units(), "unit_id", unitId);
}

const rapidjson::Value* Catalogue::shopItem(int64_t itemId) const {
    return findById(shopItems(), "item_id", itemId);
}

const rapidjson::Value* Catalogue::building(int64_t buildingId) const {
    return findById(buildings(), "building_id", buildingId);
}

std::vector<const rapidjson::Value*> Catalogue::unitsOfGrade(int64_t grade) const {
    std::vector<const rapidjson::Value*> found;
    for (const auto& record : units().GetArray()) {
        if (JsonTools::integer(record, "grade", -1) == grade) found.push_back(&record);
    }
    return found;
}

const std::string* Catalogue::cannedAnswer(const std::string& routeName) const {
    const auto found = m_canned.find(routeName);
    return found == m_canned.end() ? nullptr : &found->second;
}

}  // namespace gameserver

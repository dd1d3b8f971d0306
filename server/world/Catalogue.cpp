/*
 * Loads a folder of JSON files and pictures into memory and answers lookups from it. Loading takes
 * the two top-level documents first, then the area folders, the canned answers and the pictures,
 * and stops at the first failure with its message in `error`. Area documents share one map under
 * "<area>/<name>" keys, which the typed lookups, the name listing and the fixture checks all go
 * through. Lookups hand out pointers and references into the stored data, so these hold only until
 * the next load or the catalogue's end.
 */
#include "server/world/Catalogue.h"

#include "server/http/RouteTable.h"
#include "server/world/JsonTools.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace gameserver {

namespace {

// The folder of canned answers, which belongs to no area.
constexpr std::string_view kAnswersFolder = "answers";
constexpr std::string_view kPicturesFolder = "pictures";
// The member naming the file of the same folder that a fixture file is made from.
constexpr std::string_view kBaseMember = "base";

const rapidjson::Value& emptyArray() {
    static const rapidjson::Value empty(rapidjson::kArrayType);
    return empty;
}

const rapidjson::Value& emptyObject() {
    static const rapidjson::Value empty(rapidjson::kObjectType);
    return empty;
}

// Binary mode keeps picture bytes unchanged where the platform would translate line ends. An empty
// file gives an empty string; nullopt means that the file could not be opened.
std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string fixtureKey(std::string_view area, std::string_view name) {
    std::string key(area);
    key += '/';
    key += name;
    return key;
}

// `records` must be an array, since GetArray asserts it; the callers here pass what arrayOf
// returns. The scan is linear and the first of several equal ids wins. A record without an integer
// `key` counts as id -1.
const rapidjson::Value* findById(const rapidjson::Value& records, const char* key, int64_t id) {
    for (const auto& record : records.GetArray()) {
        if (JsonTools::integer(record, key, -1) == id) return &record;
    }
    return nullptr;
}

// `changes` folded into `target`: objects member by member, everything else replaced.
void mergeInto(rapidjson::Value& target, const rapidjson::Value& changes,
               JsonTools::Allocator& allocator) {
    // Example: {"a": {"x": 1, "y": 2}} with the changes {"a": {"y": 3}} becomes {"a": {"x": 1,
    // "y": 3}}. Arrays are replaced whole, and a null is stored as a value rather than removing
    // the member.
    for (const auto& member : changes.GetObject()) {
        const std::string_view name(member.name.GetString(), member.name.GetStringLength());
        auto* stored = JsonTools::member(target, name);
        if (stored && stored->IsObject() && member.value.IsObject()) {
            mergeInto(*stored, member.value, allocator);
        } else {
            // A deep copy into the target's allocator, because resolveBases frees the document
            // that holds `changes` right after the merge.
            JsonTools::set(target, name, rapidjson::Value(member.value, allocator), allocator);
        }
    }
}

// The folders (wantFolders) or the regular files of `folder`, sorted by name.
std::vector<std::filesystem::path> entriesOf(const std::filesystem::path& folder,
                                             bool wantFolders) {
    std::vector<std::filesystem::path> found;
    std::error_code code;
    // With an error code passed in, a missing folder gives no entries instead of throwing, so
    // load() succeeds without a pictures folder.
    for (const auto& entry : std::filesystem::directory_iterator(folder, code)) {
        const bool isFolder = entry.is_directory(code);
        if (isFolder == wantFolders && (isFolder || entry.is_regular_file(code)))
            found.push_back(entry.path());
    }
    // Directory order is unspecified; sorting fixes the load order, and so which of several faulty
    // files is reported.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

// An empty array passes. With integers asked for, a record that is no object fails at the first of
// them, and so does a value such as 5.0.
std::string Catalogue::recordsProblem(const rapidjson::Value& document, std::string_view records,
                                      std::initializer_list<std::string_view> integers) {
    const auto* array = JsonTools::member(document, records);
    if (!array || !array->IsArray()) return "\"" + std::string(records) + "\" must be an array";
    for (const auto& record : array->GetArray()) {
        for (const std::string_view key : integers) {
            const auto* value = JsonTools::member(record, key);
            if (!value || !value->IsInt64()) {
                return "every entry of \"" + std::string(records) + "\" needs the integer \"" +
                       std::string(key) + "\"";
            }
        }
    }
    return {};
}

std::string Catalogue::objectProblem(const rapidjson::Value& document, std::string_view member) {
    const auto* value = JsonTools::member(document, member);
    if (value && value->IsObject()) return {};
    return "\"" + std::string(member) + "\" must be an object";
}

// An absent file is treated as the problem "missing", so both kinds of failure get the same
// "<path>: <problem>" message. On success `error` stays untouched.
bool Catalogue::checkFixture(std::string_view area, std::string_view name,
                             const std::function<std::string(const rapidjson::Value&)>& problemOf,
                             std::string& error) const {
    const auto* document = fixture(area, name);
    const std::string problem = document ? problemOf(*document) : "missing";
    if (problem.empty()) return true;
    error = fixturePath(area, name).string() + ": " + problem;
    return false;
}

bool Catalogue::checkRecords(std::string_view area, std::string_view name, std::string_view records,
                             std::initializer_list<std::string_view> integers,
                             std::string& error) const {
    return checkFixture(
        area, name,
        [&](const rapidjson::Value& document) {
            return recordsProblem(document, records, integers);
        },
        error);
}

bool Catalogue::checkObject(std::string_view area, std::string_view name, std::string_view member,
                            std::string& error) const {
    return checkFixture(
        area, name,
        [&](const rapidjson::Value& document) { return objectProblem(document, member); }, error);
}

bool Catalogue::loadFile(const std::filesystem::path& file, rapidjson::Document& into,
                         std::string& error) const {
    const auto text = readFile(file);
    if (!text) {
        error = "cannot read " + file.string();
        return false;
    }
    into.Parse(text->data(), text->size());
    // An empty file fails here too, as a parse error. The root must be an object because bases are
    // merged and members looked up on that assumption.
    if (into.HasParseError() || !into.IsObject()) {
        error = file.string() + ": not a JSON object";
        return false;
    }
    return true;
}

bool Catalogue::load(const std::filesystem::path& folder, std::string& error) {
    // Set before anything is read, because resolveBases builds its error paths from it through
    // fixturePath. After a failure the parts read so far stay in place, so the catalogue is
    // complete only when this returns true.
    m_folder = folder;
    if (!loadFile(folder / "player_template.json", m_player, error) ||
        !loadFile(folder / "user_main.json", m_userMain, error)) {
        return false;
    }
    for (const char* section : {"user_info", "units", "items", "buildings"}) {
        if (const std::string problem = objectProblem(m_player, section); !problem.empty()) {
            error = (folder / "player_template.json").string() + ": " + problem;
            return false;
        }
    }
    return loadAreas(folder, error) && loadCannedAnswers(folder / kAnswersFolder, error) &&
           loadPictures(folder / kPicturesFolder, error);
}

bool Catalogue::loadAreas(const std::filesystem::path& folder, std::string& error) {
    m_fixtures.clear();
    for (const auto& areaFolder : entriesOf(folder, true)) {
        const std::string area = areaFolder.filename().string();
        if (area == kAnswersFolder || area == kPicturesFolder) continue;
        for (const auto& file : entriesOf(areaFolder, false)) {
            if (file.extension() != ".json") continue;
            rapidjson::Document document;
            if (!loadFile(file, document, error)) return false;
            m_fixtures.emplace(fixtureKey(area, file.stem().string()), std::move(document));
        }
        // Done once the whole area is read, since a file may name a base that sorts after it.
        if (!resolveBases(areaFolder, error)) return false;
    }
    return true;
}

bool Catalogue::resolveBases(const std::filesystem::path& areaFolder, std::string& error) {
    const std::string area = areaFolder.filename().string();
    // The derived files are listed before one is rewritten. A finished file has lost its "base"
    // member, so checking for that member instead would let a chain of bases pass or fail by name
    // order.
    std::vector<std::string> derived;
    for (const auto& name : fixtureNames(area)) {
        if (JsonTools::member(*fixture(area, name), kBaseMember)) derived.push_back(name);
    }
    for (const auto& name : derived) {
        auto& document = m_fixtures.find(fixtureKey(area, name))->second;
        const auto* base = JsonTools::member(document, kBaseMember);
        const std::string baseName = base->IsString() ? base->GetString() : "";
        const auto* from = fixture(area, baseName);
        // Refuses an unknown base, a base that is itself derived, and a file that names itself, as
        // that one is in `derived` too.
        if (!from || std::find(derived.begin(), derived.end(), baseName) != derived.end()) {
            error = fixturePath(area, name).string() +
                    ": \"base\" must name another file of its folder that has no base itself";
            return false;
        }
        // Built in a document of its own, so the base stays unchanged for other files that name
        // it.
        rapidjson::Document made;
        made.CopyFrom(*from, made.GetAllocator());
        // Removed before the merge, or "base" would end up in the finished fixture. `base` must
        // not be used from here on; baseName is a copy.
        document.RemoveMember(kBaseMember.data());
        mergeInto(made, document, made.GetAllocator());
        document = std::move(made);
    }
    return true;
}

bool Catalogue::loadCannedAnswers(const std::filesystem::path& folder, std::string& error) {
    m_canned.clear();
    // Goes by the route table and not by the folder: a file without a matching route is not read,
    // and a route without a file is skipped.
    for (const auto& route : RouteTable::actions()) {
        const auto file =
            folder / std::string(route.module) / (std::string(route.action) + ".json");
        std::error_code ignored;
        if (!std::filesystem::exists(file, ignored)) continue;
        rapidjson::Document document;
        if (!loadFile(file, document, error)) return false;
        // Written back from the parsed form, so the stored text is compact JSON whatever the
        // file's layout.
        m_canned.emplace(route.name(), JsonTools::write(document));
    }
    return true;
}

bool Catalogue::loadPictures(const std::filesystem::path& folder, std::string& error) {
    m_pictures.clear();
    for (const auto& file : entriesOf(folder, false)) {
        const auto bytes = readFile(file);
        if (!bytes) {
            error = "cannot read " + file.string();
            return false;
        }
        // The key is the full file name with its extension, unlike a fixture's, which is the name
        // without it.
        m_pictures.emplace(file.filename().string(), *bytes);
    }
    return true;
}

const std::string* Catalogue::picture(std::string_view fileName) const {
    const auto found = m_pictures.find(fileName);
    return found == m_pictures.end() ? nullptr : &found->second;
}

const rapidjson::Value* Catalogue::fixture(std::string_view area, std::string_view name) const {
    const auto found = m_fixtures.find(fixtureKey(area, name));
    return found == m_fixtures.end() ? nullptr : &found->second;
}

// For the area "army" the prefix is "army/", so "army/units" gives "units", while the slash keeps
// out an area named "army2". The map's key order sorts the names.
std::vector<std::string> Catalogue::fixtureNames(std::string_view area) const {
    std::vector<std::string> names;
    const std::string prefix = fixtureKey(area, "");
    for (const auto& [key, document] : m_fixtures) {
        if (key.starts_with(prefix)) names.push_back(key.substr(prefix.size()));
    }
    return names;
}

std::filesystem::path Catalogue::fixturePath(std::string_view area, std::string_view name) const {
    return m_folder / std::string(area) / (std::string(name) + ".json");
}

// A missing file, a missing member and a member of another kind all end in the empty array, so
// callers can use GetArray without a check.
const rapidjson::Value& Catalogue::arrayOf(std::string_view area, std::string_view name,
                                           std::string_view member) const {
    const auto* document = fixture(area, name);
    const auto* value = document ? JsonTools::member(*document, member) : nullptr;
    return value && value->IsArray() ? *value : emptyArray();
}

const rapidjson::Value& Catalogue::units() const {
    return arrayOf("army", "units", "units");
}

const rapidjson::Value& Catalogue::unitCombineInfo() const {
    const auto* document = fixture("army", "units");
    const auto* info = document ? JsonTools::member(*document, "combine_info") : nullptr;
    return info && info->IsObject() ? *info : emptyObject();
}

const rapidjson::Value& Catalogue::missionTypes() const {
    return arrayOf("army", "missions", "mission_type");
}

const rapidjson::Value& Catalogue::missions() const {
    return arrayOf("army", "missions", "missions");
}

const rapidjson::Value& Catalogue::buildings() const {
    return arrayOf("economy", "buildings", "buildings");
}

const rapidjson::Value& Catalogue::wonders() const {
    return arrayOf("economy", "wonders", "wonders");
}

const rapidjson::Value& Catalogue::shopItems() const {
    return arrayOf("economy", "shop_items", "items");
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

const rapidjson::Value* Catalogue::wonder(int64_t wonderId) const {
    return findById(wonders(), "wonder_id", wonderId);
}

// A record without an integer grade counts as grade -1. The pointers lead into the stored
// catalogue and own nothing.
std::vector<const rapidjson::Value*> Catalogue::unitsOfGrade(int64_t grade) const {
    std::vector<const rapidjson::Value*> found;
    for (const auto& record : units().GetArray()) {
        if (JsonTools::integer(record, "grade", -1) == grade) found.push_back(&record);
    }
    return found;
}

// `routeName` has to equal the route's name() that loadCannedAnswers stored the text under.
const std::string* Catalogue::cannedAnswer(const std::string& routeName) const {
    const auto found = m_canned.find(routeName);
    return found == m_canned.end() ? nullptr : &found->second;
}

}  // namespace gameserver

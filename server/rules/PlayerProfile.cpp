/*
 * Builds the answer that shows one player to another viewer and checks at load that its
 * achievement fixtures fit together. targetInfo joins three sources into one JSON object: the
 * player's record, the clan value passed in, and catalogue records copied with the player's own
 * figure added. Both the record and the catalogue are only read, and what is built comes from the
 * caller's allocator, so the result must not outlive it. checkFixtures guards the achievement
 * part, since the two passes that fill it write to one object keyed by number.
 */
#include "server/rules/PlayerProfile.h"

#include "server/rules/CountedAchievements.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"

#include <set>
#include <string_view>
#include <vector>

namespace gameserver {

namespace {

using Allocator = JsonTools::Allocator;

// One list of what the player owns: the catalogue's records, the holding they count, and the
// names of the record's group (its type), id and the member that carries what is owned.
struct HoldingList {
    std::string_view name;
    // A pointer to the catalogue getter, so that holdings() can serve units, buildings and wonders
    // with one loop.
    const rapidjson::Value& (Catalogue::*records)() const;
    Holding holding;
    std::string_view typeKey;
    std::string_view idKey;
    std::string_view ownedKey;
};

// The order of these rows is the order of the lists in the answer; a new kind of holding needs
// only a row here.
constexpr HoldingList kHoldingLists[] = {
    {"unit_list", &Catalogue::units, Holding::Units, "unit_type", "unit_id", "unit_count"},
    {"building_list", &Catalogue::buildings, Holding::Buildings, "building_type", "building_id",
     "building_count"},
    {"wonder_list", &Catalogue::wonders, Holding::Wonders, "wonder_type", "wonder_id",
     "wonder_level"},
};

// The member is looked up again after it is set, because the value passed in was moved from. The
// reference points into the list and holds only until another group is added to it.
rapidjson::Value& groupOf(rapidjson::Value& list, const std::string& key, Allocator& allocator) {
    if (!JsonTools::member(list, key)) {
        JsonTools::set(list, key, rapidjson::Value(rapidjson::kObjectType), allocator);
    }
    return *JsonTools::member(list, key);
}

// Walks the catalogue rather than the record, which gives catalogue order and leaves out holdings
// that have no catalogue record. A catalogue table that is not an array gives an empty object.
rapidjson::Value holdings(const Catalogue& catalogue, const PlayerRecord& record,
                          const HoldingList& kind, Allocator& allocator) {
    rapidjson::Value list(rapidjson::kObjectType);
    const rapidjson::Value& records = (catalogue.*kind.records)();
    if (!records.IsArray()) return list;
    for (const auto& entry : records.GetArray()) {
        const int64_t owned = record.held(kind.holding, JsonTools::integer(entry, kind.idKey));
        if (owned < 1) continue;
        // ownedKey is written to a copy, so the shared catalogue record stays as it is for other
        // players.
        rapidjson::Value copy(entry, allocator);
        JsonTools::setInteger(copy, kind.ownedKey, owned, allocator);
        // Two levels of text keys: a unit with unit_type 2 and unit_id 7 lands at list["2"]["7"].
        // The group is made with its first owned entry, so a type of which nothing is owned has no
        // key.
        JsonTools::set(
            groupOf(list, std::to_string(JsonTools::integer(entry, kind.typeKey)), allocator),
            std::to_string(JsonTools::integer(entry, kind.idKey)), std::move(copy), allocator);
    }
    return list;
}

rapidjson::Value profileUserInfo(const PlayerRecord& record, const rapidjson::Value& clan,
                                 Allocator& allocator) {
    rapidjson::Value info(rapidjson::kObjectType);
    for (const char* key : {"user_id", "nation_id", "level", "rank"}) {
        JsonTools::setInteger(info, key, record.info(key), allocator);
    }
    JsonTools::setText(info, "user_name", record.infoText("user_name"), allocator);
    JsonTools::setText(info, "trophy", std::to_string(record.info("trophy")), allocator);
    // Without a positive clan_id the member is left out altogether, not sent empty.
    if (JsonTools::integer(clan, "clan_id") > 0) {
        rapidjson::Value member(rapidjson::kObjectType);
        JsonTools::setInteger(member, "clan_id", JsonTools::integer(clan, "clan_id"), allocator);
        JsonTools::setText(member, "clan_name", JsonTools::text(clan, "clan_name"), allocator);
        JsonTools::set(info, "clan_user_info", std::move(member), allocator);
    }
    return info;
}

// Gives nullptr when the fixture is missing, has no "achievements" member or holds something other
// than an array there, so callers need one test only.
const rapidjson::Value* achievementRecords(const Catalogue& catalogue, std::string_view area) {
    const auto* fixture = catalogue.fixture(area, PlayerProfile::kAchievementsFixture);
    const auto* records = fixture ? JsonTools::member(*fixture, "achievements") : nullptr;
    return records && records->IsArray() ? records : nullptr;
}

// The number as text is the key in the answer, in the stored progress and in the duplicate check;
// the three must agree.
std::string numberOf(const rapidjson::Value& achievement) {
    return std::to_string(JsonTools::integer(achievement, "achieve_id"));
}

void addAchievement(rapidjson::Value& list, const rapidjson::Value& achievement, int64_t level,
                    int64_t point, Allocator& allocator) {
    rapidjson::Value entry(achievement, allocator);
    // "counts" stays out of the answer; removing it from a record that lacks it does nothing.
    entry.RemoveMember("counts");
    JsonTools::setInteger(entry, "level", level, allocator);
    JsonTools::setInteger(entry, "point", point, allocator);
    JsonTools::set(list, numberOf(achievement), std::move(entry), allocator);
}

// The achievements that an area's actions count keep their progress where the area counts it.
void addCountedAchievements(const Catalogue& catalogue, const PlayerRecord& record,
                            rapidjson::Value& list, Allocator& allocator) {
    // Level and points come from CountedAchievements here, not from the social part of the record,
    // so each counting area is asked for its own achievements.
    for (const std::string_view area : PlayerProfile::kCountingAreas) {
        for (const auto& achievement : CountedAchievements::records(catalogue, area).GetArray()) {
            addAchievement(list, achievement,
                           CountedAchievements::stepOf(record, area, achievement),
                           CountedAchievements::pointOf(record, area, achievement), allocator);
        }
    }
}

void addOtherAchievements(const Catalogue& catalogue, const PlayerRecord& record,
                          rapidjson::Value& list, Allocator& allocator) {
    const auto* records = achievementRecords(catalogue, PlayerProfile::kArea);
    if (!records) return;
    const auto* progress = JsonTools::member(record.area(PlayerProfile::kArea), "achievements");
    for (const auto& achievement : records->GetArray()) {
        // Progress is stored only for numbers the player has reached something in. With {"7":
        // {"level": 1, "point": 40}}, achievement 7 shows 1 and 40, and 8 shows 0 and 0.
        const auto* reached =
            progress ? JsonTools::member(*progress, numberOf(achievement)) : nullptr;
        addAchievement(list, achievement, reached ? JsonTools::integer(*reached, "level") : 0,
                       reached ? JsonTools::integer(*reached, "point") : 0, allocator);
    }
}

rapidjson::Value achievements(const Catalogue& catalogue, const PlayerRecord& record,
                              Allocator& allocator) {
    rapidjson::Value list(rapidjson::kObjectType);
    addCountedAchievements(catalogue, record, list, allocator);
    addOtherAchievements(catalogue, record, list, allocator);
    return list;
}

}  // namespace

rapidjson::Value PlayerProfile::targetInfo(const Catalogue& catalogue, const PlayerRecord& record,
                                           const rapidjson::Value& clan, Allocator& allocator) {
    rapidjson::Value target(rapidjson::kObjectType);
    JsonTools::set(target, "user_info", profileUserInfo(record, clan, allocator), allocator);
    JsonTools::set(target, "achieve", achievements(catalogue, record, allocator), allocator);
    for (const HoldingList& kind : kHoldingLists) {
        JsonTools::set(target, kind.name, holdings(catalogue, record, kind, allocator), allocator);
    }
    return target;
}

// The record fields are checked first, then the numbers across the areas together; the first
// problem found goes into error and ends the check.
bool PlayerProfile::checkFixtures(const Catalogue& catalogue, std::string& error) {
    if (!CountedAchievements::checkRecordFields(catalogue, kArea, kAchievementsFixture, error)) {
        return false;
    }
    // The profile shows each number from 1 to 18 once, from one list or the other.
    std::set<std::string> described;
    std::vector<std::string_view> areas(kCountingAreas.begin(), kCountingAreas.end());
    areas.push_back(kArea);
    for (const std::string_view area : areas) {
        const auto* records = achievementRecords(catalogue, area);
        // A missing fixture is passed over here; the numbers it should have held are reported by
        // the loop below.
        if (!records) continue;
        for (const auto& achievement : records->GetArray()) {
            // insert() tells whether the number was new, so a repeat is caught both within one
            // fixture and between two: 5 in army and again in social fails.
            if (!described.insert(numberOf(achievement)).second) {
                error = "achievement " + numberOf(achievement) + " is described twice";
                return false;
            }
        }
    }
    // Counts upwards, so error names the lowest number that is missing.
    for (int number = 1; number <= kAchievements; ++number) {
        if (!described.count(std::to_string(number))) {
            error = "achievement " + std::to_string(number) + " is described nowhere";
            return false;
        }
    }
    return true;
}

}  // namespace gameserver

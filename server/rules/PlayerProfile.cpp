#include "server/rules/PlayerProfile.h"

#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"

#include <string_view>

namespace gameserver {

namespace {

using Allocator = JsonTools::Allocator;

// One list of what the player owns: the catalogue's records, the holding they count, and the
// names of the record's group (its type), id and the member that carries what is owned.
struct HoldingList {
    std::string_view name;
    const rapidjson::Value& (Catalogue::*records)() const;
    Holding holding;
    std::string_view typeKey;
    std::string_view idKey;
    std::string_view ownedKey;
};

constexpr HoldingList kHoldingLists[] = {
    {"unit_list", &Catalogue::units, Holding::Units, "unit_type", "unit_id", "unit_count"},
    {"building_list", &Catalogue::buildings, Holding::Buildings, "building_type", "building_id",
     "building_count"},
    {"wonder_list", &Catalogue::wonders, Holding::Wonders, "wonder_type", "wonder_id",
     "wonder_level"},
};

rapidjson::Value& groupOf(rapidjson::Value& list, const std::string& key, Allocator& allocator) {
    if (!JsonTools::member(list, key)) {
        JsonTools::set(list, key, rapidjson::Value(rapidjson::kObjectType), allocator);
    }
    return *JsonTools::member(list, key);
}

rapidjson::Value holdings(const Catalogue& catalogue, const PlayerRecord& record,
                          const HoldingList& kind, Allocator& allocator) {
    rapidjson::Value list(rapidjson::kObjectType);
    const rapidjson::Value& records = (catalogue.*kind.records)();
    if (!records.IsArray()) return list;
    for (const auto& entry : records.GetArray()) {
        const int64_t owned = record.held(kind.holding, JsonTools::integer(entry, kind.idKey));
        if (owned < 1) continue;
        rapidjson::Value copy(entry, allocator);
        JsonTools::setInteger(copy, kind.ownedKey, owned, allocator);
        JsonTools::set(
            groupOf(list, std::to_string(JsonTools::integer(entry, kind.typeKey)), allocator),
            std::to_string(JsonTools::integer(entry, kind.idKey)), std::move(copy), allocator);
    }
    return list;
}

rapidjson::Value profileUserInfo(const PlayerRecord& record, Allocator& allocator) {
    rapidjson::Value info(rapidjson::kObjectType);
    for (const char* key : {"user_id", "nation_id", "level", "rank"}) {
        JsonTools::setInteger(info, key, record.info(key), allocator);
    }
    JsonTools::setText(info, "user_name", record.infoText("user_name"), allocator);
    JsonTools::setText(info, "trophy", std::to_string(record.info("trophy")), allocator);
    rapidjson::Value clan = record.clanInfo(allocator);
    if (JsonTools::integer(clan, "clan_id") > 0) {
        rapidjson::Value member(rapidjson::kObjectType);
        JsonTools::setInteger(member, "clan_id", JsonTools::integer(clan, "clan_id"), allocator);
        JsonTools::setText(member, "clan_name", JsonTools::text(clan, "clan_name"), allocator);
        JsonTools::set(info, "clan_user_info", std::move(member), allocator);
    }
    return info;
}

rapidjson::Value achievements(const Catalogue& catalogue, const PlayerRecord& record,
                              Allocator& allocator) {
    rapidjson::Value list(rapidjson::kObjectType);
    const auto* fixture =
        catalogue.fixture(PlayerProfile::kArea, PlayerProfile::kAchievementsFixture);
    const auto* records = fixture ? JsonTools::member(*fixture, "achievements") : nullptr;
    if (!records || !records->IsArray()) return list;
    const auto* progress = JsonTools::member(record.area(PlayerProfile::kArea), "achievements");
    for (const auto& achievement : records->GetArray()) {
        const std::string number = std::to_string(JsonTools::integer(achievement, "achieve_id"));
        const auto* reached = progress ? JsonTools::member(*progress, number) : nullptr;
        rapidjson::Value entry(achievement, allocator);
        for (const char* key : {"level", "point"}) {
            JsonTools::setInteger(entry, key, reached ? JsonTools::integer(*reached, key) : 0,
                                  allocator);
        }
        JsonTools::set(list, number, std::move(entry), allocator);
    }
    return list;
}

}  // namespace

rapidjson::Value PlayerProfile::targetInfo(const Catalogue& catalogue, const PlayerRecord& record,
                                           Allocator& allocator) {
    rapidjson::Value target(rapidjson::kObjectType);
    JsonTools::set(target, "user_info", profileUserInfo(record, allocator), allocator);
    JsonTools::set(target, "achieve", achievements(catalogue, record, allocator), allocator);
    for (const HoldingList& kind : kHoldingLists) {
        JsonTools::set(target, kind.name, holdings(catalogue, record, kind, allocator), allocator);
    }
    return target;
}

bool PlayerProfile::checkFixtures(const Catalogue& catalogue, std::string& error) {
    return catalogue.checkRecords(
        kArea, kAchievementsFixture, "achievements",
        {"achieve_id", "level_1", "level_2", "level_3", "reward_skill_1", "reward_skill_2",
         "reward_skill_3", "reward_cash_1", "reward_cash_2", "reward_cash_3"},
        error);
}

}  // namespace gameserver

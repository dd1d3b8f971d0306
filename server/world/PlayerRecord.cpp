#include "server/world/PlayerRecord.h"

#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"

#include <cstdio>

namespace gameserver {

namespace {

const char* sectionName(Holding kind) {
    switch (kind) {
        case Holding::Units:
            return "units";
        case Holding::Items:
            return "items";
        case Holding::Buildings:
            return "buildings";
        case Holding::Wonders:
            return "wonders";
    }
    return "items";
}

}  // namespace

PlayerRecord::PlayerRecord(const rapidjson::Value& stored) {
    m_state.CopyFrom(stored, m_state.GetAllocator());
    if (!m_state.IsObject()) m_state.SetObject();
}

PlayerRecord PlayerRecord::create(const Catalogue& catalogue, int64_t userId, std::string_view name,
                                  int64_t chrType, std::string_view csCode) {
    PlayerRecord record(catalogue.playerTemplate());
    auto& allocator = record.m_state.GetAllocator();
    // The identity comes first in g_user_info, then the template's starting figures.
    rapidjson::Value info(rapidjson::kObjectType);
    JsonTools::setInteger(info, "user_id", userId, allocator);
    JsonTools::setText(info, "user_name", name, allocator);
    JsonTools::setText(info, "user_code", userCode(userId), allocator);
    JsonTools::setText(info, "cs_code", csCode, allocator);
    JsonTools::setInteger(info, "chr_type", chrType, allocator);
    JsonTools::setInteger(info, "nation_id", chrType, allocator);
    for (auto& member : record.section("user_info").GetObject()) {
        if (JsonTools::member(
                info, std::string_view(member.name.GetString(), member.name.GetStringLength()))) {
            continue;
        }
        info.AddMember(rapidjson::Value(member.name, allocator),
                       rapidjson::Value(member.value, allocator), allocator);
    }
    JsonTools::set(record.m_state, "user_info", std::move(info), allocator);
    return record;
}

std::string PlayerRecord::userCode(int64_t userId) {
    // 7919 is coprime with 10^6, so ids below a million never share a code.
    char code[16];
    std::snprintf(code, sizeof code, "TK%06lld",
                  static_cast<long long>((userId % 1000000) * 7919 % 1000000));
    return code;
}

rapidjson::Value& PlayerRecord::section(const char* name) {
    auto* value = JsonTools::member(m_state, name);
    if (!value || !value->IsObject()) {
        JsonTools::set(m_state, name, rapidjson::Value(rapidjson::kObjectType),
                       m_state.GetAllocator());
        value = JsonTools::member(m_state, name);
    }
    return *value;
}

const rapidjson::Value* PlayerRecord::section(const char* name) const {
    const auto* value = JsonTools::member(m_state, name);
    return value && value->IsObject() ? value : nullptr;
}

int64_t PlayerRecord::info(std::string_view member) const {
    const auto* info = section("user_info");
    return info ? JsonTools::integer(*info, member) : 0;
}

std::string PlayerRecord::infoText(std::string_view member) const {
    const auto* info = section("user_info");
    return info ? JsonTools::text(*info, member) : std::string();
}

void PlayerRecord::setInfo(std::string_view member, int64_t value) {
    JsonTools::setInteger(section("user_info"), member, value, m_state.GetAllocator());
}

void PlayerRecord::setInfoText(std::string_view member, std::string_view value) {
    JsonTools::setText(section("user_info"), member, value, m_state.GetAllocator());
}

bool PlayerRecord::mergeInfo(const rapidjson::Value& patch) {
    if (!patch.IsObject()) return false;
    auto& info = section("user_info");
    auto& allocator = m_state.GetAllocator();
    for (const auto& member : patch.GetObject()) {
        JsonTools::set(info,
                       std::string_view(member.name.GetString(), member.name.GetStringLength()),
                       rapidjson::Value(member.value, allocator), allocator);
    }
    return true;
}

int64_t PlayerRecord::wonderEffect(std::string_view name) const {
    const auto* info = section("user_info");
    const auto* effects = info ? JsonTools::member(*info, "wonder_effect") : nullptr;
    return effects ? JsonTools::integer(*effects, name) : 0;
}

int64_t PlayerRecord::mission(int64_t missionId, std::string_view member) const {
    const auto* missions = section("missions");
    const auto* progress =
        missions ? JsonTools::member(*missions, std::to_string(missionId)) : nullptr;
    return progress ? JsonTools::integer(*progress, member) : 0;
}

int64_t PlayerRecord::held(Holding kind, int64_t id) const {
    const auto* holdings = section(sectionName(kind));
    return holdings ? JsonTools::integer(*holdings, std::to_string(id)) : 0;
}

void PlayerRecord::setHeld(Holding kind, int64_t id, int64_t count) {
    JsonTools::setInteger(section(sectionName(kind)), std::to_string(id), count,
                          m_state.GetAllocator());
}

int64_t PlayerRecord::upkeep(const Catalogue& catalogue) const {
    int64_t total = 0;
    for (const auto& unit : catalogue.units().GetArray()) {
        total += JsonTools::integer(unit, "upkeep") *
                 held(Holding::Units, JsonTools::integer(unit, "unit_id"));
    }
    return total;
}

int64_t PlayerRecord::income(const Catalogue& catalogue) const {
    int64_t total = 0;
    for (const auto& building : catalogue.buildings().GetArray()) {
        total += JsonTools::integer(building, "plus_point") *
                 held(Holding::Buildings, JsonTools::integer(building, "building_id"));
    }
    return total;
}

int64_t PlayerRecord::allowedUnitCount() const {
    return kArmyBase + kArmyPerLevel * info("level");
}

int64_t PlayerRecord::unitCount() const {
    int64_t total = 0;
    if (const auto* units = section("units")) {
        for (const auto& member : units->GetObject()) {
            if (member.value.IsInt64()) total += member.value.GetInt64();
        }
    }
    return total;
}

rapidjson::Value PlayerRecord::userInfo(const Catalogue& catalogue, Allocator& allocator) const {
    rapidjson::Value info(rapidjson::kObjectType);
    if (const auto* stored = section("user_info")) info.CopyFrom(*stored, allocator);
    const int64_t upkeepTotal = upkeep(catalogue);
    const int64_t incomeTotal = income(catalogue);
    JsonTools::setInteger(info, "income", incomeTotal, allocator);
    JsonTools::setInteger(info, "upkeep", upkeepTotal, allocator);
    JsonTools::setInteger(info, "net_income", incomeTotal - upkeepTotal, allocator);
    return info;
}

rapidjson::Value PlayerRecord::clanInfo(Allocator& allocator) const {
    rapidjson::Value clan(rapidjson::kObjectType);
    if (const auto* stored = section("clan_info")) clan.CopyFrom(*stored, allocator);
    return clan;
}

}  // namespace gameserver

#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace gameserver {

class Catalogue;

// What a player holds, by catalogue id: counts of units, items and buildings, levels of wonders.
enum class Holding { Units, Items, Buildings, Wonders };

// A working copy of one player's stored state:
//   {"user_info": {...}, "clan_info": {...}, "units": {"101": 10}, "items": {"6": 1},
//    "buildings": {"1": 2}, "missions": {}}
// user_info holds the members of g_user_info that are the player's own; the figures that follow
// from the holdings (upkeep, income, net_income) are derived whenever g_user_info is written, so
// they can never disagree with the army and the buildings.
class PlayerRecord {
public:
    using Allocator = rapidjson::Document::AllocatorType;

    // Units allowed in battle: kArmyBase + kArmyPerLevel x level.
    static constexpr int64_t kArmyBase = 5;
    static constexpr int64_t kArmyPerLevel = 5;

    explicit PlayerRecord(const rapidjson::Value& stored);
    // A new player from the starting template.
    static PlayerRecord create(const Catalogue& catalogue, int64_t userId, std::string_view name,
                               int64_t chrType, std::string_view csCode);
    // The player's own code that others type to invite: "TK" and six digits, unique per id.
    static std::string userCode(int64_t userId);

    int64_t info(std::string_view member) const;
    std::string infoText(std::string_view member) const;
    void setInfo(std::string_view member, int64_t value);
    void setInfoText(std::string_view member, std::string_view value);
    // Replaces the user_info members that `patch` (an object) carries; false for a non-object.
    bool mergeInfo(const rapidjson::Value& patch);

    // A member of g_user_info's wonder_effect object; 0 when missing.
    int64_t wonderEffect(std::string_view name) const;
    // A member of the mission's progress record ("progress", "mission_rank"); 0 when missing.
    int64_t mission(int64_t missionId, std::string_view member) const;

    int64_t held(Holding kind, int64_t id) const;
    void setHeld(Holding kind, int64_t id, int64_t count);

    int64_t upkeep(const Catalogue& catalogue) const;
    int64_t income(const Catalogue& catalogue) const;
    int64_t allowedUnitCount() const;
    int64_t unitCount() const;

    // g_user_info and g_clan_info as the client reads them.
    rapidjson::Value userInfo(const Catalogue& catalogue, Allocator& allocator) const;
    rapidjson::Value clanInfo(Allocator& allocator) const;

    const rapidjson::Value& state() const { return m_state; }
    // Hands the state over for storing; the record is empty afterwards.
    rapidjson::Document take() { return std::move(m_state); }

private:
    rapidjson::Value& section(const char* name);
    const rapidjson::Value* section(const char* name) const;

    rapidjson::Document m_state;
};

}  // namespace gameserver

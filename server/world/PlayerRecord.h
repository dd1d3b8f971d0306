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
//   {"user_info": {...}, "units": {"101": 10}, "items": {"6": 1},
//    "buildings": {"1": 2}, "missions": {}, "countdowns": {"radar_time": 1700086400},
//    "areas": {"clan": {...}, "social": {...}}}
// user_info holds the members of g_user_info that are the player's own; the figures that follow
// from the holdings (upkeep, income, net_income), the user code (from the id) and the
// countdowns (from their moments and the clock) are derived whenever g_user_info is written, so
// they can never disagree with the rest of the record. Health, energy, stamina and the coin
// come back with time (Regeneration): the record holds them as of its last settle. "areas" holds
// one object per area of the rules, which only that area's rules read and write.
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
    // The player's own code that others type to invite: ten digits, the first never 0, unique
    // for every id below 9,000,000,000.
    static std::string userCode(int64_t userId);

    int64_t info(std::string_view member) const;
    std::string infoText(std::string_view member) const;
    void setInfo(std::string_view member, int64_t value);
    void setInfoText(std::string_view member, std::string_view value);
    // Replaces the user_info members that `patch` (an object) carries; false for a non-object.
    bool mergeInfo(const rapidjson::Value& patch);

    // A g_user_info member that counts down to `moment` (Unix seconds): g_user_info carries the
    // seconds left, 0 once it has passed.
    void setCountdown(std::string_view member, int64_t moment);
    // The moment a countdown member runs out; 0 when it has none.
    int64_t countdown(std::string_view member) const;
    // Forgets the countdown's moment: a regenerating figure's clock then starts again from the
    // seconds user_info holds (Regeneration).
    void removeCountdown(std::string_view member);

    // The area's own part of the record, an object (made empty when the area has none yet).
    rapidjson::Value& area(std::string_view name);
    // The area's own part of the record; a shared empty object when the area has none.
    const rapidjson::Value& area(std::string_view name) const;
    Allocator& allocator() { return m_state.GetAllocator(); }

    // A member of g_user_info's wonder_effect object; 0 when missing.
    int64_t wonderEffect(std::string_view name) const;
    // A member of the mission's progress record ("progress", "mission_rank"); 0 when missing.
    int64_t mission(int64_t missionId, std::string_view member) const;
    void setMission(int64_t missionId, std::string_view member, int64_t value);

    int64_t held(Holding kind, int64_t id) const;
    void setHeld(Holding kind, int64_t id, int64_t count);

    int64_t upkeep(const Catalogue& catalogue) const;
    int64_t income(const Catalogue& catalogue) const;
    int64_t allowedUnitCount() const;
    int64_t unitCount() const;

    // Brings the regenerating figures and the income to `now` (Regeneration): what the top
    // bar has counted since the record was last settled is then in the record too.
    void settle(const Catalogue& catalogue, int64_t now);

    // g_user_info at the clock's `now`, as the client reads it (settled to `now`).
    rapidjson::Value userInfo(const Catalogue& catalogue, int64_t now, Allocator& allocator) const;

    const rapidjson::Value& state() const { return m_state; }
    // Hands the state over for storing; the record is empty afterwards.
    rapidjson::Document take() { return std::move(m_state); }

private:
    rapidjson::Value& section(std::string_view name);
    const rapidjson::Value* section(std::string_view name) const;

    rapidjson::Document m_state;
};

}  // namespace gameserver

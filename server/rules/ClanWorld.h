#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace gameserver {

// The clans as the shared world keeps them (the clan area's part of the world):
//   {"clans": [{"clan_id": 301, "clan_name": "Iron Wolves", "clan_logo": 3,
//               "master_user_id": 2001, "msg": "...", "clan_cash": 1200,
//               "max_member_count": 20,
//               "wonder_effect": {"CLAN_DONATION": 100, "UNIT_BATTLE": 2},
//               "members": [{"user_id": 2001, "grade": 1, "donation_cash": 400}, ...],
//               "applications": [{"user_id": 2906, "msg": "..."}, ...],
//               "chat": [{"sender_id": 2002, "moment": 1700000000, "comment": "..."}, ...]}]}
// A player belongs to at most one clan, whose roster ("members") holds the player's grade; the
// leader is the member of grade 1 and also the clan's master_user_id. Chat lines are kept newest
// first. A clan's trophies are not stored: they are its members' trophies together.
//
// Works on a working copy of the world (RuleContext::world), so a refused request that changed
// nothing leaves nothing to undo; every read checks the kind of what it reads.
class ClanWorld {
public:
    using Allocator = rapidjson::Document::AllocatorType;

    enum Grade : int64_t { kLeader = 1, kElder = 2, kMember = 10 };

    explicit ClanWorld(rapidjson::Document& state);

    // The clans, an array (made empty when the world has none).
    rapidjson::Value& clans();
    rapidjson::Value* clan(int64_t clanId);
    // The clan whose roster holds the player, or null.
    rapidjson::Value* clanOf(int64_t userId);
    // A clan of that name, compared without regard to ASCII letter case; null when none.
    const rapidjson::Value* clanNamed(std::string_view name);
    int64_t nextClanId();
    rapidjson::Value& addClan(rapidjson::Value clan);
    void removeClan(int64_t clanId);

    // The roster entry of the player in the clan, or null.
    static rapidjson::Value* member(rapidjson::Value& clan, int64_t userId);
    static const rapidjson::Value* member(const rapidjson::Value& clan, int64_t userId);
    static int64_t memberCount(const rapidjson::Value& clan);
    static bool isFull(const rapidjson::Value& clan);
    void addMember(rapidjson::Value& clan, int64_t userId, int64_t grade);
    static void removeMember(rapidjson::Value& clan, int64_t userId);

    // The player's pending application to the clan, or null.
    static const rapidjson::Value* application(const rapidjson::Value& clan, int64_t userId);
    void addApplication(rapidjson::Value& clan, int64_t userId, std::string_view message);
    static void removeApplication(rapidjson::Value& clan, int64_t userId);
    // Drops every application of the player, as once the player has a clan.
    void removeApplicationsOf(int64_t userId);

    // Adds a chat line at the front and keeps the newest `kept` lines.
    void addChatLine(rapidjson::Value& clan, int64_t senderId, int64_t moment,
                     std::string_view comment, size_t kept);

    // An array member of the clan (members, applications, chat), made empty when missing.
    rapidjson::Value& list(rapidjson::Value& clan, std::string_view name);
    static const rapidjson::Value& list(const rapidjson::Value& clan, std::string_view name);

    Allocator& allocator() { return m_state.GetAllocator(); }

    // What is wrong with a clan world as a saved player's fixture gives it; empty when nothing is.
    static std::string problem(const rapidjson::Value& world);

private:
    rapidjson::Document& m_state;
};

}  // namespace gameserver

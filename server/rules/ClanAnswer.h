#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>

namespace gameserver {

class PlayerStore;

// The clan records as the client reads them, built from a clan of the world (ClanWorld) and the
// stored players, whose names, levels, nations and trophies the rosters show.
class ClanAnswer {
public:
    using Allocator = rapidjson::Document::AllocatorType;

    ClanAnswer(const PlayerStore& store, Allocator& allocator);

    // clan_user_info: the clan's summary with clan_users, its members leader first, then the
    // elders and the members, each in the order they joined. donation_time (the seconds since
    // the viewer's last donation) only on the viewer's own clan.
    rapidjson::Value clanUserInfo(const rapidjson::Value& clan,
                                  std::optional<int64_t> donationTime) const;
    // A row of guild_array (search, recommendation): clan_trophy as text.
    rapidjson::Value guildRow(const rapidjson::Value& clan) const;
    // A row of clan_apply, a clan the player applied to; user_name is its leader's.
    rapidjson::Value appliedClanRow(const rapidjson::Value& clan) const;
    // array_apply_list: the clan's applications with the applicants' records (trophy as text).
    rapidjson::Value applicationRows(const rapidjson::Value& clan) const;
    // An applicant's or member's record: user_id, user_name, level, nation_id, trophy.
    rapidjson::Value playerRow(int64_t userId) const;
    // clan_msg: the chat lines as news items (news_type 1), newest first.
    rapidjson::Value chatLines(const rapidjson::Value& clan) const;
    // g_clan_info of a member: clan_id, clan_name, clan_logo, grade, master_user_id, clan_cash.
    rapidjson::Value membership(const rapidjson::Value& clan, int64_t userId) const;

    // The clan's trophies: its members' together.
    int64_t trophies(const rapidjson::Value& clan) const;

private:
    // A member of the stored player's user_info; 0 or "" when missing.
    int64_t playerInteger(int64_t userId, const char* member) const;
    rapidjson::Value playerText(int64_t userId, const char* member) const;
    rapidjson::Value copied(const rapidjson::Value& clan, const char* member) const;

    const PlayerStore& m_store;
    Allocator& m_allocator;
};

}  // namespace gameserver

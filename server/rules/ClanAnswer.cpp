/*
 * Turns clans of the shared world into the JSON records the client shows. A clan holds only user
 * ids and clan data, so names, levels, nations and trophies are looked up in the player store each
 * time a record is built. The public methods share three small readers: two for a player's
 * user_info and one that copies a clan's own members. Nothing here changes the clan or the store;
 * the results are new values made with the allocator given at construction.
 */
#include "server/rules/ClanAnswer.h"

#include "server/rules/ClanWorld.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerStore.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace gameserver {

namespace {

// Chat lines are news items of this type (a message).
constexpr int64_t kChatNewsType = 1;
// The roster's order: leader, elders, members.
constexpr std::array<int64_t, 3> kGradeOrder = {ClanWorld::kLeader, ClanWorld::kElder,
                                                ClanWorld::kMember};

// The position in kGradeOrder is the sort key. A grade not listed there gets 3, one past the last,
// and so sorts after the members.
size_t gradeRank(int64_t grade) {
    const auto found = std::find(kGradeOrder.begin(), kGradeOrder.end(), grade);
    return static_cast<size_t>(found - kGradeOrder.begin());
}

// "2023-11-14 22:13:20" in UTC, as the news items carry their time.
std::string dateTimeText(int64_t moment) {
    const std::time_t time = static_cast<std::time_t>(moment);
    std::tm parts{};
    // A moment whose year does not fit the calendar fields gives an empty text instead of a
    // made-up date.
    if (!gmtime_r(&time, &parts)) return {};
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// Gives null both for an unknown player and for a stored one without user_info, so callers need
// only one check for either case.
const rapidjson::Value* userInfoOf(const PlayerStore& store, int64_t userId) {
    const auto* stored = store.findByUserId(userId);
    return stored ? JsonTools::member(*stored, "user_info") : nullptr;
}

}  // namespace

// Both are kept as references and must outlive this object. The values it returns use the
// allocator's memory, so they belong in a document that uses the same allocator.
ClanAnswer::ClanAnswer(const PlayerStore& store, Allocator& allocator)
    : m_store(store), m_allocator(allocator) {}

int64_t ClanAnswer::playerInteger(int64_t userId, const char* member) const {
    const auto* info = userInfoOf(m_store, userId);
    return info ? JsonTools::integer(*info, member) : 0;
}

rapidjson::Value ClanAnswer::playerText(int64_t userId, const char* member) const {
    const auto* info = userInfoOf(m_store, userId);
    // Constructing with the allocator copies the characters, which the temporary string would
    // otherwise take with it.
    return rapidjson::Value(info ? JsonTools::text(*info, member) : std::string(), m_allocator);
}

rapidjson::Value ClanAnswer::copied(const rapidjson::Value& clan, const char* member) const {
    const auto* value = JsonTools::member(clan, member);
    // A member the clan lacks becomes a JSON null. The copy is deep, so the answer shares nothing
    // that a later change to the clan could alter.
    return value ? rapidjson::Value(*value, m_allocator) : rapidjson::Value();
}

// Added up anew on each call, with one store lookup per member. A member without a stored record
// adds 0: trophies of 120 and 80 and one unknown player make 200.
int64_t ClanAnswer::trophies(const rapidjson::Value& clan) const {
    int64_t total = 0;
    for (const auto& entry : ClanWorld::list(clan, "members").GetArray()) {
        total += playerInteger(JsonTools::integer(entry, "user_id"), "trophy");
    }
    return total;
}

// An unknown player still gets a full row, with an empty name and zeros, so the client finds the
// same fields in each row.
rapidjson::Value ClanAnswer::playerRow(int64_t userId) const {
    rapidjson::Value row(rapidjson::kObjectType);
    JsonTools::setInteger(row, "user_id", userId, m_allocator);
    JsonTools::set(row, "user_name", playerText(userId, "user_name"), m_allocator);
    for (const char* member : {"level", "nation_id", "trophy"}) {
        JsonTools::setInteger(row, member, playerInteger(userId, member), m_allocator);
    }
    return row;
}

rapidjson::Value ClanAnswer::clanUserInfo(const rapidjson::Value& clan,
                                          std::optional<int64_t> donationTime) const {
    rapidjson::Value info(rapidjson::kObjectType);
    for (const char* member : {"clan_id", "clan_name", "clan_logo", "master_user_id", "msg",
                               "max_member_count", "clan_cash", "wonder_effect"}) {
        JsonTools::set(info, member, copied(clan, member), m_allocator);
    }
    const int64_t master = JsonTools::integer(clan, "master_user_id");
    JsonTools::set(info, "master_user_name", playerText(master, "user_name"), m_allocator);
    JsonTools::setInteger(info, "member_count", ClanWorld::memberCount(clan), m_allocator);
    JsonTools::setInteger(info, "clan_trophy", trophies(clan), m_allocator);
    // Left out altogether when there is no value, so that 0 can still mean a donation made just
    // now.
    if (donationTime) JsonTools::setInteger(info, "donation_time", *donationTime, m_allocator);

    // Sorting pointers leaves the clan's own member list in its stored order. They point into that
    // list, so it must not change before the rows are built.
    std::vector<const rapidjson::Value*> roster;
    for (const auto& entry : ClanWorld::list(clan, "members").GetArray()) roster.push_back(&entry);
    // The sort has to be stable, because members of equal grade keep their stored order only that
    // way. Stored as member A, elder B, leader C, elder D, the roster becomes C, B, D, A.
    std::stable_sort(roster.begin(), roster.end(), [](const auto* a, const auto* b) {
        return gradeRank(JsonTools::integer(*a, "grade")) <
               gradeRank(JsonTools::integer(*b, "grade"));
    });
    rapidjson::Value users(rapidjson::kArrayType);
    for (const auto* entry : roster) {
        rapidjson::Value row = playerRow(JsonTools::integer(*entry, "user_id"));
        JsonTools::setInteger(row, "grade", JsonTools::integer(*entry, "grade"), m_allocator);
        JsonTools::setInteger(row, "donation_cash", JsonTools::integer(*entry, "donation_cash"),
                              m_allocator);
        // PushBack moves the row and leaves it null, which is fine because each pass makes a new
        // one.
        users.PushBack(row, m_allocator);
    }
    JsonTools::set(info, "clan_users", std::move(users), m_allocator);
    return info;
}

rapidjson::Value ClanAnswer::guildRow(const rapidjson::Value& clan) const {
    rapidjson::Value row(rapidjson::kObjectType);
    for (const char* member : {"clan_id", "clan_logo", "clan_name", "max_member_count"}) {
        JsonTools::set(row, member, copied(clan, member), m_allocator);
    }
    // This is text here but an integer in clanUserInfo, so the two records cannot share one helper
    // for it as they stand.
    JsonTools::setText(row, "clan_trophy", std::to_string(trophies(clan)), m_allocator);
    JsonTools::setInteger(row, "member_count", ClanWorld::memberCount(clan), m_allocator);
    return row;
}

rapidjson::Value ClanAnswer::appliedClanRow(const rapidjson::Value& clan) const {
    rapidjson::Value row(rapidjson::kObjectType);
    for (const char* member : {"clan_id", "clan_logo", "clan_name", "max_member_count"}) {
        JsonTools::set(row, member, copied(clan, member), m_allocator);
    }
    // The clan stores only its leader's id; the name is looked up, so a renamed leader shows under
    // the new name.
    JsonTools::set(row, "user_name",
                   playerText(JsonTools::integer(clan, "master_user_id"), "user_name"),
                   m_allocator);
    JsonTools::setInteger(row, "member_count", ClanWorld::memberCount(clan), m_allocator);
    return row;
}

rapidjson::Value ClanAnswer::applicationRows(const rapidjson::Value& clan) const {
    rapidjson::Value rows(rapidjson::kArrayType);
    for (const auto& application : ClanWorld::list(clan, "applications").GetArray()) {
        const int64_t userId = JsonTools::integer(application, "user_id");
        rapidjson::Value row = playerRow(userId);
        // playerRow has already put the trophy in as a number; this list carries it as text under
        // the same key.
        JsonTools::setText(row, "trophy", std::to_string(playerInteger(userId, "trophy")),
                           m_allocator);
        JsonTools::set(row, "msg", copied(application, "msg"), m_allocator);
        rows.PushBack(row, m_allocator);
    }
    return rows;
}

// The lines come out in the order the clan keeps them and nothing is sorted here, so the order of
// the answer rests on how the chat list is stored.
rapidjson::Value ClanAnswer::chatLines(const rapidjson::Value& clan) const {
    rapidjson::Value lines(rapidjson::kArrayType);
    for (const auto& line : ClanWorld::list(clan, "chat").GetArray()) {
        const int64_t sender = JsonTools::integer(line, "sender_id");
        rapidjson::Value item(rapidjson::kObjectType);
        JsonTools::setInteger(item, "sender_id", sender, m_allocator);
        JsonTools::setInteger(item, "news_type", kChatNewsType, m_allocator);
        JsonTools::setText(item, "create_datetime",
                           dateTimeText(JsonTools::integer(line, "moment")), m_allocator);
        // The stored line has only the sender's id, so old lines show the sender's present name
        // and nation.
        JsonTools::set(item, "sender_name", playerText(sender, "user_name"), m_allocator);
        JsonTools::setInteger(item, "nation_id", playerInteger(sender, "nation_id"), m_allocator);
        // The comment travels as a JSON text within the item. It is built in a separate document,
        // whose memory is released at the end of each pass instead of adding to the answer's.
        rapidjson::Document data(rapidjson::kObjectType);
        JsonTools::setText(data, "comment", JsonTools::text(line, "comment"), data.GetAllocator());
        JsonTools::setText(item, "news_data", JsonTools::write(data), m_allocator);
        lines.PushBack(item, m_allocator);
    }
    return lines;
}

rapidjson::Value ClanAnswer::membership(const rapidjson::Value& clan, int64_t userId) const {
    rapidjson::Value info(rapidjson::kObjectType);
    for (const char* member : {"clan_id", "clan_name", "clan_logo"}) {
        JsonTools::set(info, member, copied(clan, member), m_allocator);
    }
    // The player may be missing from the roster; the grade is then 0 and the clan's own fields are
    // still filled in.
    const auto* entry = ClanWorld::member(clan, userId);
    JsonTools::setInteger(info, "grade", entry ? JsonTools::integer(*entry, "grade") : 0,
                          m_allocator);
    // A second loop, so that grade keeps its place between clan_logo and master_user_id.
    for (const char* member : {"master_user_id", "clan_cash"}) {
        JsonTools::set(info, member, copied(clan, member), m_allocator);
    }
    return info;
}

}  // namespace gameserver

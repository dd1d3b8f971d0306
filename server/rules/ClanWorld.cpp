/*
 * Finds and edits clans in place inside one JSON document, and separately checks a whole clan
 * world before it is used. Lookups walk the arrays and return pointers straight into the document,
 * so adding or erasing entries can leave earlier pointers stale. Lists a clan lacks are created
 * when they are asked for through a clan that can be changed, and read as empty through a const
 * one. New values are built with the document's own allocator, which must outlive them.
 */
#include "server/rules/ClanWorld.h"

#include "server/world/JsonTools.h"

#include <algorithm>
#include <set>

namespace gameserver {

namespace {

constexpr std::string_view kClans = "clans";
constexpr std::string_view kMembers = "members";
constexpr std::string_view kApplications = "applications";
constexpr std::string_view kChat = "chat";
// The first id a founded clan can get when the world has none yet.
constexpr int64_t kFirstClanId = 301;

// Leaves every byte outside A to Z as it is, whatever the locale, so the bytes of UTF-8 letters
// pass through unchanged.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The sizes are compared first because std::equal reads as many characters from `b` as `a` has.
// "Iron Wolves" and "IRON wolves" are the same name.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

// Removes the entries of an array whose `key` is `id`.
void eraseById(rapidjson::Value& array, std::string_view key, int64_t id) {
    if (!array.IsArray()) return;
    for (auto it = array.Begin(); it != array.End();) {
        // An entry without the key reads as -1 and so matches no real id. Erase returns the entry
        // after the removed one, so the iterator moves on only when nothing was erased; the search
        // continues, which removes duplicates too.
        if (JsonTools::integer(*it, key, -1) == id) {
            it = array.Erase(it);
        } else {
            ++it;
        }
    }
}

// Returns the first match, as a pointer into the array, or null when there is none or the value is
// no array.
const rapidjson::Value* findById(const rapidjson::Value& array, std::string_view key, int64_t id) {
    if (!array.IsArray()) return nullptr;
    for (const auto& entry : array.GetArray()) {
        if (JsonTools::integer(entry, key, -1) == id) return &entry;
    }
    return nullptr;
}

// Empty text means no problem, and a list that is absent counts as none. Otherwise the first fault
// found is described, without the clan, which the caller puts in front.
std::string recordsProblem(const rapidjson::Value& clan, std::string_view name,
                           std::initializer_list<std::string_view> integers) {
    const auto* records = JsonTools::member(clan, name);
    if (!records) return {};
    if (!records->IsArray()) return "\"" + std::string(name) + "\" must be an array";
    for (const auto& record : records->GetArray()) {
        for (const auto integer : integers) {
            const auto* value = JsonTools::member(record, integer);
            if (!value || !value->IsInt64()) {
                return "every entry of \"" + std::string(name) + "\" needs the integer \"" +
                       std::string(integer) + "\"";
            }
        }
    }
    return {};
}

}  // namespace

ClanWorld::ClanWorld(rapidjson::Document& state) : m_state(state) {
    // A fresh rapidjson document is null, and members can be added only to an object. Anything
    // else the document held is dropped here.
    if (!m_state.IsObject()) m_state.SetObject();
}

rapidjson::Value& ClanWorld::clans() {
    auto* value = JsonTools::member(m_state, kClans);
    // A value of the wrong kind is replaced by an empty array, so callers can loop over the result
    // without a test.
    if (!value || !value->IsArray()) {
        JsonTools::set(m_state, kClans, rapidjson::Value(rapidjson::kArrayType), allocator());
        value = JsonTools::member(m_state, kClans);
    }
    return *value;
}

rapidjson::Value* ClanWorld::clan(int64_t clanId) {
    for (auto& entry : clans().GetArray()) {
        if (JsonTools::integer(entry, "clan_id", -1) == clanId) return &entry;
    }
    return nullptr;
}

// Stops at the first clan with the player on its roster, which is the only one as long as nobody
// is added to a second clan.
rapidjson::Value* ClanWorld::clanOf(int64_t userId) {
    for (auto& entry : clans().GetArray()) {
        if (member(entry, userId)) return &entry;
    }
    return nullptr;
}

const rapidjson::Value* ClanWorld::clanNamed(std::string_view name) {
    for (const auto& entry : clans().GetArray()) {
        if (sameName(JsonTools::text(entry, "clan_name"), name)) return &entry;
    }
    return nullptr;
}

// One above the highest id in use: 301 and 305 give 306, and the gap between them stays unused.
// Without clans it is kFirstClanId.
int64_t ClanWorld::nextClanId() {
    int64_t next = kFirstClanId;
    for (const auto& entry : clans().GetArray()) {
        next = std::max(next, JsonTools::integer(entry, "clan_id") + 1);
    }
    return next;
}

rapidjson::Value& ClanWorld::addClan(rapidjson::Value clan) {
    auto& all = clans();
    // PushBack moves the content out of `clan`, so what lies inside it has to come from this
    // document's allocator. The returned reference holds until the clans array next changes.
    all.PushBack(clan, allocator());
    return all[all.Size() - 1];
}

void ClanWorld::removeClan(int64_t clanId) {
    eraseById(clans(), "clan_id", clanId);
}

rapidjson::Value* ClanWorld::member(rapidjson::Value& clan, int64_t userId) {
    // The cast only gives back the write access the caller already had: an entry that is found
    // lies in this clan, and the shared empty list can yield nothing but null.
    return const_cast<rapidjson::Value*>(
        member(static_cast<const rapidjson::Value&>(clan), userId));
}

const rapidjson::Value* ClanWorld::member(const rapidjson::Value& clan, int64_t userId) {
    return findById(list(clan, kMembers), "user_id", userId);
}

int64_t ClanWorld::memberCount(const rapidjson::Value& clan) {
    const auto& members = list(clan, kMembers);
    return members.IsArray() ? static_cast<int64_t>(members.Size()) : 0;
}

// A clan at its limit is full, and so is one above it: 20 of 20 is full, 19 of 20 is not.
bool ClanWorld::isFull(const rapidjson::Value& clan) {
    return memberCount(clan) >= JsonTools::integer(clan, "max_member_count");
}

// Appends without looking at the limit or for an earlier entry, so the caller settles both first.
// A member added as kLeader must also be set as the clan's master_user_id, which is not touched
// here.
void ClanWorld::addMember(rapidjson::Value& clan, int64_t userId, int64_t grade) {
    rapidjson::Value entry(rapidjson::kObjectType);
    JsonTools::setInteger(entry, "user_id", userId, allocator());
    JsonTools::setInteger(entry, "grade", grade, allocator());
    JsonTools::setInteger(entry, "donation_cash", 0, allocator());
    list(clan, kMembers).PushBack(entry, allocator());
}

void ClanWorld::removeMember(rapidjson::Value& clan, int64_t userId) {
    // Looks the roster up directly instead of through list(), which needs an allocator this static
    // method does not have. A clan without a roster is left as it is.
    if (auto* members = JsonTools::member(clan, kMembers)) eraseById(*members, "user_id", userId);
}

const rapidjson::Value* ClanWorld::application(const rapidjson::Value& clan, int64_t userId) {
    return findById(list(clan, kApplications), "user_id", userId);
}

// Appends without a search, so the caller uses application() first when a player may have only one
// pending.
void ClanWorld::addApplication(rapidjson::Value& clan, int64_t userId, std::string_view message) {
    rapidjson::Value entry(rapidjson::kObjectType);
    JsonTools::setInteger(entry, "user_id", userId, allocator());
    JsonTools::setText(entry, "msg", message, allocator());
    list(clan, kApplications).PushBack(entry, allocator());
}

void ClanWorld::removeApplication(rapidjson::Value& clan, int64_t userId) {
    if (auto* applications = JsonTools::member(clan, kApplications)) {
        eraseById(*applications, "user_id", userId);
    }
}

void ClanWorld::removeApplicationsOf(int64_t userId) {
    for (auto& entry : clans().GetArray()) removeApplication(entry, userId);
}

// A rapidjson array can only grow at its end, so the line is appended and then swapped forward one
// place at a time, which keeps the others in order. With c, b, a stored and 3 kept, adding d gives
// c, b, a, d, then d, c, b, a, and the last is dropped.
void ClanWorld::addChatLine(rapidjson::Value& clan, int64_t senderId, int64_t moment,
                            std::string_view comment, size_t kept) {
    rapidjson::Value line(rapidjson::kObjectType);
    JsonTools::setInteger(line, "sender_id", senderId, allocator());
    JsonTools::setInteger(line, "moment", moment, allocator());
    JsonTools::setText(line, "comment", comment, allocator());
    auto& chat = list(clan, kChat);
    chat.PushBack(line, allocator());
    // Newest first: the new line moves to the front.
    for (rapidjson::SizeType i = chat.Size() - 1; i > 0; --i) chat[i].Swap(chat[i - 1]);
    while (chat.Size() > kept) chat.PopBack();
}

// Creating a list adds a member to the clan, which may move its other members in memory, so take
// the reference again after asking for a different list.
rapidjson::Value& ClanWorld::list(rapidjson::Value& clan, std::string_view name) {
    auto* value = JsonTools::member(clan, name);
    if (!value || !value->IsArray()) {
        JsonTools::set(clan, name, rapidjson::Value(rapidjson::kArrayType), allocator());
        value = JsonTools::member(clan, name);
    }
    return *value;
}

const rapidjson::Value& ClanWorld::list(const rapidjson::Value& clan, std::string_view name) {
    // One empty array shared by all clans that lack a list; it is const, so no caller can fill it
    // for the others.
    static const rapidjson::Value empty(rapidjson::kArrayType);
    const auto* value = JsonTools::member(clan, name);
    return value && value->IsArray() ? *value : empty;
}

std::string ClanWorld::problem(const rapidjson::Value& world) {
    const auto* clans = JsonTools::member(world, kClans);
    if (!clans) return {};
    if (!clans->IsArray()) return "the clans must be an array";
    std::set<int64_t> clanIds;
    // Spans all clans, not one, so a user is caught on a second roster wherever it is, and also
    // when listed twice on the same one.
    std::set<int64_t> members;
    for (const auto& clan : clans->GetArray()) {
        for (const auto integer :
             {"clan_id", "clan_logo", "master_user_id", "clan_cash", "max_member_count"}) {
            const auto* value = JsonTools::member(clan, integer);
            if (!value || !value->IsInt64()) {
                return "every clan needs the integer \"" + std::string(integer) + "\"";
            }
        }
        const int64_t clanId = JsonTools::integer(clan, "clan_id");
        if (!clanIds.insert(clanId).second) {
            return "the clan id " + std::to_string(clanId) + " is given twice";
        }
        // Has to come before the roster is read below, since it establishes that user_id and grade
        // are there as integers.
        for (std::string why :
             {recordsProblem(clan, kMembers, {"user_id", "grade", "donation_cash"}),
              recordsProblem(clan, kApplications, {"user_id"}),
              recordsProblem(clan, kChat, {"sender_id", "moment"})}) {
            if (!why.empty()) return "clan " + std::to_string(clanId) + ": " + why;
        }
        const int64_t master = JsonTools::integer(clan, "master_user_id");
        const auto* leader = member(clan, master);
        if (!leader || JsonTools::integer(*leader, "grade") != kLeader) {
            return "clan " + std::to_string(clanId) + ": its master must be a member of grade 1";
        }
        for (const auto& entry : list(clan, kMembers).GetArray()) {
            const int64_t userId = JsonTools::integer(entry, "user_id");
            if (!members.insert(userId).second) {
                return "the user " + std::to_string(userId) + " is in two clans";
            }
            const int64_t grade = JsonTools::integer(entry, "grade");
            // The master's grade was settled above, so everyone else must be an elder or a plain
            // member. A second member of grade 1 is reported here, as is a grade such as 5.
            if (grade != kElder && grade != kMember && userId != master) {
                return "clan " + std::to_string(clanId) + ": the user " + std::to_string(userId) +
                       " has no grade of a member";
            }
        }
    }
    return {};
}

}  // namespace gameserver

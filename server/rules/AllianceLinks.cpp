/*
 * Edits and reads the three id lists in the social area of a player record and keeps friend_count
 * in step with the allies. The link and unlink methods work on both records: they change the
 * caller's own through add and remove, then the other player's with the mirrored kind, which keeps
 * the two sides matched. Reading goes through ids, which tolerates a missing list, while changes
 * go through listOf, which creates it. For the client's answer, mainData looks up the player
 * behind each id and changes no record.
 */
#include "server/rules/AllianceLinks.h"

#include "server/rules/RuleContext.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"
#include "server/world/PlayerStore.h"

#include <algorithm>
#include <string>

namespace gameserver {

namespace {

constexpr std::string_view kArea = "social";

// What friend_type says of an entry: 0 an alliance, anything else an invitation still waiting.
int64_t friendType(AllianceLinks::Kind kind) {
    // A value outside the enumerators falls through to the last return and reads as an alliance.
    switch (kind) {
        case AllianceLinks::Kind::Ally:
            return 0;
        case AllianceLinks::Kind::Received:
            return 1;
        case AllianceLinks::Kind::Sent:
            return 2;
    }
    return 0;
}

// Finds the list for writing, putting an empty array in place of one that is missing or not an
// array. The lookup is repeated after the set because adding a member can move the object's
// storage.
rapidjson::Value& listOf(PlayerRecord& record, AllianceLinks::Kind kind) {
    rapidjson::Value& area = record.area(kArea);
    const std::string_view name = AllianceLinks::listName(kind);
    rapidjson::Value* list = JsonTools::member(area, name);
    if (!list || !list->IsArray()) {
        JsonTools::set(area, name, rapidjson::Value(rapidjson::kArrayType), record.allocator());
        list = JsonTools::member(area, name);
    }
    return *list;
}

// Recounts from the list instead of stepping the old number, so it has to run after the list has
// changed.
void countAllies(PlayerRecord& record) {
    record.setInfo(
        "friend_count",
        static_cast<int64_t>(AllianceLinks::ids(record, AllianceLinks::Kind::Ally).size()));
}

rapidjson::Value friendEntry(const PlayerRecord& other, AllianceLinks::Kind kind,
                             JsonTools::Allocator& allocator) {
    rapidjson::Value entry(rapidjson::kObjectType);
    JsonTools::setText(entry, "friend_id", std::to_string(other.info("user_id")), allocator);
    JsonTools::setText(entry, "friend_name", other.infoText("user_name"), allocator);
    JsonTools::setInteger(entry, "nation_id", other.info("nation_id"), allocator);
    JsonTools::setInteger(entry, "level", other.info("level"), allocator);
    JsonTools::setInteger(entry, "friend_type", friendType(kind), allocator);
    return entry;
}

}  // namespace

std::string_view AllianceLinks::listName(Kind kind) {
    switch (kind) {
        case Kind::Received:
            return "invitations_received";
        case Kind::Ally:
            return "allies";
        case Kind::Sent:
            return "invitations_sent";
    }
    return "";
}

// Applying it twice gives back the kind it started from.
AllianceLinks::Kind AllianceLinks::mirrored(Kind kind) {
    switch (kind) {
        case Kind::Received:
            return Kind::Sent;
        case Kind::Sent:
            return Kind::Received;
        case Kind::Ally:
            return Kind::Ally;
    }
    return kind;
}

// Returns a copy, so a caller may change the lists while going through the result. Elements that
// are not 64-bit integers are skipped, and a missing list gives an empty result.
std::vector<int64_t> AllianceLinks::ids(const PlayerRecord& record, Kind kind) {
    std::vector<int64_t> found;
    const auto* list = JsonTools::member(record.area(kArea), listName(kind));
    if (!list || !list->IsArray()) return found;
    for (const auto& id : list->GetArray()) {
        if (id.IsInt64()) found.push_back(id.GetInt64());
    }
    return found;
}

std::optional<AllianceLinks::Kind> AllianceLinks::linkWith(const PlayerRecord& record,
                                                           int64_t userId) {
    for (const Kind kind : kKinds) {
        const auto list = ids(record, kind);
        if (std::find(list.begin(), list.end(), userId) != list.end()) return kind;
    }
    return std::nullopt;
}

// With 3 allies, 2 invitations sent and 4 received the result is 5.
size_t AllianceLinks::countedLinks(const PlayerRecord& record) {
    return ids(record, Kind::Ally).size() + ids(record, Kind::Sent).size();
}

// Appending keeps the oldest entry first. No search for an existing entry is made here, so an old
// link has to be dropped beforehand, as link does.
void AllianceLinks::add(PlayerRecord& record, Kind kind, int64_t userId) {
    listOf(record, kind).PushBack(rapidjson::Value(userId), record.allocator());
    if (kind == Kind::Ally) countAllies(record);
}

void AllianceLinks::remove(PlayerRecord& record, Kind kind, int64_t userId) {
    rapidjson::Value& list = listOf(record, kind);
    // Erase returns the position after the erased element, so the iterator is stepped by hand only
    // when nothing was erased. Removing 2003 from [2003, 2006, 2003] leaves [2006].
    for (auto it = list.Begin(); it != list.End();) {
        it = it->IsInt64() && it->GetInt64() == userId ? list.Erase(it) : it + 1;
    }
    if (kind == Kind::Ally) countAllies(record);
}

void AllianceLinks::clear(PlayerRecord& record) {
    for (const Kind kind : kKinds) listOf(record, kind).Clear();
    countAllies(record);
}

void AllianceLinks::link(RuleContext& context, PlayerRecord& record, Kind kind, int64_t userId) {
    const int64_t ownId = record.info("user_id");
    // The old link goes first, on both sides, so that a change of kind is a move. When 2001
    // accepts 2005, 2005 leaves the received list of 2001 and 2001 leaves the sent list of 2005;
    // then each is added to the other's allies.
    if (const auto old = linkWith(record, userId)) unlink(context, record, *old, userId);
    add(record, kind, userId);
    if (PlayerRecord* other = context.otherPlayer(userId)) add(*other, mirrored(kind), ownId);
}

// The kind has to be the one the record holds now, since only that list and its mirror are
// searched.
void AllianceLinks::unlink(RuleContext& context, PlayerRecord& record, Kind kind, int64_t userId) {
    remove(record, kind, userId);
    if (PlayerRecord* other = context.otherPlayer(userId)) {
        remove(*other, mirrored(kind), record.info("user_id"));
    }
}

rapidjson::Value AllianceLinks::mainData(RuleContext& context, const PlayerRecord& record,
                                         JsonTools::Allocator& allocator) {
    rapidjson::Value friends(rapidjson::kArrayType);
    int64_t waiting = 0;
    for (const Kind kind : kKinds) {
        for (const int64_t id : ids(record, kind)) {
            const rapidjson::Value* stored = context.store.findByUserId(id);
            if (!stored) continue;
            friends.PushBack(friendEntry(PlayerRecord(*stored), kind, allocator), allocator);
            if (kind == Kind::Received) ++waiting;
        }
    }
    rapidjson::Value info(rapidjson::kObjectType);
    // Counts the ids in the ally list, including those whose player was skipped above, whereas
    // accept_waiting_count covers listed invitations alone.
    JsonTools::setInteger(info, "friend_count",
                          static_cast<int64_t>(ids(record, Kind::Ally).size()), allocator);
    rapidjson::Value data(rapidjson::kObjectType);
    JsonTools::setInteger(data, "accept_waiting_count", waiting, allocator);
    JsonTools::set(data, "friend_list", std::move(friends), allocator);
    JsonTools::set(data, "g_user_info", std::move(info), allocator);
    return data;
}

}  // namespace gameserver

/*
 * Checks that a saved world could have come out of the game's own rules, and describes the first
 * contradiction it meets. The fixture's players are first gathered by user_id, because links and
 * clans can only be judged against the whole set. Each record is then checked on its own figures
 * and against the others, and the clans come last. An empty text means that no problem was found,
 * at every level of the calls; anything else is passed up unchanged or with the player's name put
 * in front.
 */
#include "server/rules/SavedPlayerCheck.h"

#include "server/rules/AllianceLinks.h"
#include "server/rules/ClanWorld.h"
#include "server/rules/MissionRules.h"
#include "server/rules/PlayerRules.h"
#include "server/rules/RuleContext.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace gameserver {

namespace {

using Players = std::map<int64_t, PlayerRecord>;

// The experience range of one level, with `start` included and `end` excluded: experience equal to
// `end` already belongs to the next level, whose start is that same number.
struct LevelBounds {
    int64_t start;
    int64_t end;
};

// Where a level's experience starts and ends, by the level table the rules level players with.
LevelBounds levelBounds(const Catalogue& catalogue, int64_t level) {
    // Level 1 starts at 0, as no level before it has an end to ask for; level 5 starts where level
    // 4 ends.
    return {level <= 1 ? 0 : PlayerRules::levelExpEnd(catalogue, level - 1),
            PlayerRules::levelExpEnd(catalogue, level)};
}

std::string nameOf(const PlayerRecord& record) {
    return record.infoText("user_name") + " (" + std::to_string(record.info("user_id")) + ")";
}

// Like the other checks of one record, this returns the rest of a sentence that recordProblem
// begins with "the player name (id)", or an empty text when all is well.
std::string levelProblem(const Catalogue& catalogue, const PlayerRecord& record) {
    const int64_t level = record.info("level");
    if (level < 1) return "is at level " + std::to_string(level) + ", below the first";
    const LevelBounds bounds = levelBounds(catalogue, level);
    const int64_t exp = record.info("exp");
    // The stored bounds must match the table as well as enclose exp, since a record can hold
    // bounds that agree with its exp but belong to another level.
    if (record.info("level_exp_start") == bounds.start &&
        record.info("level_exp_end") == bounds.end && exp >= bounds.start && exp < bounds.end) {
        return "";
    }
    return "at level " + std::to_string(level) + " has exp " + std::to_string(exp) +
           " with level_exp_start " + std::to_string(record.info("level_exp_start")) +
           " and level_exp_end " + std::to_string(record.info("level_exp_end")) + ", but level " +
           std::to_string(level) + " runs from " + std::to_string(bounds.start) + " to below " +
           std::to_string(bounds.end);
}

// Null both for a missing section and for one that is not an object; the callers take either as
// nothing to check.
const rapidjson::Value* section(const PlayerRecord& record, std::string_view name) {
    const auto* value = JsonTools::member(record.state(), name);
    return value && value->IsObject() ? value : nullptr;
}

std::string unitsProblem(const Catalogue& catalogue, const PlayerRecord& record) {
    const auto* units = section(record, "units");
    if (!units) return "";
    for (const auto& held : units->GetObject()) {
        const std::string id(held.name.GetString(), held.name.GetStringLength());
        // The member names are the unit ids in text form, so "abc" or "0" gives no number and is
        // reported before any catalogue lookup. A count of 0 is allowed below.
        const auto unitId = RuleContext::integerText(id, 1, INT32_MAX);
        if (!unitId || !catalogue.unit(*unitId)) {
            return "holds unit " + id + ", which the catalogue does not have";
        }
        if (!held.value.IsInt64() || held.value.GetInt64() < 0) {
            return "holds unit " + id + " in a count that is not a whole number of 0 or more";
        }
    }
    return "";
}

const rapidjson::Value* findById(const rapidjson::Value& list, const char* idMember, int64_t id) {
    for (const auto& entry : list.GetArray()) {
        if (JsonTools::integer(entry, idMember, -1) == id) return &entry;
    }
    return nullptr;
}

// Runs leave a mission's progress below progress_max (the run that reaches it masters the
// mission and starts it again at 0) and raise its rank up to the top one; only a mission open
// at the player's level is run.
std::string missionProblem(const Catalogue& catalogue, const PlayerRecord& record,
                           const std::string& id) {
    // An accepted id is at least 1, so a catalogue entry without a mission_id, which findById
    // reads as -1, cannot match it.
    const auto missionId = RuleContext::integerText(id, 1, INT32_MAX);
    const auto* mission =
        missionId ? findById(catalogue.missions(), "mission_id", *missionId) : nullptr;
    if (!mission) return "has progress in mission " + id + ", which the catalogue does not have";
    const int64_t progress = record.mission(*missionId, "progress");
    const int64_t progressMax = JsonTools::integer(*mission, "progress_max");
    // With a progress_max of 100, progress 0 to 99 passes and 100 is reported.
    if (progress < 0 || progress >= progressMax) {
        return "stands at progress " + std::to_string(progress) + " of mission " + id +
               ", whose runs leave it from 0 to below its progress_max " +
               std::to_string(progressMax);
    }
    const int64_t rank = record.mission(*missionId, "mission_rank");
    if (rank < 0 || rank > MissionRules::kMaxRank) {
        return "has rank " + std::to_string(rank) + " in mission " + id + ", beyond 0 to " +
               std::to_string(MissionRules::kMaxRank);
    }
    const auto* type = findById(catalogue.missionTypes(), "mission_type",
                                JsonTools::integer(*mission, "mission_type", -1));
    const int64_t level = record.info("level");
    // An entry with progress 0 and rank 0 counts as never run and passes at any level. Otherwise
    // the type must exist and both minimums must be met: at level 11, a type open from 10 does not
    // help a mission open from 12.
    if ((progress > 0 || rank > 0) && (!type || JsonTools::integer(*type, "min_level") > level ||
                                       JsonTools::integer(*mission, "min_level") > level)) {
        return "has run mission " + id + ", which is not open at level " + std::to_string(level);
    }
    return "";
}

std::string missionsProblem(const Catalogue& catalogue, const PlayerRecord& record) {
    const auto* missions = section(record, "missions");
    if (!missions) return "";
    for (const auto& entry : missions->GetObject()) {
        const std::string id(entry.name.GetString(), entry.name.GetStringLength());
        if (std::string why = missionProblem(catalogue, record, id); !why.empty()) return why;
    }
    return "";
}

// Every alliance link is on both records, and friend_count is the number of allies.
std::string linksProblem(const PlayerRecord& record, const Players& players) {
    const int64_t userId = record.info("user_id");
    for (const auto kind : AllianceLinks::kKinds) {
        // Each link is followed from the record that holds it: if A lists B, then B's mirrored
        // list must name A. A record that lacks its half cannot show the fault itself, so
        // one-sided links are found only because every player takes a turn as `record`.
        for (const int64_t otherId : AllianceLinks::ids(record, kind)) {
            const auto other = players.find(otherId);
            const std::string list(AllianceLinks::listName(kind));
            if (other == players.end()) {
                return "has " + std::to_string(otherId) + " in " + list +
                       ", who is no player of this world";
            }
            const auto mirror = AllianceLinks::ids(other->second, AllianceLinks::mirrored(kind));
            if (std::find(mirror.begin(), mirror.end(), userId) == mirror.end()) {
                return "has " + nameOf(other->second) + " in " + list + ", whose record has not " +
                       "the same link the other way";
            }
        }
    }
    const auto allies =
        static_cast<int64_t>(AllianceLinks::ids(record, AllianceLinks::Kind::Ally).size());
    // Only the Ally list counts towards friend_count; links of other kinds are left out.
    if (record.info("friend_count") != allies) {
        return "has friend_count " + std::to_string(record.info("friend_count")) + " with " +
               std::to_string(allies) + " allies";
    }
    return "";
}

std::string recordProblem(const Catalogue& catalogue, const PlayerRecord& record,
                          const Players& players) {
    // The braced list is built before the loop starts, so all four checks run even when the first
    // finds something; their order only decides which problem is reported. A new check must
    // therefore cope with a record that fails the ones before it.
    for (std::string why : {levelProblem(catalogue, record), unitsProblem(catalogue, record),
                            missionsProblem(catalogue, record), linksProblem(record, players)}) {
        if (!why.empty()) return "the player " + nameOf(record) + " " + why;
    }
    return "";
}

// Clan members and applicants are players of the world; a clan holds no more than its
// max_member_count; a player applies only while in no clan.
std::string clansProblem(const rapidjson::Value& fixture, const Players& players) {
    const auto* world = JsonTools::member(fixture, "world");
    const auto* clanWorld = world ? JsonTools::member(*world, "clan") : nullptr;
    const auto* clans = clanWorld ? JsonTools::member(*clanWorld, "clans") : nullptr;
    // A world without stored clans has nothing to contradict, so it passes.
    if (!clans || !clans->IsArray()) return "";
    std::set<int64_t> inAClan;
    for (const auto& clan : clans->GetArray()) {
        const std::string named = "clan " + std::to_string(JsonTools::integer(clan, "clan_id"));
        // A full clan passes: with a maximum of 20, 20 members are accepted and 21 are not.
        if (ClanWorld::memberCount(clan) > JsonTools::integer(clan, "max_member_count")) {
            return named + " holds more members than its max_member_count";
        }
        for (const auto& member : ClanWorld::list(clan, "members").GetArray()) {
            const int64_t userId = JsonTools::integer(member, "user_id");
            if (!players.count(userId)) {
                return named + " has the member " + std::to_string(userId) +
                       ", who is no player of this world";
            }
            inAClan.insert(userId);
        }
    }
    // A second pass, because inAClan must first hold the members of every clan. A player may apply
    // to the first clan in the list while being a member of the last, which a single pass would
    // miss.
    for (const auto& clan : clans->GetArray()) {
        const std::string named = "clan " + std::to_string(JsonTools::integer(clan, "clan_id"));
        for (const auto& application : ClanWorld::list(clan, "applications").GetArray()) {
            const int64_t userId = JsonTools::integer(application, "user_id");
            if (!players.count(userId)) {
                return named + " has an application of " + std::to_string(userId) +
                       ", who is no player of this world";
            }
            if (inAClan.count(userId)) {
                // at() finds the player here, since an unknown applicant has already returned
                // above.
                return named + " has an application of " + nameOf(players.at(userId)) +
                       ", who is in a clan already";
            }
        }
    }
    return "";
}

Players playersOf(const rapidjson::Value& fixture) {
    Players players;
    const auto add = [&](const rapidjson::Value& stored) {
        PlayerRecord record(stored);
        // Read before the move below: the order in which arguments are evaluated is not fixed, and
        // the record could be emptied before its id is taken. When two records share a user_id,
        // the one added first stays.
        const int64_t userId = record.info("user_id");
        players.emplace(userId, std::move(record));
    };
    // The fixture must have a `player`, and its `others`, when present, must be an array.
    add(*JsonTools::member(fixture, "player"));
    if (const auto* others = JsonTools::member(fixture, "others")) {
        for (const auto& other : others->GetArray()) add(other);
    }
    return players;
}

}  // namespace

std::string SavedPlayerCheck::problem(const Catalogue& catalogue, const rapidjson::Value& fixture) {
    const Players players = playersOf(fixture);
    // The map runs in rising user_id, so the same fixture gives the same first problem whatever
    // the order of its `others`, as long as the ids differ.
    for (const auto& [userId, record] : players) {
        if (std::string why = recordProblem(catalogue, record, players); !why.empty()) return why;
    }
    // Reached only when every record has passed, so a clan problem is reported last.
    return clansProblem(fixture, players);
}

}  // namespace gameserver

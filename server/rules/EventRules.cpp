#include "server/rules/EventRules.h"

#include "server/rules/ArmyRules.h"
#include "server/rules/ChatLines.h"
#include "server/rules/ClanWorld.h"
#include "server/rules/EventWorld.h"
#include "server/rules/RewardTiers.h"
#include "server/rules/RuleContext.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"
#include "server/world/RandomSource.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

namespace {

using Allocator = JsonTools::Allocator;
using Value = rapidjson::Value;

// The arena's members talk in one chat.
constexpr int64_t kArenaChat = 1;
// An arena begins when its sixth member is in, counted from the second before: the view that
// puts that member in reads a start offset of 0 as still to come, and would show the arena
// waiting with no clock to start it.
constexpr int64_t kArenaBegunBefore = 1;

// --- Finding the event of a request ------------------------------------------------------------

struct Request {
    Value* event = nullptr;
    std::optional<ActionAnswer> refusal;
};

Request findEvent(RuleContext& context, EventWorld& world, const EventList& list,
                  const char* parameter, const char* what) {
    Request found;
    const auto id = context.integerField(parameter, 1, INT32_MAX);
    if (!id) {
        found.refusal = RuleContext::invalidParameter(parameter);
        return found;
    }
    found.event = world.find(list, *id);
    if (!found.event) {
        found.refusal =
            ActionAnswer::failure(kResultInvalidParameter, std::string("There is no such ") + what);
    }
    return found;
}

// The entry page's events: the first by start that is not over (else the last), then the one
// over most recently beside it.
std::vector<const Value*> entryEvents(EventWorld& world, const EventList& list, int64_t now) {
    std::vector<const Value*> events;
    for (const Value* event : world.all(list)) events.push_back(event);
    std::stable_sort(events.begin(), events.end(), [](const Value* a, const Value* b) {
        return JsonTools::integer(*a, "start") < JsonTools::integer(*b, "start");
    });
    if (events.empty()) return events;
    auto current = std::find_if(events.begin(), events.end(), [now](const Value* event) {
        return !EventWorld::isOver(*event, now);
    });
    const Value* shown = current == events.end() ? events.back() : *current;
    const Value* previous = nullptr;
    for (const Value* event : events) {
        if (event == shown || !EventWorld::isOver(*event, now)) continue;
        if (!previous || JsonTools::integer(*event, "end") > JsonTools::integer(*previous, "end")) {
            previous = event;
        }
    }
    std::vector<const Value*> entry = {shown};
    if (previous) entry.push_back(previous);
    return entry;
}

// --- Records of the answers --------------------------------------------------------------------

void setTimes(Value& record, const Value& event, int64_t now, Allocator& allocator) {
    JsonTools::setInteger(record, "start_time",
                          EventWorld::offset(now, JsonTools::integer(event, "start")), allocator);
    JsonTools::setInteger(record, "end_time",
                          EventWorld::offset(now, JsonTools::integer(event, "end")), allocator);
}

// A joined row as the rank tab and the arena map read it.
Value joinRow(const Value& row, bool withPlace, Allocator& allocator) {
    Value shown(rapidjson::kObjectType);
    JsonTools::setText(shown, "user_name", JsonTools::text(row, "user_name"), allocator);
    for (const char* name : {"level", "nation_id", "point"}) {
        JsonTools::setInteger(shown, name, JsonTools::integer(row, name), allocator);
    }
    if (withPlace) {
        JsonTools::setInteger(shown, "user_id", JsonTools::integer(row, "user_id"), allocator);
        JsonTools::setInteger(shown, "location", JsonTools::integer(row, "location"), allocator);
    }
    return shown;
}

// battle_join_users_count and one page of battle_join_users.
void addJoinUsers(Value& answer, const std::vector<const Value*>& rows, int64_t page,
                  bool withPlace, Allocator& allocator) {
    JsonTools::setInteger(answer, "battle_join_users_count", static_cast<int64_t>(rows.size()),
                          allocator);
    Value shown(rapidjson::kArrayType);
    const int64_t first = (page - 1) * EventRules::kRowsPerPage;
    for (int64_t i = first;
         i < first + EventRules::kRowsPerPage && i < static_cast<int64_t>(rows.size()); ++i) {
        shown.PushBack(joinRow(*rows[static_cast<size_t>(i)], withPlace, allocator), allocator);
    }
    JsonTools::set(answer, "battle_join_users", std::move(shown), allocator);
}

// The figures every own record has: points, rank, battle points and the reward once it is over.
struct Standing {
    int64_t rank;          // the player's place in the group
    const Value* section;  // the reward tiers of the group's place
};

// The tier's cash and units go to the player the first time the reward of a finished event is
// shown; the row remembers it.
void creditReward(EventWorld& world, PlayerRecord& player, Value& row, const Value& prize) {
    if (JsonTools::integer(row, "rewarded") != 0 || JsonTools::integer(row, "point") <= 0) return;
    player.setInfo("cash", player.info("cash") + JsonTools::integer(prize, "cash"));
    if (const Value* units = JsonTools::member(prize, "unit"); units && units->IsArray()) {
        for (const auto& unit : units->GetArray()) {
            const int64_t unitId = JsonTools::integer(unit, "unit_id");
            player.setHeld(Holding::Units, unitId, player.held(Holding::Units, unitId) + 1);
        }
    }
    JsonTools::setInteger(row, "rewarded", 1, world.allocator());
}

Value ownRecord(const RuleContext& context, EventWorld& world, PlayerRecord& player,
                const Value& event, Value& row, const EventList& list, const Standing& standing,
                Allocator& allocator) {
    Value record(rapidjson::kObjectType);
    JsonTools::setInteger(record, list.idKey, JsonTools::integer(event, list.idKey), allocator);
    JsonTools::setInteger(record, "point", JsonTools::integer(row, "point"), allocator);
    JsonTools::setInteger(record, "rank", standing.rank, allocator);
    const int64_t max = EventWorld::maxBattlePoint(context.catalogue);
    const EventWorld::BattlePoints points = EventWorld::battlePoints(row, context.now, max);
    JsonTools::setInteger(record, "battle_point", points.points, allocator);
    JsonTools::setInteger(record, "max_battle_point", max, allocator);
    JsonTools::setInteger(record, "point_time", points.pointTime, allocator);
    std::string reward;
    if (EventWorld::isOver(event, context.now) && standing.section) {
        rapidjson::Document prize(rapidjson::kObjectType);
        JsonTools::set(prize, "rank",
                       RewardTiers::rankReward(context.catalogue, *standing.section, standing.rank,
                                               prize.GetAllocator()),
                       prize.GetAllocator());
        creditReward(world, player, row, prize["rank"]);
        reward = JsonTools::write(prize);
    }
    JsonTools::setText(record, "reward", reward, allocator);
    return record;
}

const Value* sectionOf(const Value& sections, int64_t groupRank) {
    if (groupRank < 1 || static_cast<size_t>(groupRank) > sections.Size()) return nullptr;
    return &sections[static_cast<rapidjson::SizeType>(groupRank - 1)];
}

void addRewardData(Value& answer, const char* member, const Value& sections, Allocator& allocator) {
    JsonTools::set(answer, member, Value(sections, allocator), allocator);
}

// --- Team battles ------------------------------------------------------------------------------

int64_t teamCount(const Value& event, int64_t team) {
    return static_cast<int64_t>(EventWorld::ranked(event, "team", team).size());
}

// The team with the fewest players; the lower number on a tie.
int64_t smallestTeam(const Value& event) {
    int64_t smallest = 1;
    for (int64_t team = 2; team <= EventWorld::kTeams; ++team) {
        if (teamCount(event, team) < teamCount(event, smallest)) smallest = team;
    }
    return smallest;
}

// The team's place by its points; the lower number first on a tie.
int64_t teamRank(const Value& event, int64_t team) {
    const int64_t points = EventWorld::groupPoints(event, "team", team);
    int64_t rank = 1;
    for (int64_t other = 1; other <= EventWorld::kTeams; ++other) {
        const int64_t theirs = EventWorld::groupPoints(event, "team", other);
        if (theirs > points || (theirs == points && other < team)) ++rank;
    }
    return rank;
}

Value teamBattleSummary(const Value& event, int64_t now, Allocator& allocator) {
    Value summary(rapidjson::kObjectType);
    JsonTools::setInteger(summary, "team_battle_id", JsonTools::integer(event, "team_battle_id"),
                          allocator);
    setTimes(summary, event, now, allocator);
    for (int64_t team = 1; team <= EventWorld::kTeams; ++team) {
        JsonTools::setInteger(summary, "team" + std::to_string(team) + "_count",
                              teamCount(event, team), allocator);
    }
    return summary;
}

Value teamBattleDetail(const Value& event, int64_t now, Allocator& allocator) {
    Value detail = teamBattleSummary(event, now, allocator);
    for (int64_t team = 1; team <= EventWorld::kTeams; ++team) {
        JsonTools::setInteger(detail, "team" + std::to_string(team) + "_point",
                              EventWorld::groupPoints(event, "team", team), allocator);
    }
    return detail;
}

void addTeamBattleDetail(Value& answer, const Value& event, int64_t now, Allocator& allocator) {
    JsonTools::set(answer, "team_battle_detail", teamBattleDetail(event, now, allocator),
                   allocator);
}

// A newcomer joins the team with the fewest players.
int64_t teamToJoin(RuleContext&, const Value& event, const PlayerRecord&) {
    return smallestTeam(event);
}

// One who has not joined sees team 1.
int64_t firstTeam(const Value&) {
    return 1;
}

// Every team of 1 to kTeams takes part.
bool hasTeam(const Value&, int64_t) {
    return true;
}

// --- Clan wars ---------------------------------------------------------------------------------

// The clan whose roster holds the player; null without one.
const Value* clanRecordOf(RuleContext& context, const PlayerRecord& record) {
    return ClanWorld(context.world("clan")).clanOf(record.info("user_id"));
}

// The id of the player's clan; 0 without one.
int64_t clanOf(RuleContext& context, const PlayerRecord& record) {
    const Value* clan = clanRecordOf(context, record);
    return clan ? JsonTools::integer(*clan, "clan_id") : 0;
}

const Value* clanEntry(const Value& war, int64_t clanId) {
    const Value* clans = JsonTools::member(war, "clans");
    if (!clans || !clans->IsArray() || clanId == 0) return nullptr;
    for (const auto& clan : clans->GetArray()) {
        if (JsonTools::integer(clan, "clan_id") == clanId) return &clan;
    }
    return nullptr;
}

// The clans best first by their members' points; the earlier listed first on a tie.
std::vector<const Value*> clanStandings(const Value& war) {
    std::vector<const Value*> clans;
    if (const Value* list = JsonTools::member(war, "clans"); list && list->IsArray()) {
        for (const auto& clan : list->GetArray()) clans.push_back(&clan);
    }
    std::stable_sort(clans.begin(), clans.end(), [&war](const Value* a, const Value* b) {
        return EventWorld::groupPoints(war, "clan_id", JsonTools::integer(*a, "clan_id")) >
               EventWorld::groupPoints(war, "clan_id", JsonTools::integer(*b, "clan_id"));
    });
    return clans;
}

Value clanRanking(const Value& war, Allocator& allocator) {
    Value ranking(rapidjson::kArrayType);
    for (const Value* clan : clanStandings(war)) {
        const int64_t clanId = JsonTools::integer(*clan, "clan_id");
        Value row(rapidjson::kObjectType);
        JsonTools::setInteger(row, "clan_id", clanId, allocator);
        JsonTools::setText(row, "clan_name", JsonTools::text(*clan, "clan_name"), allocator);
        JsonTools::setInteger(row, "clan_logo", JsonTools::integer(*clan, "clan_logo"), allocator);
        JsonTools::setInteger(row, "clan_point", EventWorld::groupPoints(war, "clan_id", clanId),
                              allocator);
        JsonTools::setInteger(
            row, "member_count",
            static_cast<int64_t>(EventWorld::ranked(war, "clan_id", clanId).size()), allocator);
        ranking.PushBack(std::move(row), allocator);
    }
    return ranking;
}

Value clanWarSummary(const Value& war, int64_t now, Allocator& allocator) {
    Value summary(rapidjson::kObjectType);
    JsonTools::setInteger(summary, "clan_war_id", JsonTools::integer(war, "clan_war_id"),
                          allocator);
    setTimes(summary, war, now, allocator);
    JsonTools::setInteger(summary, "clan_count", static_cast<int64_t>(clanStandings(war).size()),
                          allocator);
    return summary;
}

// The war's detail (its id and times) and the clan standings.
void addClanWarDetail(Value& answer, const Value& war, int64_t now, Allocator& allocator) {
    Value detail(rapidjson::kObjectType);
    JsonTools::setInteger(detail, "clan_war_id", JsonTools::integer(war, "clan_war_id"), allocator);
    setTimes(detail, war, now, allocator);
    JsonTools::set(answer, "clan_war_detail", std::move(detail), allocator);
    JsonTools::set(answer, "clan_war_ranking", clanRanking(war, allocator), allocator);
}

// A newcomer joins with its clan when the clan takes part; 0: it stays out.
int64_t clanToJoin(RuleContext& context, const Value& war, const PlayerRecord& record) {
    const int64_t myClan = clanOf(context, record);
    return clanEntry(war, myClan) ? myClan : 0;
}

// One who has not joined sees the leading clan (none in a war without clans).
int64_t leadingClan(const Value& war) {
    const auto standings = clanStandings(war);
    return standings.empty() ? 0 : JsonTools::integer(*standings.front(), "clan_id");
}

bool hasClan(const Value& war, int64_t clanId) {
    return clanEntry(war, clanId) != nullptr;
}

// The clan's place in the standings; one past the last for a clan that does not take part.
int64_t clanRank(const Value& war, int64_t clanId) {
    const auto standings = clanStandings(war);
    int64_t rank = 1;
    while (rank <= static_cast<int64_t>(standings.size()) &&
           JsonTools::integer(*standings[static_cast<size_t>(rank - 1)], "clan_id") != clanId) {
        ++rank;
    }
    return rank;
}

// An event as the entry page lists it.
using Summary = Value (*)(const Value& event, int64_t now, Allocator& allocator);

// The entry page's answer of a team battle or a clan war: its events as summaries under `key`.
ActionAnswer entryAnswer(RuleContext& context, const EventList& events, const char* key,
                         Summary summary) {
    PlayerRecord record(*context.storedPlayer());
    EventWorld world(context);
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    Value list(rapidjson::kArrayType);
    for (const Value* event : entryEvents(world, events, context.now)) {
        list.PushBack(summary(*event, context.now, allocator), allocator);
    }
    JsonTools::set(answer, key, std::move(list), allocator);
    return context.commit(record, answer);
}

// --- Arenas ------------------------------------------------------------------------------------

int64_t memberCount(const Value& arena) {
    return static_cast<int64_t>(EventWorld::ranked(arena, nullptr, 0).size());
}

// An open arena has no moments yet: it is to come, and it will run for its whole length.
void setArenaTimes(Value& record, const Value& arena, int64_t now, Allocator& allocator) {
    if (EventWorld::hasBegun(arena, now) || JsonTools::integer(arena, "start") != 0) {
        setTimes(record, arena, now, allocator);
        return;
    }
    JsonTools::setInteger(record, "start_time", -1, allocator);
    JsonTools::setInteger(record, "end_time", -JsonTools::integer(arena, "lasts"), allocator);
}

Value arenaSummary(const Value& arena, int64_t now, Allocator& allocator) {
    Value summary(rapidjson::kObjectType);
    JsonTools::setInteger(summary, "tarvok_id", JsonTools::integer(arena, "tarvok_id"), allocator);
    JsonTools::setInteger(summary, "map", JsonTools::integer(arena, "map"), allocator);
    JsonTools::setInteger(summary, "member_count", memberCount(arena), allocator);
    setArenaTimes(summary, arena, now, allocator);
    summary.RemoveMember("start_time");
    return summary;
}

// The first place on the map no member holds.
int64_t freeLocation(const Value& arena) {
    for (int64_t location = 0; location < EventWorld::kArenaSize; ++location) {
        const auto rows = EventWorld::ranked(arena, "location", location);
        if (rows.empty()) return location;
    }
    return EventWorld::kArenaSize;
}

// An arena's side, named as a team battle's (North, South, West, East): a member's side follows
// its place on the map, the six places facing the four sides in turn, so that the fifth and
// sixth share the first two sides.
int64_t arenaSide(const Value& row) {
    return std::max<int64_t>(JsonTools::integer(row, "location"), 0) % EventWorld::kTeams + 1;
}

// Where an arena stands at `now`: open (not begun), running or over.
enum class ArenaState { Open, Running, Over };

ArenaState arenaState(const Value& arena, int64_t now) {
    if (!EventWorld::hasBegun(arena, now)) return ArenaState::Open;
    return EventWorld::isOver(arena, now) ? ArenaState::Over : ArenaState::Running;
}

// The order of the entry page's two lists, lowest first, by state (Open, Running, Over): the
// entry page takes the player's first arena when it is running and else the first of all, so
// the player's running arena leads its own and an open one, which it can join, leads all.
constexpr std::array<int, 3> kOwnArenaOrder = {1, 0, 2};
constexpr std::array<int, 3> kAllArenaOrder = {0, 1, 2};

std::vector<const Value*> arenasInOrder(std::vector<const Value*> arenas, int64_t now,
                                        const std::array<int, 3>& order) {
    const auto place = [&](const Value* arena) {
        return order[static_cast<size_t>(arenaState(*arena, now))];
    };
    std::stable_sort(arenas.begin(), arenas.end(),
                     [&](const Value* a, const Value* b) { return place(a) < place(b); });
    return arenas;
}

// The arena's members worst first: the view draws the list from its end.
std::vector<const Value*> arenaRows(const Value& arena) {
    auto rows = EventWorld::ranked(arena, nullptr, 0);
    std::reverse(rows.begin(), rows.end());
    return rows;
}

// --- The event kinds ---------------------------------------------------------------------------

// What tells a team battle from a clan war: both put their members in groups (the four teams;
// the clans that take part) and rank the groups, each in its own way.
struct GroupRules {
    const char* entryKey;    // main's list of events: "team_battle_info"
    const char* rankKey;     // the own record's group place: "team_rank"
    const char* rewardKind;  // the fixture's reward sections: "team_battle"
    const char* rewardKey;   // the view's reward sections: "team_battle_reward_data"
    int64_t lastGroup;       // join_users names a group of 1 to this
    int64_t sections;        // reward sections; the groups placed below share the last
    const char* notInEvent;  // join_users's refusal of a group that does not take part
    Summary summary;
    // Adds the view's detail of the event (and the clans' standings).
    void (*addDetail)(Value& answer, const Value& event, int64_t now, Allocator& allocator);
    // The group a newcomer joins in the view; 0 when it stays out.
    int64_t (*groupToJoin)(RuleContext& context, const Value& event, const PlayerRecord& record);
    // The group whose players the view shows to one who has not joined.
    int64_t (*firstGroup)(const Value& event);
    bool (*takesPart)(const Value& event, int64_t group);
    // The group's place by its points.
    int64_t (*groupPlace)(const Value& event, int64_t group);
};

// What tells the three events' attacks, chats and own records apart.
struct EventKind {
    const EventList& list;
    const char* parameter;    // the form field naming the event: "tb_id"
    const char* what;         // "team battle"
    const char* sideKey;      // a row's side ("team", "clan_id"); null: the arena is one side
    const char* resultKey;    // the battle_proc answer's result object
    const char* ownKey;       // the answer's own event record
    ResultCode shortageCode;  // the answer without battle points; kResultOk: a refusal
    bool choosesEnemy;        // the request names its opponent ("enemy_id", 0 for any)
    Value (*own)(RuleContext&, EventWorld&, PlayerRecord&, const Value&, Value&, const EventKind&,
                 Allocator&);
    const GroupRules* groups;  // the team battle's and the clan war's; null for the arena
};

// --- Own records ---------------------------------------------------------------------------------

// A view's answer carries the player's figures after any reward the view has credited.
ActionAnswer commitView(RuleContext& context, PlayerRecord& record, rapidjson::Document& answer) {
    JsonTools::set(answer, "g_user_info", context.userInfo(record, answer.GetAllocator()),
                   answer.GetAllocator());
    return context.commit(record, answer);
}

// The own record of a team battle or a clan war: its group and the group's place beside the
// figures every own record has.
Value groupOwn(RuleContext& context, EventWorld& world, PlayerRecord& player, const Value& event,
               Value& row, const EventKind& kind, Allocator& allocator) {
    const GroupRules& groups = *kind.groups;
    const int64_t group = JsonTools::integer(row, kind.sideKey);
    const int64_t place = groups.groupPlace(event, group);
    const Standing standing{
        EventWorld::placeOf(EventWorld::ranked(event, kind.sideKey, group), player.info("user_id")),
        sectionOf(EventWorld::rewardData(context.catalogue, groups.rewardKind),
                  std::min(place, groups.sections))};
    Value own = ownRecord(context, world, player, event, row, kind.list, standing, allocator);
    JsonTools::setInteger(own, kind.sideKey, group, allocator);
    JsonTools::setInteger(own, groups.rankKey, place, allocator);
    return own;
}

Value arenaOwn(RuleContext& context, EventWorld& world, PlayerRecord& player, const Value& arena,
               Value& row, const EventKind&, Allocator& allocator) {
    const Standing standing{
        EventWorld::placeOf(EventWorld::ranked(arena, nullptr, 0), player.info("user_id")),
        sectionOf(EventWorld::rewardData(context.catalogue, "tarvok"), 1)};
    Value own =
        ownRecord(context, world, player, arena, row, EventWorld::kArenas, standing, allocator);
    JsonTools::setInteger(own, "team", arenaSide(row), allocator);
    return own;
}

constexpr GroupRules kTeamBattleGroups{"team_battle_info",
                                       "team_rank",
                                       "team_battle",
                                       "team_battle_reward_data",
                                       EventWorld::kTeams,
                                       EventWorld::kTeams,
                                       "",
                                       &teamBattleSummary,
                                       &addTeamBattleDetail,
                                       &teamToJoin,
                                       &firstTeam,
                                       &hasTeam,
                                       &teamRank};
constexpr GroupRules kClanWarGroups{"clan_war_info",
                                    "clan_rank",
                                    "clan_war",
                                    "clan_war_reward_data",
                                    INT32_MAX,
                                    EventRules::kClanWarSections,
                                    "That clan does not take part in this clan war",
                                    &clanWarSummary,
                                    &addClanWarDetail,
                                    &clanToJoin,
                                    &leadingClan,
                                    &hasClan,
                                    &clanRank};

constexpr EventKind kTeamBattle{EventWorld::kTeamBattles,
                                "tb_id",
                                "team battle",
                                "team",
                                "team_battle_result",
                                "user_team_battle_info",
                                kResultTeamBattlePoint,
                                false,
                                &groupOwn,
                                &kTeamBattleGroups};
constexpr EventKind kClanWar{EventWorld::kClanWars,
                             "cw_id",
                             "clan war",
                             "clan_id",
                             "clan_war_result",
                             "user_clan_war_info",
                             kResultClanWarPoint,
                             false,
                             &groupOwn,
                             &kClanWarGroups};
constexpr EventKind kArena{EventWorld::kArenas, "tk_id",   "arena", nullptr,   "tarvok_result",
                           "user_tarvok_info",  kResultOk, true,    &arenaOwn, nullptr};

// --- Attacks and chat --------------------------------------------------------------------------

// A won attack scores this much and the opponent's level.
constexpr int64_t kWinPoints = 100;
// Opponents are drawn among those this many levels from the player, else among the nearest.
constexpr int64_t kLevelWindow = 5;
constexpr size_t kNearest = 10;
// The units a side shows: its strongest kinds.
constexpr size_t kShownUnits = 6;
constexpr size_t kShownBotUnits = 3;

ActionAnswer refuse(const std::string& message) {
    return ActionAnswer::failure(kResultRefused, message);
}

// The event's row of the caller, or the refusal of one who may not act in it now.
struct Participant {
    Value* event = nullptr;
    Value* row = nullptr;
    std::optional<ActionAnswer> refusal;
};

Participant participantOf(RuleContext& context, EventWorld& world, const PlayerRecord& record,
                          const EventKind& kind) {
    Participant found;
    const Request request = findEvent(context, world, kind.list, kind.parameter, kind.what);
    if (request.refusal) {
        found.refusal = request.refusal;
        return found;
    }
    found.event = request.event;
    found.row = EventWorld::row(*found.event, record.info("user_id"));
    if (!found.row)
        found.refusal = refuse(std::string("You do not take part in this ") + kind.what);
    return found;
}

// Spends one of the row's points: the regeneration keeps its phase below the cap, and starts
// again at a full period when the point leaves the cap.
void spendPoint(Value& row, const EventWorld::BattlePoints& points, int64_t now, int64_t max,
                Allocator& allocator) {
    const int64_t elapsed = points.points >= max ? 0 : EventWorld::kPointSeconds - points.pointTime;
    JsonTools::setInteger(row, "battle_point", points.points - 1, allocator);
    JsonTools::setInteger(row, "point_from", now - elapsed, allocator);
}

// A row's side: its team or clan, or its side of the arena.
int64_t sideOf(const Value& row, const EventKind& kind) {
    return kind.sideKey ? JsonTools::integer(row, kind.sideKey, -1) : arenaSide(row);
}

// A possible opponent: a row of another side.
bool isOpponent(const Value& row, const Value& own, const EventKind& kind) {
    if (JsonTools::integer(row, "user_id", -1) == JsonTools::integer(own, "user_id", -1)) {
        return false;
    }
    return sideOf(row, kind) != sideOf(own, kind);
}

// The opponent the request names, or one drawn from the other sides among those nearest the
// player's level (within kLevelWindow, else the kNearest closest); null when there is none.
const Value* chooseOpponent(RuleContext& context, const Value& event, const Value& own,
                            const EventKind& kind, int64_t enemyId) {
    std::vector<const Value*> candidates;
    for (const Value* row : EventWorld::ranked(event, nullptr, 0)) {
        if (!isOpponent(*row, own, kind)) continue;
        if (enemyId > 0 && JsonTools::integer(*row, "user_id", -1) != enemyId) continue;
        candidates.push_back(row);
    }
    if (candidates.empty()) return nullptr;
    const int64_t level = JsonTools::integer(own, "level");
    const auto distance = [level](const Value* row) {
        return std::abs(JsonTools::integer(*row, "level") - level);
    };
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const Value* a, const Value* b) { return distance(a) < distance(b); });
    size_t near = 0;
    while (near < candidates.size() && distance(candidates[near]) <= kLevelWindow) ++near;
    if (near == 0) near = std::min(candidates.size(), kNearest);
    return candidates[context.random.index(near)];
}

Value battleUnit(const Value& unit, Allocator& allocator) {
    Value shown(rapidjson::kObjectType);
    for (const char* name : {"unit_id", "unit_type", "grade", "plus"}) {
        JsonTools::setInteger(shown, name, JsonTools::integer(unit, name), allocator);
    }
    return shown;
}

// A stored player's strongest kinds of units by the figure that fought.
Value playerUnits(const Catalogue& catalogue, const PlayerRecord& player, const char* figure,
                  Allocator& allocator) {
    std::vector<const Value*> held;
    for (const auto& unit : catalogue.units().GetArray()) {
        if (player.held(Holding::Units, JsonTools::integer(unit, "unit_id")) > 0) {
            held.push_back(&unit);
        }
    }
    std::stable_sort(held.begin(), held.end(), [figure](const Value* a, const Value* b) {
        return JsonTools::integer(*a, figure) > JsonTools::integer(*b, figure);
    });
    Value units(rapidjson::kArrayType);
    for (size_t i = 0; i < held.size() && i < kShownUnits; ++i) {
        units.PushBack(battleUnit(*held[i], allocator), allocator);
    }
    return units;
}

// An opponent without a stored army fights with units of a grade that grows with its level.
Value botUnits(RuleContext& context, int64_t level, Allocator& allocator) {
    const auto candidates =
        context.catalogue.unitsOfGrade(std::clamp<int64_t>(2 + level / 10, 2, 11));
    Value units(rapidjson::kArrayType);
    for (size_t i = 0; i < kShownBotUnits && !candidates.empty(); ++i) {
        units.PushBack(battleUnit(*candidates[context.random.index(candidates.size())], allocator),
                       allocator);
    }
    return units;
}

// One side of the result as its card shows it: who fought, and its side or clan. `stored` is
// the player's record, null for an opponent without one.
Value battleSide(RuleContext& context, const Value& event, const Value& row,
                 const PlayerRecord* stored, const EventKind& kind, Allocator& allocator) {
    Value side(rapidjson::kObjectType);
    JsonTools::setText(side, "user_name", JsonTools::text(row, "user_name"), allocator);
    JsonTools::setInteger(side, "nation_id", JsonTools::integer(row, "nation_id"), allocator);
    if (&kind == &kClanWar) {
        const Value* clan = clanEntry(event, JsonTools::integer(row, "clan_id"));
        JsonTools::setText(side, "clan_name", clan ? JsonTools::text(*clan, "clan_name") : "",
                           allocator);
        JsonTools::setInteger(side, "clan_logo", clan ? JsonTools::integer(*clan, "clan_logo") : 0,
                              allocator);
        return side;
    }
    JsonTools::setInteger(side, "team", sideOf(row, kind), allocator);
    const Value* clan = stored ? clanRecordOf(context, *stored) : nullptr;
    JsonTools::setText(side, "guild_name", clan ? JsonTools::text(*clan, "clan_name") : "",
                       allocator);
    return side;
}

// The player's card in the result: its side, its strongest attackers and its attack.
Value attackerSide(RuleContext& context, const Value& event, const Value& row,
                   const PlayerRecord& record, int64_t attackPower, const EventKind& kind,
                   Allocator& allocator) {
    Value side = battleSide(context, event, row, &record, kind, allocator);
    JsonTools::set(side, "unit", playerUnits(context.catalogue, record, "attack", allocator),
                   allocator);
    JsonTools::setInteger(side, "attack", attackPower, allocator);
    return side;
}

// The opponent's card: its side, its strongest defenders (drawn for one without a stored army)
// and its defence.
Value defenderSide(RuleContext& context, const Value& event, const Value& enemy,
                   const PlayerRecord* defender, int64_t defense, const EventKind& kind,
                   Allocator& allocator) {
    Value side = battleSide(context, event, enemy, defender, kind, allocator);
    JsonTools::set(side, "unit",
                   defender ? playerUnits(context.catalogue, *defender, "defense", allocator)
                            : botUnits(context, JsonTools::integer(enemy, "level"), allocator),
                   allocator);
    JsonTools::setInteger(side, "defense", defense, allocator);
    return side;
}

// The player's army against the opponent's: the result under the kind's key of the answer;
// true on a win.
bool fight(RuleContext& context, const Value& event, const Value& row, const Value& enemy,
           const PlayerRecord& record, const EventKind& kind, rapidjson::Document& answer) {
    auto& allocator = answer.GetAllocator();
    const int64_t attackPower = ArmyRules::strength(context.catalogue, record, true);
    PlayerRecord* defender = context.otherPlayer(JsonTools::integer(enemy, "user_id", -1));
    const int64_t defense =
        defender ? ArmyRules::strength(context.catalogue, *defender, false)
                 : ArmyRules::opponentStrength(JsonTools::integer(enemy, "level"), false);
    Value enemySide = defenderSide(context, event, enemy, defender, defense, kind, allocator);
    Value ownSide = attackerSide(context, event, row, record, attackPower, kind, allocator);
    // The attack counts 80 to 120 % of the army's strength against the defence.
    const bool won = attackPower * context.random.between(80, 120) > defense * 100;

    Value result(rapidjson::kObjectType);
    JsonTools::set(result, "is_win", Value(won), allocator);
    JsonTools::setInteger(result, kind.list.idKey, JsonTools::integer(event, kind.list.idKey),
                          allocator);
    JsonTools::set(result, "user_battle_info", std::move(ownSide), allocator);
    JsonTools::set(result, "enemy_battle_info", std::move(enemySide), allocator);
    JsonTools::set(answer, kind.resultKey, std::move(result), allocator);
    return won;
}

// The refusal of an attack the player may not make now: the event is not in battle, or the
// player has no battle point left.
std::optional<ActionAnswer> attackRefusal(const Value& event,
                                          const EventWorld::BattlePoints& points, int64_t now,
                                          const EventKind& kind) {
    if (!EventWorld::isRunning(event, now)) {
        return refuse(std::string("This ") + kind.what + " is not in battle");
    }
    if (points.points < 1) {
        constexpr const char* kNoPoints = "You have no battle points left";
        return kind.shortageCode ? ActionAnswer::failure(kind.shortageCode, kNoPoints)
                                 : refuse(kNoPoints);
    }
    return std::nullopt;
}

ActionAnswer attack(RuleContext& context, const EventKind& kind) {
    int64_t enemyId = 0;
    if (kind.choosesEnemy) {
        const auto named = context.integerField("enemy_id", 0, INT32_MAX);
        if (!named) return RuleContext::invalidParameter("enemy_id");
        enemyId = *named;
    }
    PlayerRecord record(*context.storedPlayer());
    EventWorld world(context);
    Participant found = participantOf(context, world, record, kind);
    if (found.refusal) return *found.refusal;
    Value& event = *found.event;
    Value& row = *found.row;
    const int64_t max = EventWorld::maxBattlePoint(context.catalogue);
    const EventWorld::BattlePoints points = EventWorld::battlePoints(row, context.now, max);
    if (auto refusal = attackRefusal(event, points, context.now, kind)) return *refusal;
    const Value* enemy = chooseOpponent(context, event, row, kind, enemyId);
    if (!enemy) {
        return enemyId > 0 ? RuleContext::invalidParameter("enemy_id")
                           : refuse("There is no one to fight");
    }

    auto answer = context.userAnswer(record);
    const int64_t enemyLevel = JsonTools::integer(*enemy, "level");
    if (fight(context, event, row, *enemy, record, kind, answer)) {
        JsonTools::setInteger(row, "point",
                              JsonTools::integer(row, "point") + kWinPoints + enemyLevel,
                              world.allocator());
    }
    spendPoint(row, points, context.now, max, world.allocator());
    auto& allocator = answer.GetAllocator();
    JsonTools::set(answer, kind.ownKey,
                   kind.own(context, world, record, event, row, kind, allocator), allocator);
    return context.commit(record, answer);
}

ActionAnswer chat(RuleContext& context, const EventKind& kind) {
    int64_t side = kArenaChat;
    if (kind.sideKey) {
        const auto named = context.integerField(kind.sideKey, 1, INT32_MAX);
        if (!named) return RuleContext::invalidParameter(kind.sideKey);
        side = *named;
    }
    const auto text = ChatLines::typedLine(context);
    if (!text) return RuleContext::invalidParameter("msg");
    PlayerRecord record(*context.storedPlayer());
    EventWorld world(context);
    Participant found = participantOf(context, world, record, kind);
    if (found.refusal) return *found.refusal;
    if (kind.sideKey && JsonTools::integer(*found.row, kind.sideKey, -1) != side) {
        return refuse("You may only talk with your own side");
    }
    auto& worldAllocator = world.allocator();
    Value& chats = JsonTools::objectMember(*found.event, "chat", worldAllocator);
    const std::string sideName = std::to_string(side);
    if (!JsonTools::member(chats, sideName) || !JsonTools::member(chats, sideName)->IsArray()) {
        JsonTools::set(chats, sideName, Value(rapidjson::kArrayType), worldAllocator);
    }
    Value& lines = *JsonTools::member(chats, sideName);
    if (!text->empty()) ChatLines::post(lines, context, record, *text, worldAllocator);
    auto answer = JsonTools::answer(kResultOk, "");
    JsonTools::set(answer, "battle_msg_list", ChatLines::newestFirst(lines, answer.GetAllocator()),
                   answer.GetAllocator());
    return context.commit(record, answer);
}

// --- Team battles and clan wars ----------------------------------------------------------------

ActionAnswer groupMain(RuleContext& context, const EventKind& kind) {
    return entryAnswer(context, kind.list, kind.groups->entryKey, kind.groups->summary);
}

// The first view of an event that is not over puts the player in the group its kind chooses.
ActionAnswer groupView(RuleContext& context, const EventKind& kind) {
    const GroupRules& groups = *kind.groups;
    PlayerRecord record(*context.storedPlayer());
    EventWorld world(context);
    const Request found = findEvent(context, world, kind.list, kind.parameter, kind.what);
    if (found.refusal) return *found.refusal;
    Value& event = *found.event;
    const int64_t me = record.info("user_id");
    if (!EventWorld::row(event, me) && !EventWorld::isOver(event, context.now)) {
        if (const int64_t group = groups.groupToJoin(context, event, record)) {
            world.join(event, record, kind.sideKey, group);
        }
    }
    auto answer = context.userAnswer(record);
    auto& allocator = answer.GetAllocator();
    groups.addDetail(answer, event, context.now, allocator);
    int64_t shownGroup = groups.firstGroup(event);
    if (Value* row = EventWorld::row(event, me)) {
        shownGroup = JsonTools::integer(*row, kind.sideKey);
        JsonTools::set(answer, kind.ownKey,
                       groupOwn(context, world, record, event, *row, kind, allocator), allocator);
    }
    addJoinUsers(answer, EventWorld::ranked(event, kind.sideKey, shownGroup), 1, false, allocator);
    addRewardData(answer, groups.rewardKey,
                  EventWorld::rewardData(context.catalogue, groups.rewardKind), allocator);
    return commitView(context, record, answer);
}

ActionAnswer groupJoinUsers(RuleContext& context, const EventKind& kind) {
    const GroupRules& groups = *kind.groups;
    const auto group = context.integerField(kind.sideKey, 1, groups.lastGroup);
    if (!group) return RuleContext::invalidParameter(kind.sideKey);
    const auto page = context.integerField("page", 1, INT32_MAX);
    if (!page) return RuleContext::invalidParameter("page");
    PlayerRecord record(*context.storedPlayer());
    EventWorld world(context);
    const Request found = findEvent(context, world, kind.list, kind.parameter, kind.what);
    if (found.refusal) return *found.refusal;
    if (!groups.takesPart(*found.event, *group)) {
        return ActionAnswer::failure(kResultInvalidParameter, groups.notInEvent);
    }
    auto answer = JsonTools::answer(kResultOk, "");
    addJoinUsers(answer, EventWorld::ranked(*found.event, kind.sideKey, *group), *page, false,
                 answer.GetAllocator());
    return context.commit(record, answer);
}

// --- Arenas ------------------------------------------------------------------------------------

ActionAnswer arenaMain(RuleContext& context) {
    PlayerRecord record(*context.storedPlayer());
    EventWorld world(context);
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    const int64_t me = record.info("user_id");
    std::vector<const Value*> own;
    std::vector<const Value*> every;
    for (const Value* arena : world.all(EventWorld::kArenas)) {
        if (EventWorld::row(*arena, me)) own.push_back(arena);
        every.push_back(arena);
    }
    Value mine(rapidjson::kArrayType);
    for (const Value* arena : arenasInOrder(own, context.now, kOwnArenaOrder)) {
        mine.PushBack(arenaSummary(*arena, context.now, allocator), allocator);
    }
    Value all(rapidjson::kArrayType);
    for (const Value* arena : arenasInOrder(every, context.now, kAllArenaOrder)) {
        all.PushBack(arenaSummary(*arena, context.now, allocator), allocator);
    }
    JsonTools::set(answer, "my_arena_info", std::move(mine), allocator);
    JsonTools::set(answer, "all_arena_info", std::move(all), allocator);
    return context.commit(record, answer);
}

ActionAnswer arenaView(RuleContext& context) {
    PlayerRecord record(*context.storedPlayer());
    EventWorld world(context);
    const Request found = findEvent(context, world, EventWorld::kArenas, "tk_id", "arena");
    if (found.refusal) return *found.refusal;
    Value& arena = *found.event;
    const int64_t me = record.info("user_id");
    const bool open = JsonTools::integer(arena, "start") == 0;
    if (!EventWorld::row(arena, me) && open && memberCount(arena) < EventWorld::kArenaSize) {
        world.join(arena, record, "location", freeLocation(arena));
        if (memberCount(arena) >= EventWorld::kArenaSize) {
            JsonTools::setInteger(arena, "start", context.now - kArenaBegunBefore,
                                  world.allocator());
            JsonTools::setInteger(arena, "end", context.now + JsonTools::integer(arena, "lasts"),
                                  world.allocator());
        }
    }
    auto answer = context.userAnswer(record);
    auto& allocator = answer.GetAllocator();
    Value detail(rapidjson::kObjectType);
    JsonTools::setInteger(detail, "tarvok_id", JsonTools::integer(arena, "tarvok_id"), allocator);
    setArenaTimes(detail, arena, context.now, allocator);
    JsonTools::setInteger(detail, "map", JsonTools::integer(arena, "map"), allocator);
    JsonTools::set(answer, "tarvok_detail", std::move(detail), allocator);
    if (Value* row = EventWorld::row(arena, me)) {
        JsonTools::set(answer, "user_tarvok_info",
                       arenaOwn(context, world, record, arena, *row, kArena, allocator), allocator);
    }
    addJoinUsers(answer, arenaRows(arena), 1, true, allocator);
    addRewardData(answer, "tarvok_reward_data", EventWorld::rewardData(context.catalogue, "tarvok"),
                  allocator);
    return commitView(context, record, answer);
}

ActionAnswer arenaJoinUsers(RuleContext& context) {
    PlayerRecord record(*context.storedPlayer());
    EventWorld world(context);
    const Request found = findEvent(context, world, EventWorld::kArenas, "tk_id", "arena");
    if (found.refusal) return *found.refusal;
    auto answer = JsonTools::answer(kResultOk, "");
    addJoinUsers(answer, arenaRows(*found.event), 1, true, answer.GetAllocator());
    return context.commit(record, answer);
}

// A route of one event kind: the kind's handler called with the kind.
using KindHandler = ActionAnswer (*)(RuleContext& context, const EventKind& kind);
template <KindHandler handler, const EventKind& kind>
ActionAnswer ofKind(RuleContext& context) {
    return handler(context, kind);
}

constexpr std::array kRules = {
    Rule{"teambattle/main", true, &ofKind<&groupMain, kTeamBattle>},
    Rule{"teambattle/view", true, &ofKind<&groupView, kTeamBattle>},
    Rule{"teambattle/join_users", true, &ofKind<&groupJoinUsers, kTeamBattle>},
    Rule{"teambattle/chat", true, &ofKind<&chat, kTeamBattle>},
    Rule{"teambattle/battle_proc", true, &ofKind<&attack, kTeamBattle>},
    Rule{"clanwar/main", true, &ofKind<&groupMain, kClanWar>},
    Rule{"clanwar/view", true, &ofKind<&groupView, kClanWar>},
    Rule{"clanwar/join_users", true, &ofKind<&groupJoinUsers, kClanWar>},
    Rule{"clanwar/chat", true, &ofKind<&chat, kClanWar>},
    Rule{"clanwar/battle_proc", true, &ofKind<&attack, kClanWar>},
    Rule{"tarvok/main", true, &arenaMain},
    Rule{"tarvok/view", true, &arenaView},
    Rule{"tarvok/join_users", true, &arenaJoinUsers},
    Rule{"tarvok/chat", true, &ofKind<&chat, kArena>},
    Rule{"tarvok/battle_proc", true, &ofKind<&attack, kArena>},
};

}  // namespace

RuleArea EventRules::area() {
    return {"events", kRules, &EventRules::checkFixtures};
}

bool EventRules::checkFixtures(const Catalogue& catalogue, std::string& error) {
    return catalogue.checkRecords("events", EventWorld::kFixture, "team_battles",
                                  {"team_battle_id", "starts_in", "lasts"}, error) &&
           catalogue.checkRecords("events", EventWorld::kFixture, "clan_wars",
                                  {"clan_war_id", "starts_in", "lasts"}, error) &&
           catalogue.checkRecords("events", EventWorld::kFixture, "arenas",
                                  {"tarvok_id", "map", "lasts"}, error) &&
           catalogue.checkObject("events", EventWorld::kFixture, "reward_data", error);
}

void EventRules::addNotifications(RuleContext& context, Value& notification, Allocator& allocator) {
    // Read on every user/main: from the stored world as it is, never placed or copied here.
    const auto running = [&context](const EventList& list) {
        return EventWorld::anyRunning(context, list) ? 1 : 0;
    };
    JsonTools::setInteger(notification, "team_battle", running(EventWorld::kTeamBattles),
                          allocator);
    JsonTools::setInteger(notification, "guild_war", running(EventWorld::kClanWars), allocator);
}

std::optional<ActionAnswer> EventRules::refillBattlePoints(RuleContext& context, int64_t itemId) {
    struct Refill {
        int64_t itemId;
        const EventList& list;
        const char* what;
    };
    static const Refill kRefills[] = {{21, EventWorld::kTeamBattles, "team battle"},
                                      {30, EventWorld::kClanWars, "clan war"},
                                      {32, EventWorld::kArenas, "arena"}};
    const Refill* refill = nullptr;
    for (const Refill& candidate : kRefills) {
        if (candidate.itemId == itemId) refill = &candidate;
    }
    if (!refill) return refuse("This item refills no battle points");
    const PlayerRecord record(*context.storedPlayer());
    EventWorld world(context);
    const int64_t me = record.info("user_id");
    for (Value* event : world.all(refill->list)) {
        Value* row = EventWorld::row(*event, me);
        if (!row || !EventWorld::isRunning(*event, context.now)) continue;
        JsonTools::setInteger(*row, "battle_point", EventWorld::maxBattlePoint(context.catalogue),
                              world.allocator());
        JsonTools::setInteger(*row, "point_from", context.now, world.allocator());
        return std::nullopt;
    }
    return refuse(std::string("You take part in no running ") + refill->what);
}

}  // namespace gameserver

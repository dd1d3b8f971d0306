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

constexpr std::array kRules = {
    Rule{"teambattle/main", true, &EventRules::teamBattleMain},
    Rule{"teambattle/view", true, &EventRules::teamBattleView},
    Rule{"teambattle/join_users", true, &EventRules::teamBattleJoinUsers},
    Rule{"teambattle/chat", true, &EventRules::teamBattleChat},
    Rule{"teambattle/battle_proc", true, &EventRules::teamBattleProc},
    Rule{"clanwar/main", true, &EventRules::clanWarMain},
    Rule{"clanwar/view", true, &EventRules::clanWarView},
    Rule{"clanwar/join_users", true, &EventRules::clanWarJoinUsers},
    Rule{"clanwar/chat", true, &EventRules::clanWarChat},
    Rule{"clanwar/battle_proc", true, &EventRules::clanWarProc},
    Rule{"tarvok/main", true, &EventRules::tarvokMain},
    Rule{"tarvok/view", true, &EventRules::tarvokView},
    Rule{"tarvok/join_users", true, &EventRules::tarvokJoinUsers},
    Rule{"tarvok/chat", true, &EventRules::tarvokChat},
    Rule{"tarvok/battle_proc", true, &EventRules::tarvokProc},
};

// The arena keeps its members in one group.
constexpr int64_t kArenaGroup = 1;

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

// The entry page's answer of a team battle or a clan war: its events as summaries under `key`.
using Summary = Value (*)(const Value& event, int64_t now, Allocator& allocator);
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

// The arena's members worst first: the view draws the list from its end.
std::vector<const Value*> arenaRows(const Value& arena) {
    auto rows = EventWorld::ranked(arena, nullptr, 0);
    std::reverse(rows.begin(), rows.end());
    return rows;
}

// --- Own records ---------------------------------------------------------------------------------

// A view's answer carries the player's figures after any reward the view has credited.
ActionAnswer commitView(RuleContext& context, PlayerRecord& record, rapidjson::Document& answer) {
    JsonTools::set(answer, "g_user_info", context.userInfo(record, answer.GetAllocator()),
                   answer.GetAllocator());
    return context.commit(record, answer);
}

Value teamBattleOwn(RuleContext& context, EventWorld& world, PlayerRecord& player,
                    const Value& event, Value& row, Allocator& allocator) {
    const int64_t team = JsonTools::integer(row, "team");
    const int64_t place = teamRank(event, team);
    const Standing standing{
        EventWorld::placeOf(EventWorld::ranked(event, "team", team), player.info("user_id")),
        sectionOf(EventWorld::rewardData(context.catalogue, "team_battle"), place)};
    Value own = ownRecord(context, world, player, event, row, EventWorld::kTeamBattles, standing,
                          allocator);
    JsonTools::setInteger(own, "team", team, allocator);
    JsonTools::setInteger(own, "team_rank", place, allocator);
    return own;
}

Value clanWarOwn(RuleContext& context, EventWorld& world, PlayerRecord& player, const Value& war,
                 Value& row, Allocator& allocator) {
    const int64_t clanId = JsonTools::integer(row, "clan_id");
    const auto standings = clanStandings(war);
    int64_t clanRank = 1;
    while (clanRank <= static_cast<int64_t>(standings.size()) &&
           JsonTools::integer(*standings[static_cast<size_t>(clanRank - 1)], "clan_id") != clanId) {
        ++clanRank;
    }
    const Standing standing{
        EventWorld::placeOf(EventWorld::ranked(war, "clan_id", clanId), player.info("user_id")),
        sectionOf(EventWorld::rewardData(context.catalogue, "clan_war"),
                  std::min(clanRank, EventRules::kClanWarSections))};
    Value own =
        ownRecord(context, world, player, war, row, EventWorld::kClanWars, standing, allocator);
    JsonTools::setInteger(own, "clan_id", clanId, allocator);
    JsonTools::setInteger(own, "clan_rank", clanRank, allocator);
    return own;
}

Value arenaOwn(RuleContext& context, EventWorld& world, PlayerRecord& player, const Value& arena,
               Value& row, Allocator& allocator) {
    const Standing standing{
        EventWorld::placeOf(EventWorld::ranked(arena, nullptr, 0), player.info("user_id")),
        sectionOf(EventWorld::rewardData(context.catalogue, "tarvok"), 1)};
    Value own =
        ownRecord(context, world, player, arena, row, EventWorld::kArenas, standing, allocator);
    JsonTools::setInteger(own, "team", kArenaGroup, allocator);
    return own;
}

// --- Attacks and chat --------------------------------------------------------------------------

// What tells the three events' attacks and chats apart.
struct EventAction {
    const EventList& list;
    const char* parameter;    // the form field naming the event: "tb_id"
    const char* what;         // "team battle"
    const char* sideKey;      // a row's side ("team", "clan_id"); null: the arena is one side
    const char* resultKey;    // the battle_proc answer's result object
    const char* ownKey;       // the answer's own event record
    ResultCode shortageCode;  // the answer without battle points; kResultOk: a refusal
    bool choosesEnemy;        // the request names its opponent ("enemy_id", 0 for any)
    Value (*own)(RuleContext&, EventWorld&, PlayerRecord&, const Value&, Value&, Allocator&);
};

const EventAction kTeamBattleAction{EventWorld::kTeamBattles,
                                    "tb_id",
                                    "team battle",
                                    "team",
                                    "team_battle_result",
                                    "user_team_battle_info",
                                    kResultTeamBattlePoint,
                                    false,
                                    &teamBattleOwn};
const EventAction kClanWarAction{
    EventWorld::kClanWars, "cw_id", "clan war", "clan_id", "clan_war_result", "user_clan_war_info",
    kResultClanWarPoint,   false,   &clanWarOwn};
const EventAction kArenaAction{EventWorld::kArenas, "tk_id",   "arena", nullptr,  "tarvok_result",
                               "user_tarvok_info",  kResultOk, true,    &arenaOwn};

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
                          const EventAction& kind) {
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

// A possible opponent: a row of another side (in the arena, any other member).
bool isOpponent(const Value& row, const Value& own, const EventAction& kind) {
    if (JsonTools::integer(row, "user_id", -1) == JsonTools::integer(own, "user_id", -1)) {
        return false;
    }
    return !kind.sideKey ||
           JsonTools::integer(row, kind.sideKey, -1) != JsonTools::integer(own, kind.sideKey, -1);
}

// The opponent the request names, or one drawn from the other sides among those nearest the
// player's level (within kLevelWindow, else the kNearest closest); null when there is none.
const Value* chooseOpponent(RuleContext& context, const Value& event, const Value& own,
                            const EventAction& kind, int64_t enemyId) {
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
                 const PlayerRecord* stored, const EventAction& kind, Allocator& allocator) {
    Value side(rapidjson::kObjectType);
    JsonTools::setText(side, "user_name", JsonTools::text(row, "user_name"), allocator);
    JsonTools::setInteger(side, "nation_id", JsonTools::integer(row, "nation_id"), allocator);
    if (&kind == &kClanWarAction) {
        const Value* clan = clanEntry(event, JsonTools::integer(row, "clan_id"));
        JsonTools::setText(side, "clan_name", clan ? JsonTools::text(*clan, "clan_name") : "",
                           allocator);
        JsonTools::setInteger(side, "clan_logo", clan ? JsonTools::integer(*clan, "clan_logo") : 0,
                              allocator);
        return side;
    }
    JsonTools::setInteger(side, "team",
                          kind.sideKey ? JsonTools::integer(row, kind.sideKey) : kArenaGroup,
                          allocator);
    const Value* clan = stored ? clanRecordOf(context, *stored) : nullptr;
    JsonTools::setText(side, "guild_name", clan ? JsonTools::text(*clan, "clan_name") : "",
                       allocator);
    return side;
}

ActionAnswer attack(RuleContext& context, const EventAction& kind) {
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
    if (!EventWorld::isRunning(event, context.now)) {
        return refuse(std::string("This ") + kind.what + " is not in battle");
    }
    const int64_t max = EventWorld::maxBattlePoint(context.catalogue);
    const EventWorld::BattlePoints points = EventWorld::battlePoints(row, context.now, max);
    if (points.points < 1) {
        constexpr const char* kNoPoints = "You have no battle points left";
        return kind.shortageCode ? ActionAnswer::failure(kind.shortageCode, kNoPoints)
                                 : refuse(kNoPoints);
    }
    const Value* enemy = chooseOpponent(context, event, row, kind, enemyId);
    if (!enemy) {
        return enemyId > 0 ? RuleContext::invalidParameter("enemy_id")
                           : refuse("There is no one to fight");
    }

    auto answer = context.userAnswer(record);
    auto& allocator = answer.GetAllocator();
    const int64_t attackPower = ArmyRules::strength(context.catalogue, record, true);
    const int64_t level = JsonTools::integer(*enemy, "level");
    PlayerRecord* defender = context.otherPlayer(JsonTools::integer(*enemy, "user_id", -1));
    const int64_t defense = defender ? ArmyRules::strength(context.catalogue, *defender, false)
                                     : ArmyRules::opponentStrength(level, false);
    Value enemySide = battleSide(context, event, *enemy, defender, kind, allocator);
    JsonTools::set(enemySide, "unit",
                   defender ? playerUnits(context.catalogue, *defender, "defense", allocator)
                            : botUnits(context, level, allocator),
                   allocator);
    JsonTools::setInteger(enemySide, "defense", defense, allocator);
    Value ownSide = battleSide(context, event, row, &record, kind, allocator);
    JsonTools::set(ownSide, "unit", playerUnits(context.catalogue, record, "attack", allocator),
                   allocator);
    JsonTools::setInteger(ownSide, "attack", attackPower, allocator);
    // The attack counts 80 to 120 % of the army's strength against the defence.
    const bool won = attackPower * context.random.between(80, 120) > defense * 100;

    Value result(rapidjson::kObjectType);
    JsonTools::set(result, "is_win", Value(won), allocator);
    JsonTools::setInteger(result, kind.list.idKey, JsonTools::integer(event, kind.list.idKey),
                          allocator);
    JsonTools::set(result, "user_battle_info", std::move(ownSide), allocator);
    JsonTools::set(result, "enemy_battle_info", std::move(enemySide), allocator);
    JsonTools::set(answer, kind.resultKey, std::move(result), allocator);

    if (won) {
        JsonTools::setInteger(row, "point", JsonTools::integer(row, "point") + kWinPoints + level,
                              world.allocator());
    }
    spendPoint(row, points, context.now, max, world.allocator());
    JsonTools::set(answer, kind.ownKey, kind.own(context, world, record, event, row, allocator),
                   allocator);
    return context.commit(record, answer);
}

ActionAnswer chat(RuleContext& context, const EventAction& kind) {
    int64_t side = kArenaGroup;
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

// --- Team battle -------------------------------------------------------------------------------

ActionAnswer EventRules::teamBattleMain(RuleContext& context) {
    return entryAnswer(context, EventWorld::kTeamBattles, "team_battle_info", &teamBattleSummary);
}

ActionAnswer EventRules::teamBattleView(RuleContext& context) {
    PlayerRecord record(*context.storedPlayer());
    EventWorld world(context);
    const Request found =
        findEvent(context, world, EventWorld::kTeamBattles, "tb_id", "team battle");
    if (found.refusal) return *found.refusal;
    Value& event = *found.event;
    const int64_t me = record.info("user_id");
    if (!EventWorld::row(event, me) && !EventWorld::isOver(event, context.now)) {
        world.join(event, record, "team", smallestTeam(event));
    }
    auto answer = context.userAnswer(record);
    auto& allocator = answer.GetAllocator();
    JsonTools::set(answer, "team_battle_detail", teamBattleDetail(event, context.now, allocator),
                   allocator);
    int64_t shownTeam = 1;
    if (Value* row = EventWorld::row(event, me)) {
        shownTeam = JsonTools::integer(*row, "team");
        JsonTools::set(answer, "user_team_battle_info",
                       teamBattleOwn(context, world, record, event, *row, allocator), allocator);
    }
    addJoinUsers(answer, EventWorld::ranked(event, "team", shownTeam), 1, false, allocator);
    addRewardData(answer, "team_battle_reward_data",
                  EventWorld::rewardData(context.catalogue, "team_battle"), allocator);
    return commitView(context, record, answer);
}

ActionAnswer EventRules::teamBattleJoinUsers(RuleContext& context) {
    const auto team = context.integerField("team", 1, EventWorld::kTeams);
    if (!team) return RuleContext::invalidParameter("team");
    const auto page = context.integerField("page", 1, INT32_MAX);
    if (!page) return RuleContext::invalidParameter("page");
    PlayerRecord record(*context.storedPlayer());
    EventWorld world(context);
    const Request found =
        findEvent(context, world, EventWorld::kTeamBattles, "tb_id", "team battle");
    if (found.refusal) return *found.refusal;
    auto answer = JsonTools::answer(kResultOk, "");
    addJoinUsers(answer, EventWorld::ranked(*found.event, "team", *team), *page, false,
                 answer.GetAllocator());
    return context.commit(record, answer);
}

// --- Clan war ----------------------------------------------------------------------------------

ActionAnswer EventRules::clanWarMain(RuleContext& context) {
    return entryAnswer(context, EventWorld::kClanWars, "clan_war_info", &clanWarSummary);
}

ActionAnswer EventRules::clanWarView(RuleContext& context) {
    PlayerRecord record(*context.storedPlayer());
    EventWorld world(context);
    const Request found = findEvent(context, world, EventWorld::kClanWars, "cw_id", "clan war");
    if (found.refusal) return *found.refusal;
    Value& war = *found.event;
    const int64_t me = record.info("user_id");
    const int64_t myClan = clanOf(context, record);
    if (!EventWorld::row(war, me) && clanEntry(war, myClan) &&
        !EventWorld::isOver(war, context.now)) {
        world.join(war, record, "clan_id", myClan);
    }
    auto answer = context.userAnswer(record);
    auto& allocator = answer.GetAllocator();
    Value detail(rapidjson::kObjectType);
    JsonTools::setInteger(detail, "clan_war_id", JsonTools::integer(war, "clan_war_id"), allocator);
    setTimes(detail, war, context.now, allocator);
    JsonTools::set(answer, "clan_war_detail", std::move(detail), allocator);
    const auto standings = clanStandings(war);
    JsonTools::set(answer, "clan_war_ranking", clanRanking(war, allocator), allocator);
    int64_t shownClan = standings.empty() ? 0 : JsonTools::integer(*standings.front(), "clan_id");
    if (Value* row = EventWorld::row(war, me)) {
        shownClan = JsonTools::integer(*row, "clan_id");
        JsonTools::set(answer, "user_clan_war_info",
                       clanWarOwn(context, world, record, war, *row, allocator), allocator);
    }
    addJoinUsers(answer, EventWorld::ranked(war, "clan_id", shownClan), 1, false, allocator);
    addRewardData(answer, "clan_war_reward_data",
                  EventWorld::rewardData(context.catalogue, "clan_war"), allocator);
    return commitView(context, record, answer);
}

ActionAnswer EventRules::clanWarJoinUsers(RuleContext& context) {
    const auto clanId = context.integerField("clan_id", 1, INT32_MAX);
    if (!clanId) return RuleContext::invalidParameter("clan_id");
    const auto page = context.integerField("page", 1, INT32_MAX);
    if (!page) return RuleContext::invalidParameter("page");
    PlayerRecord record(*context.storedPlayer());
    EventWorld world(context);
    const Request found = findEvent(context, world, EventWorld::kClanWars, "cw_id", "clan war");
    if (found.refusal) return *found.refusal;
    if (!clanEntry(*found.event, *clanId)) {
        return ActionAnswer::failure(kResultInvalidParameter,
                                     "That clan does not take part in this clan war");
    }
    auto answer = JsonTools::answer(kResultOk, "");
    addJoinUsers(answer, EventWorld::ranked(*found.event, "clan_id", *clanId), *page, false,
                 answer.GetAllocator());
    return context.commit(record, answer);
}

// --- Arena -------------------------------------------------------------------------------------

ActionAnswer EventRules::tarvokMain(RuleContext& context) {
    PlayerRecord record(*context.storedPlayer());
    EventWorld world(context);
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    const int64_t me = record.info("user_id");
    Value mine(rapidjson::kArrayType);
    Value all(rapidjson::kArrayType);
    for (const Value* arena : world.all(EventWorld::kArenas)) {
        if (EventWorld::row(*arena, me)) {
            mine.PushBack(arenaSummary(*arena, context.now, allocator), allocator);
        }
        all.PushBack(arenaSummary(*arena, context.now, allocator), allocator);
    }
    JsonTools::set(answer, "my_arena_info", std::move(mine), allocator);
    JsonTools::set(answer, "all_arena_info", std::move(all), allocator);
    return context.commit(record, answer);
}

ActionAnswer EventRules::tarvokView(RuleContext& context) {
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
            JsonTools::setInteger(arena, "start", context.now, world.allocator());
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
                       arenaOwn(context, world, record, arena, *row, allocator), allocator);
    }
    addJoinUsers(answer, arenaRows(arena), 1, true, allocator);
    addRewardData(answer, "tarvok_reward_data", EventWorld::rewardData(context.catalogue, "tarvok"),
                  allocator);
    return commitView(context, record, answer);
}

ActionAnswer EventRules::tarvokJoinUsers(RuleContext& context) {
    PlayerRecord record(*context.storedPlayer());
    EventWorld world(context);
    const Request found = findEvent(context, world, EventWorld::kArenas, "tk_id", "arena");
    if (found.refusal) return *found.refusal;
    auto answer = JsonTools::answer(kResultOk, "");
    addJoinUsers(answer, arenaRows(*found.event), 1, true, answer.GetAllocator());
    return context.commit(record, answer);
}

void EventRules::addNotifications(RuleContext& context, Value& notification, Allocator& allocator) {
    EventWorld world(context);
    const auto running = [&](const EventList& list) {
        const auto events = world.all(list);
        return std::any_of(events.begin(), events.end(),
                           [&context](const Value* event) {
                               return EventWorld::isRunning(*event, context.now);
                           })
                   ? 1
                   : 0;
    };
    JsonTools::setInteger(notification, "team_battle", running(EventWorld::kTeamBattles),
                          allocator);
    JsonTools::setInteger(notification, "guild_war", running(EventWorld::kClanWars), allocator);
}

ActionAnswer EventRules::teamBattleChat(RuleContext& context) {
    return chat(context, kTeamBattleAction);
}

ActionAnswer EventRules::teamBattleProc(RuleContext& context) {
    return attack(context, kTeamBattleAction);
}

ActionAnswer EventRules::clanWarChat(RuleContext& context) {
    return chat(context, kClanWarAction);
}

ActionAnswer EventRules::clanWarProc(RuleContext& context) {
    return attack(context, kClanWarAction);
}

ActionAnswer EventRules::tarvokChat(RuleContext& context) {
    return chat(context, kArenaAction);
}

ActionAnswer EventRules::tarvokProc(RuleContext& context) {
    return attack(context, kArenaAction);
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

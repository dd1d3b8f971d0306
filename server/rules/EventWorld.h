#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace gameserver {

class Catalogue;
class PlayerRecord;
class RuleContext;

// One kind of timed event as the world keeps it: its list in the world, the member that names
// one, and the member of a joined row that names its group (team, clan or place on the map).
struct EventList {
    const char* name;      // "team_battles"
    const char* idKey;     // "team_battle_id"
    const char* groupKey;  // "team", "clan_id", "location"
};

// The timed events of the shared world (the events area's state), placed on the server's clock
// from the fixture (data/events/events.json) the first time the world is read:
//   {"team_battle_id": 702, "start": t, "end": t, "members": [row, ...]}
//   {"clan_war_id": 721, "start": t, "end": t, "clans": [{"clan_id", "clan_name", "clan_logo"}],
//    "members": [row, ...]}
//   {"tarvok_id": 743, "map": 2, "start": t (0 while open), "end": t, "lasts": n,
//    "members": [row, ...]}
// A row is a joined player or one of the fixture's bots: {"user_id", "user_name", "level",
// "nation_id", "point", its group, "battle_point", "point_from"}; a bot's battle points are never
// read. An arena starts when its sixth member joins and runs for its "lasts".
class EventWorld {
public:
    static constexpr const char* kFixture = "events";
    static constexpr EventList kTeamBattles{"team_battles", "team_battle_id", "team"};
    static constexpr EventList kClanWars{"clan_wars", "clan_war_id", "clan_id"};
    static constexpr EventList kArenas{"arenas", "tarvok_id", "location"};
    static constexpr int64_t kTeams = 4;
    static constexpr int64_t kArenaSize = 6;
    // A battle point comes back every this many seconds, up to the fixture's maximum.
    static constexpr int64_t kPointSeconds = 600;

    // The events of the context's world copy, which the next commit saves.
    explicit EventWorld(RuleContext& context);

    std::vector<rapidjson::Value*> all(const EventList& list);
    rapidjson::Value* find(const EventList& list, int64_t id);
    rapidjson::Document::AllocatorType& allocator();

    // The player joins: a row with no points and full battle points, in `group`.
    void join(rapidjson::Value& event, const PlayerRecord& record, const char* groupKey,
              int64_t group);

    // Whether an event of the list runs at the request's time, read without a working copy of
    // the world; before the events are placed, as they would be placed at that time.
    static bool anyRunning(const RuleContext& context, const EventList& list);

    // The fixture's reward sections of an event kind ("team_battle", "clan_war", "tarvok").
    static const rapidjson::Value& rewardData(const Catalogue& catalogue, std::string_view kind);
    static int64_t maxBattlePoint(const Catalogue& catalogue);

    // States at `now`. An open arena has not begun.
    static bool hasBegun(const rapidjson::Value& event, int64_t now);
    static bool isOver(const rapidjson::Value& event, int64_t now);
    static bool isRunning(const rapidjson::Value& event, int64_t now) {
        return hasBegun(event, now) && !isOver(event, now);
    }
    // start_time and end_time of an answer: now minus the moment, within 32 bits.
    static int64_t offset(int64_t now, int64_t moment);

    // The rows of a group (every row when groupKey is null), best first by points; the earlier
    // joiner first on a tie.
    static std::vector<const rapidjson::Value*> ranked(const rapidjson::Value& event,
                                                       const char* groupKey, int64_t group);
    // The 1-based place of a user among rows, 0 when absent.
    static int64_t placeOf(const std::vector<const rapidjson::Value*>& rows, int64_t userId);
    static rapidjson::Value* row(rapidjson::Value& event, int64_t userId);
    static const rapidjson::Value* row(const rapidjson::Value& event, int64_t userId);
    static int64_t groupPoints(const rapidjson::Value& event, const char* groupKey, int64_t group);

    // A joined row's battle points at `now` and the seconds to the next one (0 at the maximum).
    struct BattlePoints {
        int64_t points;
        int64_t pointTime;
    };
    static BattlePoints battlePoints(const rapidjson::Value& row, int64_t now, int64_t max);

private:
    void place();

    RuleContext& m_context;
    rapidjson::Document& m_world;
};

}  // namespace gameserver

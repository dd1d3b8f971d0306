#pragma once

#include "server/http/ActionAnswer.h"
#include "server/rules/RuleArea.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>

namespace gameserver {

class RuleContext;

// The timed events on the server's clock (teambattle/*, clanwar/*, tarvok/*), over the world
// that EventWorld places from data/events/events.json:
// - main lists the current event (running or next; else the last) and the previous one that is
//   over, or the player's arenas (the running ones first) and all arenas (the open ones first,
//   so that the entry page offers one to join), with times as offsets from the clock;
// - view answers the event's detail, the player's own record (with its event id), the first page
//   of joined players of the player's group, the clan standings and the reward tiers. A first view
//   of an event that is not over puts the player in: the team battle's smallest team, the clan
//   war of the player's clan when it takes part, an arena that is still open (it starts once its
//   sixth member is in, at a place on its map that gives the member its side);
// - join_users gives 20 rows a page by points (the arena all its members, the best last).
// An unknown event id, a team outside 1..4, a page below 1 or a clan that does not take part is
// refused with kResultInvalidParameter.
// - chat keeps lines per event and side (team, clan; the arena is one side) for its members;
//   a line is at most 100 characters, and an empty one only fetches;
// - battle_proc, for a member of a running event with a battle point: an opponent of another
//   side (team, clan, or the arena's side: its six places face the four sides in turn) near the
//   player's level (the arena: the named enemy_id, or any when 0) drawn from the seeded source,
//   the player's attack at 80 to 120 % against its defence, points on a win, one battle point
//   spent (they come back every 600 s), and the own record ranked again. Without points the
//   team battle answers 9006, the clan war 9008, the arena a refusal;
// - once an event is over, the reward of the player's tier is credited the first time a view
//   shows it (a player without points gets none).
class EventRules {
public:
    static constexpr int64_t kRowsPerPage = 20;
    // The clan war's reward sections: rank groups 1 to 7 (the seventh for every clan below).
    static constexpr int64_t kClanWarSections = 7;

    static RuleArea area();
    static bool checkFixtures(const class Catalogue& catalogue, std::string& error);

    // shop/buy_item of a refill (items 21, 30, 32): the battle points of the player's row in the
    // running event of that kind are full again, in the context's world copy; the refusal when
    // the player is in no such event (nothing is saved then, nor any cash taken).
    static std::optional<ActionAnswer> refillBattlePoints(RuleContext& context, int64_t itemId);

    // user/main's notification: team_battle and guild_war are 1 while such an event runs.
    static void addNotifications(RuleContext& context, rapidjson::Value& notification,
                                 rapidjson::Document::AllocatorType& allocator);
};

}  // namespace gameserver

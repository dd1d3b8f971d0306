#pragma once

#include "server/http/ActionAnswer.h"
#include "server/rules/RuleArea.h"

#include <rapidjson/document.h>

namespace gameserver {

class RuleContext;

// The timed events on the server's clock (teambattle/*, clanwar/*, tarvok/*), over the world
// that EventWorld places from data/events/events.json:
// - main lists the current event (running or next; else the last) and the previous one that is
//   over, or the player's arenas and all arenas, with times as offsets from the clock;
// - view answers the event's detail, the player's own record (with its event id), the first page
//   of joined players of the player's group, the clan standings and the reward tiers. A first view
//   of an event that is not over puts the player in: the team battle's smallest team, the clan
//   war of the player's clan when it takes part, an arena that is still open (it starts once its
//   sixth member is in);
// - join_users gives 20 rows a page by points (the arena all its members, the best last).
// An unknown event id, a team outside 1..4, a page below 1 or a clan that does not take part is
// refused with kResultInvalidParameter. Chat and attacks still answer without rules.
class EventRules {
public:
    static constexpr int64_t kRowsPerPage = 20;
    // The clan war's reward sections: rank groups 1 to 7 (the seventh for every clan below).
    static constexpr int64_t kClanWarSections = 7;

    static RuleArea area();
    static bool checkFixtures(const class Catalogue& catalogue, std::string& error);

    static ActionAnswer teamBattleMain(RuleContext& context);
    static ActionAnswer teamBattleView(RuleContext& context);
    static ActionAnswer teamBattleJoinUsers(RuleContext& context);
    static ActionAnswer clanWarMain(RuleContext& context);
    static ActionAnswer clanWarView(RuleContext& context);
    static ActionAnswer clanWarJoinUsers(RuleContext& context);
    static ActionAnswer tarvokMain(RuleContext& context);
    static ActionAnswer tarvokView(RuleContext& context);
    static ActionAnswer tarvokJoinUsers(RuleContext& context);

    // user/main's notification: team_battle and guild_war are 1 while such an event runs.
    static void addNotifications(RuleContext& context, rapidjson::Value& notification,
                                 rapidjson::Document::AllocatorType& allocator);
};

}  // namespace gameserver

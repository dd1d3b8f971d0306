#pragma once

#include "server/http/ActionAnswer.h"
#include "server/rules/RuleArea.h"

#include <cstdint>
#include <span>

namespace gameserver {

class PlayerRecord;
class RuleContext;

// The boss raids of the battle area (battle/boss_*), on the server's clock:
// - summoned bosses: a player of level 10 or more summons one of the fixture's bosses; the
//   fight runs for the boss's duration, the summoner and the summoner's allies fight it, and a
//   new summon of the same boss waits its cool_time (hours) after the last fight ended, unless
//   shop item 18 has cleared the cool-downs since;
// - world bosses: the fixture's timeline, placed on the clock when the world is first read, in
//   two level brackets (1 to 90, 91 to 300); a player fights the running one of the bracket.
// An attack costs kEnergyPerAttack energy at power 1 and its power in cash at 10 and 100; its
// damage comes from the player's strength in the attack's unit type, the power and a draw of 80
// to 120 %, doubled on the boss's weak point. A kill ends the fight at once. Once a world
// boss's reward time has passed, each of its attackers is paid the rewards of its two ranks
// (damage and attack count) once, at the first boss request after that moment.
class BossRules {
public:
    static constexpr int64_t kSummonLevel = 10;
    static constexpr int64_t kEnergyPerAttack = 10;
    static constexpr int64_t kRowsPerPage = 20;
    // A summoned fight stays in the lists this long after it ended, unless deleted first.
    static constexpr int64_t kListedAfterEnd = 24 * 60 * 60;

    // The rules, which the battle area lists beside its own.
    static std::span<const Rule> rules();
    static bool checkFixtures(const class Catalogue& catalogue, std::string& error);

    static ActionAnswer summonList(RuleContext& context);
    static ActionAnswer worldList(RuleContext& context);
    static ActionAnswer summonAllows(RuleContext& context);
    static ActionAnswer summon(RuleContext& context);
    static ActionAnswer join(RuleContext& context);
    static ActionAnswer attack(RuleContext& context);
    static ActionAnswer deleteFight(RuleContext& context);
    static ActionAnswer chat(RuleContext& context);
    static ActionAnswer joinUsers(RuleContext& context);

    // Shop item 18: every cool-down of the player's summons ends now.
    static void clearCoolDowns(const RuleContext& context, PlayerRecord& record);
    // Whether a fight the player may join is running (home's notification).
    static bool hasRunningFight(RuleContext& context, const PlayerRecord& record);
};

}  // namespace gameserver

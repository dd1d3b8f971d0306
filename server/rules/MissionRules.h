#pragma once

#include "server/http/ActionAnswer.h"

#include <cstdint>
#include <string>

namespace gameserver {

class Catalogue;
class RuleContext;

// The missions, part of the army's rules: the list with the player's progress (mission/main), a
// run (mission/mission_do_proc) and the capture of a unit a run found (mission/loot_unit_proc).
// Fixtures: army/missions.json (the types and the missions, each needing only units sold for
// coin) and army/achievements.json (the achievements that runs and masteries count towards).
//
// The army area's own part of a record holds what a run leaves behind:
//   {"loot_offer": {"mission_id": 13, "unit_type": 3, "unit_id": 301, "loot_success": 40,
//                   "loot_cash": 10},
//    "achievements": {"missions_run": 4, "missions_mastered": 0, "levels": {"1": 1}}}
class MissionRules {
public:
    // A mission is mastered each time its progress reaches progress_max; each mastery raises its
    // rank, up to kMaxRank, and starts the progress again.
    static constexpr int64_t kMaxRank = 3;
    // What making the last mission of a type rank kMaxRank brings besides the type's
    // rank_master_cash, as the rank-master popup announces it.
    static constexpr int64_t kRankMasterSkillPoints = 2;

    static ActionAnswer missionMain(RuleContext& context);
    // Refuses an unknown mission, one above the player's level or one whose units the player
    // lacks; 9000 when the energy is short. Otherwise spends the energy and brings the rewards:
    // experience (with its level-ups), coin drawn from coin_min to coin_max, progress, mastery,
    // rank, achievements, and maybe a unit to capture, drawn with loot_rate.
    static ActionAnswer missionDo(RuleContext& context);
    // Only for the unit the last run offered, once: type 1 buys it for loot_cash (9004 when the
    // cash is short), type 0 traps it with the chance loot_success. Answers 0 when the unit is
    // taken, 1 when it got away.
    static ActionAnswer lootUnit(RuleContext& context);

    static bool checkFixtures(const Catalogue& catalogue, std::string& error);
};

}  // namespace gameserver

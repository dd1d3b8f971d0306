#pragma once

#include "server/http/ActionAnswer.h"

#include <string>

namespace gameserver {

class Catalogue;
class RuleContext;

// Combining two units of one grade into one unit of the next grade, and the restore of a failed
// combine, as part of the army area. The prices and chances are unit_combine_info of
// army/units.json ("combine_info"), one object per grade keyed by the grade in decimal.
//
// Two kinds of units combine: those of types 1 to 4 that have no oil price, paid with coin or
// cash, and those of type 5 that have one (a fusion), paid with oil or cash. The outcome is a
// draw at the grade's coin_rate (paying coin or oil) or cash_rate (paying cash). Either way both
// units are taken; a success adds one unit of the next grade of the first unit's type, a failure
// keeps a restore of both units pending until the next combine, which unit/restore buys back
// for the grade's restore_cash.
class CombineRules {
public:
    static constexpr int64_t kFirstGrade = 2;
    static constexpr int64_t kLastGrade = 15;
    static constexpr int64_t kFusionType = 5;

    // unit/combine, the action token "<time>::<user id>::<first unit>::<second unit>::<pay>"
    // with pay 0 (coin, or oil for a fusion) or 1 (cash).
    static ActionAnswer combine(RuleContext& context);
    // unit/restore: the units of the pending restore back, for cash.
    static ActionAnswer restore(RuleContext& context);

    // combine_info holds an object of integer prices and chances for every grade, and every
    // unit is of one of the two kinds that combine.
    static bool checkFixtures(const Catalogue& catalogue, std::string& error);
};

}  // namespace gameserver

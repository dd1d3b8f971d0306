#pragma once

#include "server/http/ActionAnswer.h"

#include <cstdint>

namespace gameserver {

class Catalogue;
class RuleContext;

// The bank and the hospital (user/bank, user/hospital): coins move between the purse and the
// bank, and the hospital heals to full health for coins from the bank. Fixture:
// economy/bank.json, the deposit's fee.
class BankRules {
public:
    // What the hospital is paid with, the only cure_type it takes.
    static constexpr int64_t kPayFromBank = 1;

    // coin > 0 deposits that many coins, less the fee, kResultCoin beyond the coins held;
    // coin < 0 withdraws, refused beyond the banked coins; 0 is refused.
    static ActionAnswer bank(RuleContext& context);
    // Full health for the price of the health missing; kResultCoin when the bank cannot pay,
    // refused at full health.
    static ActionAnswer hospital(RuleContext& context);

    // The price of a full cure: the health missing x 0.005 x L x L x L, L being the level but at
    // least 10, in double precision in that order, truncated.
    static int64_t curePrice(int64_t level, int64_t maxHealth, int64_t health);
    // The fee of a deposit of `coins`, in whole coins (rounded down).
    static int64_t depositFee(const Catalogue& catalogue, int64_t coins);

    static bool checkFixtures(const Catalogue& catalogue, std::string& error);
};

}  // namespace gameserver

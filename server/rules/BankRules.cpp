/*
 * Moves coins between purse and bank and heals a player against the banked balance. Both actions
 * check the request field first, then build a PlayerRecord from the stored player, test its
 * balances and set the new figures. The user answer is built from the changed record before both
 * go to commit, so it shows the new balances. A refusal returns before any figure is set.
 */
#include "server/rules/BankRules.h"

#include "server/rules/RuleContext.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"

#include <limits>
#include <string>

namespace gameserver {

namespace {

constexpr std::string_view kArea = "economy";
constexpr std::string_view kBankFile = "bank";
constexpr int64_t kLeastPriceLevel = 10;
constexpr double kPricePerPoint = 0.005;

}  // namespace

int64_t BankRules::depositFee(const Catalogue& catalogue, int64_t coins) {
    const auto* file = catalogue.fixture(kArea, kBankFile);
    const auto* bank = file ? JsonTools::member(*file, "bank") : nullptr;
    // Without the fixture or its bank object the percent is 0 and deposits cost nothing.
    const int64_t percent = bank ? JsonTools::integer(*bank, "deposit_fee_percent") : 0;
    // In two parts, so that no product leaves 64 bits.
    return coins / 100 * percent + coins % 100 * percent / 100;
}

int64_t BankRules::curePrice(int64_t level, int64_t maxHealth, int64_t health) {
    // Level 4 is priced as level 10. At level 20, 20 missing health cost 0.1 * 20 * 20 * 20 = 800.
    const double l = static_cast<double>(level <= kLeastPriceLevel ? kLeastPriceLevel : level);
    const double price = static_cast<double>(maxHealth - health) * kPricePerPoint * l * l * l;
    constexpr double kHighest = 9.2233720368547748e18;  // 2 to the 63rd
    // Converting a double outside the range of int64_t is undefined in C++, so such prices are
    // clamped before the cast.
    if (price >= kHighest) return std::numeric_limits<int64_t>::max();
    if (price <= -kHighest) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(price);
}

ActionAnswer BankRules::bank(RuleContext& context) {
    // The lowest 64-bit value is left out of the range because a withdrawal negates the amount,
    // which would overflow.
    const auto coins = context.integerField("coin", -std::numeric_limits<int64_t>::max(),
                                            std::numeric_limits<int64_t>::max());
    if (!coins || *coins == 0) return RuleContext::invalidParameter("coin");
    PlayerRecord record(*context.storedPlayer());
    const int64_t purse = record.info("coin");
    const int64_t banked = record.info("bank_coin");
    if (*coins > 0) {
        if (*coins > purse) return context.shortage(record, kResultCoin, "Not enough coins");
        record.setInfo("coin", purse - *coins);
        // The purse pays the full amount and the bank receives it less the fee: at 10 percent,
        // depositing 1000 banks 900.
        record.setInfo("bank_coin", banked + (*coins - depositFee(context.catalogue, *coins)));
    } else {
        const int64_t wanted = -*coins;
        if (wanted > banked) {
            return ActionAnswer::failure(kResultRefused, "The bank does not hold that many coins");
        }
        record.setInfo("bank_coin", banked - wanted);
        record.setInfo("coin", purse + wanted);
    }
    const auto answer = context.userAnswer(record);
    return context.commit(record, answer);
}

ActionAnswer BankRules::hospital(RuleContext& context) {
    // Both bounds are the same, so the field must be present and equal to kPayFromBank; its value
    // is not needed afterwards.
    if (!context.integerField("cure_type", kPayFromBank, kPayFromBank)) {
        return RuleContext::invalidParameter("cure_type");
    }
    PlayerRecord record(*context.storedPlayer());
    const int64_t maxHealth = record.info("max_health");
    // Refusing here keeps the missing health above zero for curePrice, so the price cannot be
    // negative and add coins to the bank.
    if (record.info("health") >= maxHealth) {
        return ActionAnswer::failure(kResultRefused, "Your health is full");
    }
    const int64_t price = curePrice(record.info("level"), maxHealth, record.info("health"));
    const int64_t banked = record.info("bank_coin");
    if (price > banked) return context.shortage(record, kResultCoin, "Not enough coins");
    record.setInfo("bank_coin", banked - price);
    record.setInfo("health", maxHealth);
    const auto answer = context.userAnswer(record);
    return context.commit(record, answer);
}

bool BankRules::checkFixtures(const Catalogue& catalogue, std::string& error) {
    return catalogue.checkObject(kArea, kBankFile, "bank", error);
}

}  // namespace gameserver

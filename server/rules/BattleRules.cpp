/*
 * Gathers the rules of the battle area and posts revenge requests. area() joins the table below
 * with the boss rules and adds the fixture check for the whole area. allianceRevengeIns charges
 * the caller and appends a posting to the world's revenge list, where BattleProc later finds it by
 * its hit_id.
 */
#include "server/rules/BattleRules.h"

#include "server/rules/BattleBoard.h"
#include "server/rules/BattleLists.h"
#include "server/rules/BattleProc.h"
#include "server/rules/BossRules.h"
#include "server/rules/CountedAchievements.h"
#include "server/rules/RuleContext.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"

#include <array>
#include <cstdint>
#include <vector>

namespace gameserver {

namespace {

// Ties each action's path to its handler. The boss actions are not here: area() appends them.
constexpr std::array kRules = {
    Rule{"battle/alliance_revenge_ins", true, &BattleRules::allianceRevengeIns},
    Rule{"battle/battle_list", true, &BattleLists::battleList},
    Rule{"battle/wanted_list_count", true, &BattleLists::wantedListCount},
    Rule{"battle/wanted_list", true, &BattleLists::wantedList},
    Rule{"battle/alliance_wanted_list", true, &BattleLists::allianceWantedList},
    Rule{"battle/battle_proc", true, &BattleProc::battleProc},
};

// Stops at the first check that fails, so `error` tells of that one and the later fixtures go
// unchecked.
bool checkFixtures(const Catalogue& catalogue, std::string& error) {
    return BattleBoard::checkFixtures(catalogue, error) &&
           BossRules::checkFixtures(catalogue, error) &&
           CountedAchievements::checkFixture(catalogue, BattleBoard::kArea, error);
}

}  // namespace

RuleArea BattleRules::area() {
    // The boss raids have a file of their own; their rules are the area's too.
    static const std::vector<Rule> kAreaRules = [] {
        std::vector<Rule> rules(kRules.begin(), kRules.end());
        // Both calls must yield the same container, or the two iterators would not form a range.
        rules.insert(rules.end(), BossRules::rules().begin(), BossRules::rules().end());
        return rules;
    }();
    return {BattleBoard::kArea, kAreaRules, &checkFixtures};
}

// --- Alliance revenge ---------------------------------------------------------------------------

ActionAnswer BattleRules::allianceRevengeIns(RuleContext& context) {
    // Starts at 1, which keeps out the trainer's id 0.
    const auto targetId = context.integerField("tid", 1, INT32_MAX);
    if (!targetId) return RuleContext::invalidParameter("tid");
    PlayerRecord record(*context.storedPlayer());
    if (*targetId == record.info("user_id")) {
        return ActionAnswer::failure(kResultRefused, "You cannot take revenge on yourself");
    }
    // Opponents that exist only in the fixtures are not looked up here, so they cannot be posted.
    if (!context.otherPlayer(*targetId)) {
        return ActionAnswer::failure(kResultRefused, "There is no such player");
    }
    const int64_t cash = record.info("cash");
    // Exactly the price is enough: 100 cash passes and leaves 0, 99 is refused.
    if (cash < kAllianceRevengePrice)
        return context.shortage(record, kResultCash, "Not enough cash");
    // Taken only after the last refusal, so a refused request costs nothing.
    record.setInfo("cash", cash - kAllianceRevengePrice);

    rapidjson::Document& world = context.world(BattleBoard::kArea);
    auto& allocator = world.GetAllocator();
    rapidjson::Value posting(rapidjson::kObjectType);
    JsonTools::setInteger(posting, "poster_id", record.info("user_id"), allocator);
    JsonTools::setInteger(posting, "target_id", *targetId, allocator);
    JsonTools::setInteger(posting, "posted_at", context.now, allocator);
    // The id the allies' attacks name it by.
    JsonTools::setInteger(posting, "hit_id", BattleBoard::nextHitId(world), allocator);
    // Appending keeps the list oldest first. The posting is moved in, so it had to be built with
    // the world's allocator.
    BattleBoard::list(world, BattleBoard::kRevenge).PushBack(std::move(posting), allocator);

    // Built after the payment, so the player's figures in it show the reduced cash.
    auto answer = context.userAnswer(record);
    JsonTools::setText(answer, "result_msg", "Your alliance will take revenge",
                       answer.GetAllocator());
    return context.commit(record, answer);
}

}  // namespace gameserver

/*
 * Resolves one attack request from its form fields to the committed answer. battleProc refuses bad
 * requests first, then spends stamina, measures both armies and lets fight settle the battle on
 * the working records and the world's bounty and revenge lists. The Outcome that fight fills feeds
 * the news reports, the achievements and the answer, so they agree on the amounts. The tutorial's
 * battle takes its own path through trainerBattle and joins the other at answerWith, which
 * commits. Every change to a record must come before that commit.
 */
#include "server/rules/BattleProc.h"

#include "server/http/FormBody.h"
#include "server/rules/ArmyStrength.h"
#include "server/rules/BattleBoard.h"
#include "server/rules/BattleReport.h"
#include "server/rules/CountedAchievements.h"
#include "server/rules/NewsRules.h"
#include "server/rules/PlayerRules.h"
#include "server/rules/RuleContext.h"
#include "server/rules/SocialRules.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"
#include "server/world/RandomSource.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

namespace {

using Allocator = JsonTools::Allocator;

// Enemy id 0 stands for the trainer, which is why readRequest lets enemy_id start at 0 while
// hit_id starts at 1.
constexpr int64_t kTrainerId = 0;
constexpr int64_t kTrainerLevel = 3;
// The trainer can be fought only at this step; trainerBattle then stores the step after it, so a
// repeated request is refused.
constexpr int64_t kTutorialBattleStep = 2;

// The counters of the battles' achievements (battle/achievements.json).
constexpr const char* kBattlesWon = "battles_won";
constexpr const char* kBountiesCollected = "bounties_collected";
constexpr const char* kRevengesWon = "revenges_won";

// What the request asks for, its fields checked.
struct Request {
    // Between 0 and INT32_MAX once readRequest has passed it.
    int64_t enemyId = 0;
    // Set by the presence of the "stamina" field. Never true together with a hitId.
    bool raid = false;
    // Empty for a plain attack or a raid.
    std::optional<int64_t> hitId;
};

// The other side: a stored player (a working copy, saved with the commit) or an opponent of the
// fixtures.
struct Enemy {
    // One of the two must be set before the enemy is used: level() and the code after the lookup
    // read the opponent unchecked whenever player is null. battleProc refuses the request when
    // both are missing.
    PlayerRecord* player = nullptr;
    std::optional<BattleBoard::Opponent> opponent;

    int64_t level() const { return player ? player->info("level") : opponent->level; }
};

// The bounty or revenge request attacked.
struct Hit {
    // findHit sets exactly one of these. They point into the lists of the world document, so
    // nothing may be added to or removed from those lists while a Hit is in use.
    rapidjson::Value* bounty = nullptr;
    rapidjson::Value* revenge = nullptr;
};

// What the battle came to.
struct Outcome {
    // Amounts are seen from the attacker: coins, trophies and oil are negative when lost, while
    // both damages are positive and taken off the health.
    bool won = false;
    // Not filled by fight: battleProc sets it afterwards, and trainerBattle sets it itself.
    int64_t stamina = 0;
    // The damage as drawn, which can exceed the health the enemy had left.
    int64_t enemyDamage = 0;
    int64_t userDamage = 0;
    int64_t coins = 0;
    // Kept apart from coins because a collected bounty is added to coins later, and the enemy does
    // not pay that part.
    int64_t enemyCoinsLost = 0;
    int64_t experience = 0;
    int64_t trophies = 0;
    int64_t oil = 0;
    // The reward posted on the attacked bounty, filled in even when the attack does not collect
    // it; bountyCollected tells the two apart.
    int64_t bounty = 0;
    bool knockedOut = false;
    bool bountyCollected = false;
    bool revengeWon = false;
    // Null when no unit was lost. Otherwise it points at the fielded unit's own data, which must
    // outlive the answer's building.
    const rapidjson::Value* lostUnit = nullptr;
    bool levelUp = false;
};

// Adds without wrapping round. A sum can overflow only when both numbers have the same sign, so
// the sign of b alone tells which limit was passed: the maximum plus 1 stays the maximum.
int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return sum;
}

// Changes a figure of the player without letting it fall below zero: health 30 with a change of
// -45 becomes 0, not -15. There is no upper limit besides that of int64_t.
void addTo(PlayerRecord& record, const char* member, int64_t change) {
    record.setInfo(member, std::max<int64_t>(saturatingAdd(record.info(member), change), 0));
}

// Checks the fields in turn and stops at the first bad one, returning nullopt with `refusal`
// filled. The caller must return that refusal and not go on.
std::optional<Request> readRequest(RuleContext& context, ActionAnswer& refusal) {
    Request request;
    const auto enemyId = context.integerField("enemy_id", 0, INT32_MAX);
    if (!enemyId) {
        refusal = RuleContext::invalidParameter("enemy_id");
        return std::nullopt;
    }
    request.enemyId = *enemyId;
    const int64_t raidStamina = BattleBoard::figure(context.catalogue, "raid_stamina");
    // The client marks a raid by sending its cost. The range has the same figure at both ends, so
    // another amount is refused rather than charged.
    if (context.form.count("stamina") > 0) {
        if (!context.integerField("stamina", raidStamina, raidStamina)) {
            refusal = RuleContext::invalidParameter("stamina");
            return std::nullopt;
        }
        request.raid = true;
    }
    if (context.form.count("hit_id") > 0) {
        // A value out of range leaves hitId empty, which the check below must catch; otherwise a
        // bad hit_id would pass as a plain attack.
        request.hitId = context.integerField("hit_id", 1, INT32_MAX);
        // A raid is never a bounty's attack.
        if (!request.hitId || request.raid) {
            refusal = RuleContext::invalidParameter("hit_id");
            return std::nullopt;
        }
    }
    return request;
}

// The open bounty or revenge request `hitId` on the enemy, or nullopt.
std::optional<Hit> findHit(RuleContext& context, const PlayerRecord& record, int64_t enemyId,
                           int64_t hitId) {
    rapidjson::Document& world = context.world(BattleBoard::kArea);
    Hit hit;
    // Bounties are searched first, so a bounty that fits wins over a revenge request with the same
    // id. The target must be the enemy named in the request, or an id could be used against a
    // different player.
    rapidjson::Value* bounty =
        BattleBoard::findHit(BattleBoard::list(world, BattleBoard::kBounties), hitId);
    if (bounty && BattleBoard::isOpenBounty(*bounty) &&
        JsonTools::integer(*bounty, "target_id") == enemyId) {
        hit.bounty = bounty;
        return hit;
    }
    rapidjson::Value* revenge =
        BattleBoard::findHit(BattleBoard::list(world, BattleBoard::kRevenge), hitId);
    // A revenge request is open to the allies of its poster, so the poster has to be among the
    // attacker's allies.
    const std::vector<int64_t> allies = SocialRules::allies(record);
    if (revenge && BattleBoard::isOpenRevenge(*revenge, context.now) &&
        JsonTools::integer(*revenge, "target_id") == enemyId &&
        std::find(allies.begin(), allies.end(), JsonTools::integer(*revenge, "poster_id")) !=
            allies.end()) {
        hit.revenge = revenge;
        return hit;
    }
    return std::nullopt;
}

// Draws one figure from the "win" or the "loss" range of that name. The same name can therefore
// mean quite different amounts, and callers must pass the result of the battle, not a wish.
int64_t draw(RuleContext& context, bool won, std::string_view figure) {
    const auto range = BattleBoard::range(context.catalogue, won ? "win" : "loss", figure);
    return context.random.between(range.low, range.high);
}

// The chance of winning is the attacker's share of both strengths, in whole percent cut downwards:
// 200 against 100 gives 66.67, so 66, which is then held between the two configured limits. Two
// armies of strength 0 count as 50, which also avoids dividing by zero. The lower limit must not
// exceed the upper one, as std::clamp requires.
bool decide(RuleContext& context, const ArmyStrength& mine, const ArmyStrength& theirs) {
    const double sum = static_cast<double>(mine.total()) + static_cast<double>(theirs.total());
    const double share = sum > 0.0 ? 100.0 * static_cast<double>(mine.total()) / sum : 50.0;
    const auto percent = std::clamp<int64_t>(
        static_cast<int64_t>(share), BattleBoard::figure(context.catalogue, "least_win_percent"),
        BattleBoard::figure(context.catalogue, "most_win_percent"));
    return context.random.chance(percent);
}

// The coins the battle moves: won from the enemy (a stored one pays them), or lost.
int64_t coinsOf(RuleContext& context, bool won, const Enemy& enemy, const PlayerRecord& record) {
    // A win pays by the enemy's level, taken as at least 1. A draw of 20 at level 5 makes 100
    // coins, but a stored enemy holding 60 pays just 60. A fixture opponent has no purse to empty,
    // so its sum is not capped.
    if (won) {
        const int64_t coins =
            draw(context, true, "coin_per_level") * std::max<int64_t>(enemy.level(), 1);
        return enemy.player ? std::min(coins, std::max<int64_t>(enemy.player->info("coin"), 0))
                            : coins;
    }
    // A loss goes by the attacker's own level and is capped by its own coins: a draw of 20 at
    // level 3 makes 60, and a player holding 45 gets -45. The result is negative so that fight can
    // add it in both cases.
    const int64_t coins =
        draw(context, false, "coin_per_level") * std::max<int64_t>(record.info("level"), 1);
    return -std::min(coins, std::max<int64_t>(record.info("coin"), 0));
}

// A lost raid may take one of the weakest units fielded.
const rapidjson::Value* unitLost(RuleContext& context, const ArmyStrength& mine,
                                 PlayerRecord& record) {
    // The empty check comes first, so an army without units draws no chance and never reaches
    // back() below.
    if (mine.fielded.empty() ||
        !context.random.chance(BattleBoard::figure(context.catalogue, "raid_unit_loss_percent"))) {
        return nullptr;
    }
    // The fielded list runs from the strongest unit to the weakest, so the last entry is the one
    // at risk. One unit of its kind is taken from the record, however many were fielded.
    const rapidjson::Value* unit = mine.fielded.back().unit;
    const int64_t unitId = JsonTools::integer(*unit, "unit_id");
    record.setHeld(Holding::Units, unitId, record.held(Holding::Units, unitId) - 1);
    return unit;
}

// Settles the battle and applies it at once to the attacker, a stored enemy and the hit, but saves
// nothing. The draws take from one random source, so moving them changes which number each figure
// gets. The caller must have taken the stamina and measured both armies already.
Outcome fight(RuleContext& context, const Request& request, PlayerRecord& record, Enemy& enemy,
              const ArmyStrength& mine, const ArmyStrength& theirs, const std::optional<Hit>& hit) {
    Outcome outcome;
    outcome.won = decide(context, mine, theirs);
    const bool won = outcome.won;
    outcome.enemyDamage = draw(context, won, "enemy_damage");
    outcome.userDamage = draw(context, won, "user_damage");
    // Must run before the coin figures change below, since its caps read what both players hold
    // now.
    outcome.coins = coinsOf(context, won, enemy, record);
    outcome.experience = draw(context, won, "exp");
    // A loss is capped by what the player holds, so the reported change matches the real one: a
    // draw of 5 with 3 trophies left gives -3. The oil of a lost raid follows the same rule.
    outcome.trophies = won ? draw(context, true, "trophy")
                           : -std::min(draw(context, false, "trophy"), record.info("trophy"));
    if (request.raid) {
        outcome.oil = won ? draw(context, true, "oil")
                          : -std::min(draw(context, false, "oil"), record.info("oil"));
        if (!won) outcome.lostUnit = unitLost(context, mine, record);
    }
    addTo(record, "health", -outcome.userDamage);
    if (enemy.player) {
        // An enemy already at zero health cannot be knocked out again. With 20 health, a damage of
        // 35 leaves 0 and counts; starting from 0 it does not. The damage lands after a lost
        // attack too, so a loser can still knock the enemy out.
        const int64_t before = enemy.player->info("health");
        addTo(*enemy.player, "health", -outcome.enemyDamage);
        outcome.knockedOut = before > 0 && enemy.player->info("health") == 0;
        if (won) {
            // Copied before the bounty is added. With 100 coins won and a bounty of 500, the
            // attacker gets 600 while the enemy loses 100.
            outcome.enemyCoinsLost = outcome.coins;
            addTo(*enemy.player, "coin", -outcome.coins);
        }
    }
    if (hit && hit->bounty) {
        outcome.bounty = JsonTools::integer(*hit->bounty, "reward_coin");
        // What counts is the knock-out, not the win. Since knockedOut is set only for a stored
        // enemy, a fixture opponent never pays a bounty.
        if (outcome.knockedOut) {
            outcome.bountyCollected = true;
            outcome.coins = saturatingAdd(outcome.coins, outcome.bounty);
            // The bounty lives in the world document, so its members have to be set with that
            // document's allocator.
            JsonTools::set(*hit->bounty, "open", rapidjson::Value(false),
                           context.world(BattleBoard::kArea).GetAllocator());
        }
    }
    if (hit && hit->revenge && won) {
        outcome.revengeWon = true;
        JsonTools::set(*hit->revenge, "closed", rapidjson::Value(true),
                       context.world(BattleBoard::kArea).GetAllocator());
    }
    // The coins are booked once, after the bounty has joined them. After a lost battle the three
    // changes are negative or zero, and addTo takes them off.
    addTo(record, "coin", outcome.coins);
    addTo(record, "trophy", outcome.trophies);
    addTo(record, "oil", outcome.oil);
    outcome.levelUp =
        PlayerRules::gainExperience(context.catalogue, record, outcome.experience) > 0;
    return outcome;
}

// Describes one army for the answer, the same way for both sides. The allocator must be that of
// the answer, because the finished value is moved into it without a deep copy.
rapidjson::Value sideRecord(const ArmyStrength& side, int64_t userId, int64_t friends,
                            Allocator& allocator) {
    rapidjson::Value record(rapidjson::kObjectType);
    JsonTools::setInteger(record, "user_id", userId, allocator);
    JsonTools::setText(record, "user_name", side.name, allocator);
    JsonTools::setInteger(record, "friend_count", friends, allocator);
    rapidjson::Value units(rapidjson::kArrayType);
    for (const auto& fielded : side.fielded) {
        rapidjson::Value entry(rapidjson::kObjectType);
        for (const char* member : {"unit_id", "unit_type", "grade", "plus"}) {
            JsonTools::setInteger(entry, member, JsonTools::integer(*fielded.unit, member),
                                  allocator);
        }
        JsonTools::setInteger(entry, "unit_count", fielded.count, allocator);
        units.PushBack(std::move(entry), allocator);
    }
    JsonTools::set(record, "join_unit_array", std::move(units), allocator);
    JsonTools::setInteger(record, "user_unit_use_count", side.unitBattle, allocator);
    JsonTools::setInteger(record, "user_allowed_unit_count", side.allowed, allocator);
    JsonTools::setInteger(record, "total_battle_point", side.total(), allocator);
    JsonTools::setInteger(record, "user_unit_battle_point", side.unit(), allocator);
    // The strongest unit leads.
    const rapidjson::Value* leader = side.fielded.empty() ? nullptr : side.fielded.front().unit;
    // An army without units has no leader, which is sent as 0 for both id and type.
    JsonTools::setInteger(record, "leader_unit_id",
                          leader ? JsonTools::integer(*leader, "unit_id") : 0, allocator);
    JsonTools::setInteger(record, "leader_unit_type",
                          leader ? JsonTools::integer(*leader, "unit_type") : 0, allocator);
    return record;
}

// Lays the outcome out in the members of the answer. Both sides are handed over by value and moved
// in, so they must have been built with the same allocator.
rapidjson::Value battleResult(const Request& request, const Outcome& outcome,
                              rapidjson::Value mySide, rapidjson::Value theirSide,
                              Allocator& allocator) {
    rapidjson::Value result(rapidjson::kObjectType);
    JsonTools::set(result, "is_win", rapidjson::Value(outcome.won), allocator);
    if (request.hitId) {
        // A bounty's attack sends its ids back as it took them: as text.
        JsonTools::setText(result, "enemy_id", std::to_string(request.enemyId), allocator);
        JsonTools::setText(result, "hit_id", std::to_string(*request.hitId), allocator);
    } else {
        JsonTools::setInteger(result, "enemy_id", request.enemyId, allocator);
    }
    // The posted reward goes out whether or not it was won. When it was, coin_reward already
    // includes it, so the two must not be added up.
    JsonTools::setInteger(result, "hit_coin_reward", outcome.bounty, allocator);
    JsonTools::set(result, "isKilled", rapidjson::Value(outcome.knockedOut), allocator);
    JsonTools::setInteger(result, "use_stamina", outcome.stamina, allocator);
    JsonTools::setInteger(result, "enemy_health_damage", outcome.enemyDamage, allocator);
    JsonTools::setInteger(result, "user_health_damage", outcome.userDamage, allocator);
    JsonTools::setInteger(result, "coin_reward", outcome.coins, allocator);
    JsonTools::setInteger(result, "exp_reward", outcome.experience, allocator);
    JsonTools::setInteger(result, "user_trophy_change", outcome.trophies, allocator);
    JsonTools::setInteger(result, "oil_reward", outcome.oil, allocator);
    // Without a lost unit the id is 0 and the name empty; the members are still sent.
    JsonTools::setInteger(result, "lost_unit_id",
                          outcome.lostUnit ? JsonTools::integer(*outcome.lostUnit, "unit_id") : 0,
                          allocator);
    JsonTools::setText(result, "lost_unit_name",
                       outcome.lostUnit ? JsonTools::text(*outcome.lostUnit, "unit_name") : "",
                       allocator);
    JsonTools::setInteger(result, "level_up", outcome.levelUp ? 1 : 0, allocator);
    JsonTools::set(result, "user_battle_info", std::move(mySide), allocator);
    JsonTools::set(result, "enemy_battle_info", std::move(theirSide), allocator);
    return result;
}

// Counts the battle towards the battles' achievements; the steps it reached, each rewarded.
rapidjson::Value reachAchievements(const Catalogue& catalogue, PlayerRecord& record,
                                   const Outcome& outcome, Allocator& allocator) {
    // Counting zero for what did not happen lets all three counters take the same path. The
    // reached steps pay their rewards into `record`, so this has to run before the record is shown
    // or committed.
    CountedAchievements achievements(catalogue, BattleBoard::kArea, record);
    achievements.count(kBattlesWon, outcome.won ? 1 : 0);
    achievements.count(kBountiesCollected, outcome.bountyCollected ? 1 : 0);
    achievements.count(kRevengesWon, outcome.revengeWon ? 1 : 0);
    return achievements.reachSteps(allocator);
}

// Each side finds the battle in its news, from the other side: the attacker what it won or
// lost, a stored enemy the health and coins the attack took from it.
void reportBattle(const RuleContext& context, PlayerRecord& record, const Enemy& enemy,
                  const Request& request, const Outcome& outcome) {
    // Owns the memory of both reports' details and lives until the function returns, so they stay
    // valid through both deliveries.
    rapidjson::Document scratch;
    auto& allocator = scratch.GetAllocator();
    const NewsRules::Sender from =
        enemy.player ? NewsRules::senderOf(*enemy.player)
                     : NewsRules::Sender{request.enemyId, enemy.opponent->name,
                                         JsonTools::integer(*enemy.opponent->record, "nation_id")};
    // Filled by position: the values must follow the order of BattleReport's fields, and as most
    // are int64_t, a swapped pair would still compile.
    const BattleReport attacker{outcome.won,        outcome.stamina,  outcome.experience,
                                outcome.userDamage, outcome.trophies, outcome.coins,
                                outcome.oil};
    NewsRules::deliver(record, from, NewsRules::kBattleReport, attacker.details(allocator),
                       context.now);
    // An opponent of the fixtures has no record to deliver to.
    if (!enemy.player) return;
    // Experience, trophies and oil stay at 0, because the fight does not change them for the
    // enemy.
    BattleReport defender;
    defender.won = !outcome.won;
    defender.stamina = outcome.stamina;
    defender.healthDamage = outcome.enemyDamage;
    // Taken from enemyCoinsLost, as coins may hold a bounty the enemy never paid. After a lost
    // attack it is 0: the attacker's lost coins do not go to the enemy.
    defender.coins = -outcome.enemyCoinsLost;
    NewsRules::deliver(*enemy.player, NewsRules::senderOf(record), NewsRules::kBattleReport,
                       defender.details(allocator), context.now);
}

// Builds the answer and commits it with the record. The achievements come before g_user_info so
// that the player's figures shown already hold their rewards; swapping the two would send stale
// ones.
ActionAnswer answerWith(RuleContext& context, PlayerRecord& record, const Request& request,
                        const Outcome& outcome, const ArmyStrength& mine,
                        const ArmyStrength& theirs, int64_t enemyFriends) {
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    JsonTools::set(
        answer, "battle_result",
        battleResult(
            request, outcome,
            sideRecord(mine, record.info("user_id"), record.info("friend_count"), allocator),
            sideRecord(theirs, request.enemyId, enemyFriends, allocator), allocator),
        allocator);
    JsonTools::set(answer, "achieve_level_up",
                   reachAchievements(context.catalogue, record, outcome, allocator), allocator);
    JsonTools::set(answer, "g_user_info", context.userInfo(record, allocator), allocator);
    return context.commit(record, answer);
}

// The tutorial's battle: the trainer, beaten every time.
ActionAnswer trainerBattle(RuleContext& context, PlayerRecord& record, const Request& request) {
    // Nothing is drawn here: the win is fixed and the amounts come straight from the trainer's
    // figures. Oil, bounty and unit loss keep their defaults, and no news is delivered.
    const Catalogue& catalogue = context.catalogue;
    Outcome outcome;
    outcome.won = true;
    // Takes what stamina there is instead of refusing: with a cost of 5 and 3 left it takes 3. The
    // tutorial can therefore go on with too little.
    outcome.stamina =
        std::min(BattleBoard::figure(catalogue, "battle_stamina"), record.info("stamina"));
    outcome.coins = BattleBoard::trainerFigure(catalogue, "coin");
    outcome.experience = BattleBoard::trainerFigure(catalogue, "exp");
    outcome.trophies = BattleBoard::trainerFigure(catalogue, "trophy");
    outcome.enemyDamage = BattleBoard::trainerFigure(catalogue, "enemy_damage");
    outcome.userDamage = BattleBoard::trainerFigure(catalogue, "user_damage");
    addTo(record, "stamina", -outcome.stamina);
    addTo(record, "health", -outcome.userDamage);
    addTo(record, "coin", outcome.coins);
    addTo(record, "trophy", outcome.trophies);
    outcome.levelUp = PlayerRules::gainExperience(catalogue, record, outcome.experience) > 0;
    record.setInfo("tutorial_step", kTutorialBattleStep + 1);
    // Measured after the changes above, which is harmless since the strengths are only shown here
    // and decide nothing.
    const ArmyStrength mine = ArmyStrength::ofPlayer(catalogue, record, true);
    const ArmyStrength theirs = ArmyStrength::ofOpponent("", kTrainerLevel, false);
    return answerWith(context, record, request, outcome, mine, theirs, 1);
}

}  // namespace

// The refusals all come before the first change, so a refused attack costs nothing. The context
// must have a stored player.
ActionAnswer BattleProc::battleProc(RuleContext& context) {
    ActionAnswer refusal;
    const auto request = readRequest(context, refusal);
    if (!request) return refusal;
    PlayerRecord record(*context.storedPlayer());
    if (request->enemyId == record.info("user_id")) {
        return ActionAnswer::failure(kResultRefused, "You cannot attack yourself");
    }
    // The trainer answers to a plain attack at the right tutorial step. In other cases id 0 is
    // treated like an unknown player.
    if (request->enemyId == kTrainerId) {
        if (record.info("tutorial_step") != kTutorialBattleStep || request->raid ||
            request->hitId) {
            return ActionAnswer::failure(kResultRefused, "There is no such player");
        }
        return trainerBattle(context, record, *request);
    }
    Enemy enemy;
    // A stored player goes before a fixture opponent with the same id.
    enemy.player = context.otherPlayer(request->enemyId);
    if (!enemy.player) enemy.opponent = BattleBoard::opponent(context.catalogue, request->enemyId);
    if (!enemy.player && !enemy.opponent) {
        return ActionAnswer::failure(kResultRefused, "There is no such player");
    }
    std::optional<Hit> hit;
    // A named hit that does not fit refuses the whole attack rather than turning it into a plain
    // one the player did not ask for.
    if (request->hitId) {
        hit = findHit(context, record, request->enemyId, *request->hitId);
        if (!hit) return ActionAnswer::failure(kResultRefused, "This bounty is closed");
    }
    const Catalogue& catalogue = context.catalogue;
    if (record.info("health") < BattleBoard::figure(catalogue, "least_health")) {
        return context.shortage(record, kResultHealth, "Not enough health");
    }
    // The same figure is checked, taken and later reported, so the three cannot differ.
    const int64_t cost =
        BattleBoard::figure(catalogue, request->raid ? "raid_stamina" : "battle_stamina");
    if (record.info("stamina") < cost) {
        return context.shortage(record, kResultStamina, "Not enough stamina");
    }
    addTo(record, "stamina", -cost);
    // Both armies are measured before the fight, so a unit lost in it still appears in the answer.
    // The flag is true for the attacking side and false for the defending one.
    const ArmyStrength mine = ArmyStrength::ofPlayer(catalogue, record, true);
    const ArmyStrength theirs =
        enemy.player ? ArmyStrength::ofPlayer(catalogue, *enemy.player, false)
                     : ArmyStrength::ofOpponent(enemy.opponent->name, enemy.opponent->level, false);
    Outcome outcome = fight(context, *request, record, enemy, mine, theirs, hit);
    // Has to be set before the reports and the answer, which both read it; fight leaves it at 0.
    outcome.stamina = cost;
    // Delivers into the records, so it must come before answerWith commits them.
    reportBattle(context, record, enemy, *request, outcome);
    const int64_t enemyFriends = enemy.player
                                     ? enemy.player->info("friend_count")
                                     : JsonTools::integer(*enemy.opponent->record, "friend_count");
    return answerWith(context, record, *request, outcome, mine, theirs, enemyFriends);
}

}  // namespace gameserver

/*
 * Handles the boss fight requests: listing and summoning bosses, joining, attacking, chatting,
 * ranking and deleting. A handler checks its fields, takes the caller's record and the shared
 * fights, settles due world boss rewards, then answers through one commit that saves the record
 * and the world together. Fights live in the shared world, while cool-down times live in the
 * player's battle area, and summonState combines the two. An attack is the step that joins a
 * player to a fight, and the rankings, rewards and kill payments are all worked out from those
 * joined rows. Reward settlement comes before the answer is built, so that the answer shows the
 * new balance.
 */
#include "server/rules/BossRules.h"

#include "server/rules/BossFights.h"
#include "server/rules/ChatLines.h"
#include "server/rules/NewsRules.h"
#include "server/rules/RewardTiers.h"
#include "server/rules/RuleContext.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"
#include "server/world/RandomSource.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

namespace {

using Allocator = JsonTools::Allocator;
using Value = rapidjson::Value;

// The two level brackets that worldList filters by. A world boss shows up under a filter only if
// its max_level equals one of these tops exactly. The higher one is also the highest level the
// request may name.
constexpr int64_t kLowBracketTop = 90;
constexpr int64_t kHighBracketTop = 300;
// The attack type is compared with both a unit's unit_type and the boss's weak_point, so all three
// share one numbering.
constexpr int64_t kFirstAttackType = 1;
constexpr int64_t kLastAttackType = 4;
// An attack's power multiplies its damage and, above 1, is also its price in cash. Keep the values
// ascending: attack uses the last one as the upper limit of the field.
constexpr std::array<int64_t, 3> kPowers = {1, 10, 100};
// Member of the player's battle area: an object from boss_id, written as text, to the end time of
// a deleted fight of that boss.
constexpr const char* kLastEnds = "boss_last_end";
// Member of the player's battle area: the moment the cool-downs were last cleared. Fights that
// ended at or before it no longer count.
constexpr const char* kCoolDownReset = "boss_cool_down_reset";

constexpr std::array kRules = {
    Rule{"battle/boss_summon_list", true, &BossRules::summonList},
    Rule{"battle/boss_world_list", true, &BossRules::worldList},
    Rule{"battle/boss_summon_allows", true, &BossRules::summonAllows},
    Rule{"battle/boss_summon", true, &BossRules::summon},
    Rule{"battle/boss_join", true, &BossRules::join},
    Rule{"battle/boss_attack", true, &BossRules::attack},
    Rule{"battle/boss_delete", true, &BossRules::deleteFight},
    Rule{"battle/boss_chat", true, &BossRules::chat},
    Rule{"battle/boss_join_users", true, &BossRules::joinUsers},
};

// Handlers return this in place of context.commit, so a refused request ends without saving what
// it changed, settled world rewards included; those are then still due at the next request.
ActionAnswer refuse(std::string_view message) {
    return ActionAnswer::failure(kResultRefused, message);
}

// --- Who may see a fight -----------------------------------------------------------------------

bool isAlly(const PlayerRecord& record, int64_t userId) {
    // The list read is the viewer's own, not the summoner's. A missing or malformed list simply
    // means no allies.
    const Value* allies = JsonTools::member(record.area("social"), "allies");
    if (!allies || !allies->IsArray()) return false;
    return std::any_of(allies->Begin(), allies->End(), [userId](const Value& id) {
        return id.IsInt64() && id.GetInt64() == userId;
    });
}

bool isWorld(const Value& fight) {
    return JsonTools::integer(fight, "type") == BossFights::kWorldType;
}

// A summoned fight is the summoner's and the summoner's allies'; a player who has attacked it
// keeps it too. Every player sees the world bosses.
bool maySee(const PlayerRecord& record, const Value& fight) {
    if (isWorld(fight)) return true;
    const int64_t me = record.info("user_id");
    const int64_t summoner = JsonTools::integer(fight, "summoner");
    return summoner == me || isAlly(record, summoner) || BossFights::joinedRow(fight, me);
}

// Both ends belong to the bracket: with level 1 and max_level 90, a player of level 90 is in and
// one of level 91 is out.
bool inBracket(const PlayerRecord& record, const Value& boss) {
    const int64_t level = record.info("level");
    return level >= JsonTools::integer(boss, "level") &&
           level <= JsonTools::integer(boss, "max_level");
}

// --- Summon cool-downs -------------------------------------------------------------------------

struct SummonState {
    const Value* running = nullptr;  // the player's fight of this boss still on
    int64_t lastEnd = 0;             // 0: none since the cool-downs were last cleared
};

// Gathers what decides whether the player may summon this boss: a fight still running and the
// latest end that counts. Ends come from two places, the fights still in the world and the battle
// area's record of deleted ones, and the later wins.
SummonState summonState(const RuleContext& context, const PlayerRecord& record, BossFights& fights,
                        int64_t bossId) {
    SummonState state;
    const int64_t me = record.info("user_id");
    const int64_t reset = JsonTools::integer(record.area("battle"), kCoolDownReset);
    for (const Value* fight : fights.all()) {
        if (isWorld(*fight) || JsonTools::integer(*fight, "summoner") != me ||
            JsonTools::integer(*fight, "boss_id") != bossId) {
            continue;
        }
        // A running fight's planned end goes into lastEnd as well, so lastEnd can lie in the
        // future. Callers therefore look at running first and use lastEnd only when it is null.
        if (!BossFights::isOver(*fight, context.now)) state.running = fight;
        state.lastEnd = std::max(state.lastEnd, JsonTools::integer(*fight, "end"));
    }
    // Deleted fights are no longer in the world, so without this a player could dodge the
    // cool-down by deleting the fight.
    if (const Value* ends = JsonTools::member(record.area("battle"), kLastEnds)) {
        state.lastEnd = std::max(state.lastEnd, JsonTools::integer(*ends, std::to_string(bossId)));
    }
    // With a reset at 1000, an end at 900 or 1000 is forgotten and one at 1100 still counts. A
    // fight that was running at the reset thus starts a new cool-down when it ends.
    if (state.lastEnd <= reset) state.lastEnd = 0;
    return state;
}

// The fixture gives the cool-down in hours, while the clock runs in seconds: a cool_time of 2 is
// 7200.
int64_t coolSeconds(const Value& boss) {
    return JsonTools::integer(boss, "cool_time") * 3600;
}

// kill_date of a summonable boss: below 0 while the player's fight of it runs, else the seconds
// since the last one ended (the whole cool-down when none counts).
int64_t summonKillDate(const RuleContext& context, const SummonState& state, const Value& boss) {
    // The order matters: lastEnd already holds the planned end of a running fight, so the running
    // case has to be settled before lastEnd is read.
    if (state.running) return BossFights::killDate(*state.running, context.now);
    // Reporting the whole cool-down as elapsed makes the boss look ready. With a cool_time of 2
    // the answer is 7200, and a fight that ended 100 seconds ago gives 100.
    if (state.lastEnd == 0) return coolSeconds(boss);
    return std::max<int64_t>(context.now - state.lastEnd, 0);
}

// --- Records of the answers --------------------------------------------------------------------

void copyIntegers(Value& to, const Value& from, std::initializer_list<const char*> names,
                  Allocator& allocator) {
    // Source and target use the same member name; members that change name, such as summoner to
    // summon_user_id, are set separately by the callers. The allocator has to be that of the
    // target's document.
    for (const char* name : names) {
        JsonTools::setInteger(to, name, JsonTools::integer(from, name), allocator);
    }
}

// The members common to every boss card and to boss_info. They come from the boss's definition, so
// the level here is the boss's and not a player's.
Value bossLook(const Value& boss, Allocator& allocator) {
    Value card(rapidjson::kObjectType);
    copyIntegers(card, boss, {"boss_id", "unit_type", "grade", "plus", "level"}, allocator);
    JsonTools::setText(card, "boss_name", JsonTools::text(boss, "boss_name"), allocator);
    return card;
}

// Card of a summoned fight in the join list. The current and full hit points come from the fight,
// the rewards from the boss's definition.
Value runningCard(const RuleContext& context, const Value& fight, const Value& boss,
                  Allocator& allocator) {
    Value card = bossLook(boss, allocator);
    copyIntegers(card, fight, {"battle_id", "boss_hp", "hp"}, allocator);
    copyIntegers(card, boss, {"reward", "summon_reward"}, allocator);
    JsonTools::setInteger(card, "summon_user_id", JsonTools::integer(fight, "summoner"), allocator);
    JsonTools::setText(card, "summon_user_name", JsonTools::text(fight, "summoner_name"),
                       allocator);
    JsonTools::setInteger(card, "kill_date", BossFights::killDate(fight, context.now), allocator);
    return card;
}

// end_date of a world boss: 0 while it is on, below 0 while its rewards are due, above 0 once
// they are given.
int64_t worldEndDate(const Value& fight, int64_t now) {
    if (!BossFights::isOver(fight, now)) return 0;
    const int64_t rewardAt = JsonTools::integer(fight, "reward_at");
    // With reward_at at 1000, a boss that is over gives -10 at 990 and 1 at 1000. The added 1
    // keeps the value off 0, which means that the boss is still on.
    return now < rewardAt ? -(rewardAt - now) : now - rewardAt + 1;
}

Value worldCard(const RuleContext& context, const Value& fight, const Value& boss,
                Allocator& allocator) {
    Value card = bossLook(boss, allocator);
    copyIntegers(card, fight, {"battle_id", "boss_hp", "hp"}, allocator);
    copyIntegers(card, boss, {"max_level"}, allocator);
    JsonTools::setInteger(card, "kill_date", BossFights::killDate(fight, context.now), allocator);
    // Below 0 for a boss yet to start, since worldList shows those too: a start at 500 seen at 400
    // gives -100.
    JsonTools::setInteger(card, "progress_time", context.now - JsonTools::integer(fight, "start"),
                          allocator);
    JsonTools::setInteger(card, "end_date", worldEndDate(fight, context.now), allocator);
    return card;
}

rapidjson::Document userAnswer(const RuleContext& context, const PlayerRecord& record) {
    return context.userAnswer(record);
}

// --- Rankings ----------------------------------------------------------------------------------

// The fight's rows best first by `key` (damage or attack_count); the earlier joiner first on a
// tie.
std::vector<const Value*> ranked(const Value& fight, const char* key) {
    // The result points into the fight's own joined array, so it must not be kept across a change
    // that adds a row. A fight without such an array ranks nobody.
    std::vector<const Value*> rows;
    if (const Value* joined = JsonTools::member(fight, "joined"); joined && joined->IsArray()) {
        for (const auto& row : joined->GetArray()) rows.push_back(&row);
    }
    // Rows stand in the order of first attack, and a stable sort keeps that order among equals. A
    // plain sort could swap tied players between two requests and so change their ranks and
    // rewards.
    std::stable_sort(rows.begin(), rows.end(), [key](const Value* a, const Value* b) {
        return JsonTools::integer(*a, key) > JsonTools::integer(*b, key);
    });
    return rows;
}

// Type 2 ranks by number of attacks and any other value by damage; joinUsers lets through only 1
// and 2.
const char* rankingKey(int64_t type) {
    return type == 2 ? "attack_count" : "damage";
}

Value rankingPage(const Value& fight, int64_t page, int64_t type, Allocator& allocator) {
    Value rows(rapidjson::kArrayType);
    const auto order = ranked(fight, rankingKey(type));
    // Pages count from 1, so page 1 starts at index 0. A page beyond the last row skips the loop
    // and gives an empty array.
    const size_t first = static_cast<size_t>((page - 1) * BossRules::kRowsPerPage);
    for (size_t i = first; i < order.size() && i < first + BossRules::kRowsPerPage; ++i) {
        // A deep copy into the answer's allocator: the row itself has to stay in the world, and
        // moving it would empty the fight's entry.
        rows.PushBack(Value(*order[i], allocator), allocator);
    }
    return rows;
}

void addRanking(Value& answer, const Value& fight, int64_t page, int64_t type,
                Allocator& allocator) {
    // The count covers every attacker and not just the rows of this page, so a client can work out
    // the number of pages from it. The sort key makes no difference to it.
    JsonTools::setInteger(answer, "battle_join_users_count",
                          static_cast<int64_t>(ranked(fight, "damage").size()), allocator);
    JsonTools::set(answer, "battle_join_users", rankingPage(fight, page, type, allocator),
                   allocator);
}

// Place in one ranking, counted from 1. Rank 0 with an empty rate stands for a player who has no
// row.
struct Rank {
    int64_t rank = 0;
    std::string rate;  // percentile, one decimal
};

Rank rankOf(const Value& fight, int64_t userId, const char* key) {
    const auto order = ranked(fight, key);
    for (size_t i = 0; i < order.size(); ++i) {
        if (JsonTools::integer(*order[i], "user_id") != userId) continue;
        char rate[32];
        // The first of three attackers gets 33.3 and the last 100.0, so a lower rate is better.
        // The division is safe from zero because the loop runs only when there are rows.
        std::snprintf(rate, sizeof rate, "%.1f",
                      static_cast<double>(i + 1) * 100.0 / static_cast<double>(order.size()));
        return {static_cast<int64_t>(i + 1), rate};
    }
    return {};
}

// The personal rewards of a world boss's attacker, one by each ranking:
// {"damage": {"cash", "unit"}, "attack_count": {"cash", "unit"}}.
rapidjson::Document worldRewards(const RuleContext& context, const Value& fight, int64_t userId) {
    // The result owns its allocator, so it can be credited or written out apart from the world and
    // from the answer.
    rapidjson::Document reward(rapidjson::kObjectType);
    auto& allocator = reward.GetAllocator();
    // Stands in for a ranking that the fixture has no tiers for. It is static so that the
    // reference below always has an object to bind to.
    static const Value kNoTiers(rapidjson::kArrayType);
    const Value& tiers = BossFights::rewardData(context.catalogue);
    const char* keys[] = {"damage", "attack_count"};
    // The order of the fixture's tier lists is fixed by keys: the first list rewards damage, the
    // second the number of attacks.
    for (rapidjson::SizeType list = 0; list < 2; ++list) {
        const Value& listTiers = tiers.Size() > list ? tiers[list] : kNoTiers;
        const int64_t rank = rankOf(fight, userId, keys[list]).rank;
        JsonTools::set(reward, keys[list],
                       RewardTiers::rankReward(context.catalogue, listTiers, rank, allocator),
                       allocator);
    }
    return reward;
}

// The personal reward of a world boss that is over, as the JSON text the client parses.
std::string worldReward(const RuleContext& context, const Value& fight, int64_t userId) {
    // The reward goes into the answer as a string holding JSON, not as a nested object.
    return JsonTools::write(worldRewards(context, fight, userId));
}

void creditReward(PlayerRecord& player, const Value& reward) {
    player.setInfo("cash", player.info("cash") + JsonTools::integer(reward, "cash"));
    const Value* units = JsonTools::member(reward, "unit");
    if (!units || !units->IsArray()) return;
    // Each entry of the list is worth one unit. The holding is read again for every entry, so a
    // unit_id listed twice adds two.
    for (const auto& unit : units->GetArray()) {
        const int64_t unitId = JsonTools::integer(unit, "unit_id");
        player.setHeld(Holding::Units, unitId, player.held(Holding::Units, unitId) + 1);
    }
}

// Once a world boss's reward time has passed, every attacker gets the rewards its ranks earned,
// as its fight screen shows them: at the first boss request after that moment, whoever sends
// it, and marked on the fight so that none is paid twice. The payments are saved with the
// request's other changes or not at all.
void payWorldRewards(RuleContext& context, PlayerRecord& caller, BossFights& fights) {
    const int64_t me = caller.info("user_id");
    for (Value* fight : fights.all()) {
        // Three things rule a fight out: being summoned, a reward time still ahead, or a payment
        // already made. A kill before the planned end leaves reward_at alone, so the reward still
        // waits for that moment.
        if (!isWorld(*fight) || context.now < JsonTools::integer(*fight, "reward_at") ||
            JsonTools::integer(*fight, "rewards_paid") != 0) {
            continue;
        }
        // The ranking serves only to walk through the attackers; worldRewards finds each player's
        // place in both rankings by itself.
        for (const Value* row : ranked(*fight, "damage")) {
            const int64_t userId = JsonTools::integer(*row, "user_id");
            // The caller's share must go into the record the handler is holding, since that is the
            // one it goes on to answer with and commit.
            PlayerRecord* player = userId == me ? &caller : context.otherPlayer(userId);
            if (!player) continue;
            const rapidjson::Document rewards = worldRewards(context, *fight, userId);
            // The two members are the damage and the attack_count reward, so one attacker is
            // credited for both rankings.
            for (const auto& reward : rewards.GetObject()) creditReward(*player, reward.value);
        }
        // Set after the loop over the attackers and in the same world copy that the commit saves,
        // so the mark and the payments stand or fall together.
        JsonTools::setInteger(*fight, "rewards_paid", 1, fights.allocator());
    }
}

// The player's own figures in a fight. The caller passes the player's row, so this is used only
// for someone who has attacked.
Value myInfo(const RuleContext& context, const Value& fight, const Value& row, int64_t userId,
             Allocator& allocator) {
    Value info(rapidjson::kObjectType);
    copyIntegers(info, row, {"damage", "attack_count"}, allocator);
    copyIntegers(info, fight, {"boss_id"}, allocator);
    // Yields damage_rank and damage_rank_rate, then the same pair for attack_count.
    for (const char* key : {"damage", "attack_count"}) {
        const Rank rank = rankOf(fight, userId, key);
        JsonTools::setInteger(info, std::string(key) + "_rank", rank.rank, allocator);
        JsonTools::setText(info, std::string(key) + "_rank_rate", rank.rate, allocator);
    }
    const bool over = BossFights::isOver(fight, context.now);
    // Worked out anew from the rankings by the same function that payWorldRewards pays from, so
    // the text matches the payment. Attacks are refused once a fight is over, so the ranks no
    // longer move by then. Summoned fights and world bosses still on get an empty text.
    JsonTools::setText(info, "reward",
                       isWorld(fight) && over ? worldReward(context, fight, userId) : "",
                       allocator);
    return info;
}

Value bossInfo(const RuleContext& context, const Value& fight, const Value& boss,
               Allocator& allocator) {
    Value info = bossLook(boss, allocator);
    copyIntegers(info, fight, {"type", "battle_id", "hp", "boss_hp"}, allocator);
    copyIntegers(info, boss, {"weak_point", "reward", "summon_reward", "max_level"}, allocator);
    JsonTools::setText(info, "user_name", JsonTools::text(fight, "summoner_name"), allocator);
    JsonTools::setInteger(info, "kill_date", BossFights::killDate(fight, context.now), allocator);
    return info;
}

// The boss-join answer: the fight, the player's own figures and the first ranking page.
rapidjson::Document fightAnswer(const RuleContext& context, const PlayerRecord& record,
                                const Value& fight, const Value& boss) {
    rapidjson::Document answer = userAnswer(context, record);
    auto& allocator = answer.GetAllocator();
    const int64_t me = record.info("user_id");
    JsonTools::set(answer, "boss_info", bossInfo(context, fight, boss, allocator), allocator);
    // Looking at a fight does not join it: a player who has not attacked gets an answer without
    // battle_my_info.
    if (const Value* row = BossFights::joinedRow(fight, me)) {
        JsonTools::set(answer, "battle_my_info", myInfo(context, fight, *row, me, allocator),
                       allocator);
    }
    addRanking(answer, fight, 1, 1, allocator);
    if (isWorld(fight)) {
        JsonTools::set(answer, "reward_data",
                       Value(BossFights::rewardData(context.catalogue), allocator), allocator);
    }
    return answer;
}

// --- Attacks -----------------------------------------------------------------------------------

// The player's strength in a unit type: the attack skill and every unit of that type.
int64_t strength(const RuleContext& context, const PlayerRecord& record, int64_t unitType) {
    // With an atk of 20 and three units of the type at attack 10 each, the strength is 50. Units
    // of other types add nothing, which is why the choice of attack type matters.
    int64_t total = record.info("atk");
    for (const auto& unit : context.catalogue.units().GetArray()) {
        if (JsonTools::integer(unit, "unit_type") != unitType) continue;
        total += record.held(Holding::Units, JsonTools::integer(unit, "unit_id")) *
                 JsonTools::integer(unit, "attack");
    }
    // Keeps the base of the damage above zero for a player with neither skill nor fitting units.
    return std::max<int64_t>(total, 1);
}

int64_t drawDamage(RuleContext& context, const PlayerRecord& record, const Value& boss,
                   int64_t type, int64_t power) {
    const int64_t base = strength(context, record, type) * power;
    // The roll is a percentage. Strength 50 at power 10 gives a base of 500, and a roll of 120
    // makes it 600. For a base of 1 and a roll of 80 the division gives 0, which is raised to 1,
    // so an attack always does something.
    int64_t damage = std::max<int64_t>(base * context.random.between(80, 120) / 100, 1);
    // Doubling comes after the roll and the minimum: the 600 above becomes 1200 when the attack
    // type is the boss's weak point.
    if (JsonTools::integer(boss, "weak_point") == type) damage *= 2;
    return damage;
}

// Books one attack in the player's row and creates the row on the first attack. Summoned fights
// stay visible to the player through that row, and rankings and rewards are drawn from it.
void addToJoined(BossFights& fights, Value& fight, const PlayerRecord& record, int64_t damage) {
    auto& allocator = fights.allocator();
    const int64_t me = record.info("user_id");
    Value* row = BossFights::joinedRow(fight, me);
    if (!row) {
        Value fresh(rapidjson::kObjectType);
        JsonTools::setInteger(fresh, "user_id", me, allocator);
        JsonTools::setInteger(fresh, "damage", 0, allocator);
        JsonTools::setInteger(fresh, "attack_count", 0, allocator);
        // The new row is moved into the array, which leaves the local value empty. The row is
        // therefore looked up again before anything more is written to it.
        JsonTools::member(fight, "joined")->PushBack(std::move(fresh), allocator);
        row = BossFights::joinedRow(fight, me);
    }
    // Name, level and nation are refreshed at each attack, so the ranking shows them as they were
    // at the player's latest attack.
    JsonTools::setText(*row, "user_name", record.infoText("user_name"), allocator);
    JsonTools::setInteger(*row, "level", record.info("level"), allocator);
    JsonTools::setInteger(*row, "nation_id", record.info("nation_id"), allocator);
    // Damage and count add up over all the player's attacks, whereas the members above are
    // replaced.
    JsonTools::setInteger(*row, "damage", JsonTools::integer(*row, "damage") + damage, allocator);
    JsonTools::setInteger(*row, "attack_count", JsonTools::integer(*row, "attack_count") + 1,
                          allocator);
}

void payCoin(RuleContext& context, PlayerRecord& caller, int64_t userId, int64_t coin) {
    if (coin <= 0) return;
    // The caller is paid through the record already in hand, for the same reason as in
    // payWorldRewards. A player whose record is not available is passed over.
    PlayerRecord* player = userId == caller.info("user_id") ? &caller : context.otherPlayer(userId);
    if (player) player->setInfo("coin", player->info("coin") + coin);
}

// A summoned boss killed: every attacker's share of the reward by damage, and the summoner's
// bonus.
void payKill(RuleContext& context, PlayerRecord& record, const Value& fight, const Value& boss) {
    if (isWorld(fight)) return;  // a world boss pays at its reward time (payWorldRewards)
    // At least 1, because the shares below divide by it.
    const double hp = static_cast<double>(std::max<int64_t>(JsonTools::integer(fight, "hp"), 1));
    const double reward = static_cast<double>(JsonTools::integer(boss, "reward"));
    for (const Value* row : ranked(fight, "damage")) {
        // The share is the attacker's part of the full hit points: 250 damage of 1000 with a
        // reward of 500 pays 125. The clamp keeps a single share between nothing and the whole
        // reward, and the result is rounded to the nearest coin.
        const double share = static_cast<double>(JsonTools::integer(*row, "damage")) / hp * reward;
        payCoin(context, record, JsonTools::integer(*row, "user_id"),
                static_cast<int64_t>(std::llround(std::clamp(share, 0.0, reward))));
    }
    // Comes on top of any share for damage, so a summoner who also attacked gets both, and one who
    // never attacked still gets the bonus.
    payCoin(context, record, JsonTools::integer(fight, "summoner"),
            JsonTools::integer(boss, "summon_reward"));
}

// The killer, and the summoner of a summoned fight, find the kill in their news: a notice from
// the killer that opens the fight and its outcome.
void reportKill(RuleContext& context, PlayerRecord& killer, const Value& fight) {
    // Only lends its allocator to details, so it has to be declared first and live until the last
    // delivery is done.
    rapidjson::Document scratch;
    Value details(rapidjson::kObjectType);
    JsonTools::setText(details, "boss_id", std::to_string(JsonTools::integer(fight, "boss_id")),
                       scratch.GetAllocator());
    JsonTools::setInteger(details, "battle_id", JsonTools::integer(fight, "battle_id"),
                          scratch.GetAllocator());
    const NewsRules::Sender sender = NewsRules::senderOf(killer);
    NewsRules::deliver(killer, sender, NewsRules::kBossNotice, details, context.now);
    if (isWorld(fight)) return;
    if (PlayerRecord* summoner = context.otherPlayer(JsonTools::integer(fight, "summoner"))) {
        NewsRules::deliver(*summoner, sender, NewsRules::kBossNotice, details, context.now);
    }
}

// What an attack costs; an answer when the player cannot pay it.
std::optional<ActionAnswer> payAttack(const RuleContext& context, PlayerRecord& record,
                                      int64_t power) {
    // Power 1 is paid in energy at a fixed price. The stronger attacks cost their own power in
    // cash, so power 10 costs 10 and power 100 costs 100.
    const bool energy = power == 1;
    const char* member = energy ? "energy" : "cash";
    const int64_t price = energy ? BossRules::kEnergyPerAttack : power;
    // Tested before anything is taken, so the balance cannot drop below zero here. The failing
    // answer carries the player's current figures along with the result code.
    if (record.info(member) < price) {
        auto answer = JsonTools::answer(energy ? kResultEnergy : kResultCash,
                                        energy ? "Not enough energy" : "Not enough cash");
        JsonTools::set(answer, "g_user_info", context.userInfo(record, answer.GetAllocator()),
                       answer.GetAllocator());
        return ActionAnswer::json(answer);
    }
    record.setInfo(member, record.info(member) - price);
    return std::nullopt;
}

// --- Lookups of a request ----------------------------------------------------------------------

struct FightRequest {
    // Both members are set once findFight has returned no answer. The fight points into the world
    // copy, so changes made through it are saved by the commit.
    Value* fight = nullptr;
    const Value* boss = nullptr;
};

// The fight of the request's battle_id that the player may see; an answer when there is none.
std::optional<ActionAnswer> findFight(RuleContext& context, const PlayerRecord& record,
                                      BossFights& fights, FightRequest& found) {
    const auto battleId = context.integerField("battle_id", 1, INT32_MAX);
    if (!battleId) return RuleContext::invalidParameter("battle_id");
    found.fight = fights.find(*battleId);
    // A fight whose boss has no definition in the fixture is treated as if it did not exist, so
    // callers may use the boss without a check of their own.
    found.boss = found.fight ? BossFights::bossOf(context.catalogue, *found.fight) : nullptr;
    // One message covers an unknown fight and one the player may not see, so the answer does not
    // tell the two apart.
    if (!found.fight || !found.boss || !maySee(record, *found.fight)) {
        return refuse("There is no such boss fight");
    }
    return std::nullopt;
}

rapidjson::Document allowsAnswer(RuleContext& context, const PlayerRecord& record,
                                 BossFights& fights) {
    rapidjson::Document answer = userAnswer(context, record);
    auto& allocator = answer.GetAllocator();
    const int64_t level = record.info("level");
    if (level < BossRules::kSummonLevel) return answer;  // the client shows the level notice
    Value list(rapidjson::kArrayType);
    for (const auto& boss : BossFights::summonBosses(context.catalogue).GetArray()) {
        // The same level test that summon makes, so the list does not offer a boss that the summon
        // would refuse for its level.
        if (JsonTools::integer(boss, "level") > level) continue;
        const SummonState state =
            summonState(context, record, fights, JsonTools::integer(boss, "boss_id"));
        Value card = bossLook(boss, allocator);
        copyIntegers(card, boss, {"reward", "summon_reward", "cool_time"}, allocator);
        JsonTools::setInteger(card, "kill_date", summonKillDate(context, state, boss), allocator);
        list.PushBack(std::move(card), allocator);
    }
    JsonTools::set(answer, "array_boss_allow_list", std::move(list), allocator);
    return answer;
}

bool isListed(const RuleContext& context, const PlayerRecord& record, const Value& fight) {
    if (isWorld(fight) || !maySee(record, fight)) return false;
    // An ended fight stays on the list for kListedAfterEnd seconds, so that its outcome can still
    // be opened from there. For a fight that is over, killDate is the number of seconds since the
    // end.
    return !BossFights::isOver(fight, context.now) ||
           BossFights::killDate(fight, context.now) <= BossRules::kListedAfterEnd;
}

}  // namespace

std::span<const Rule> BossRules::rules() {
    return kRules;
}

// Names the integer-like fields that this code relies on in both boss lists. World bosses need
// max_level for their bracket and a schedule, summonable ones a cool-down, a duration and rewards.
// The second list is checked only if the first one passes.
bool BossRules::checkFixtures(const Catalogue& catalogue, std::string& error) {
    return catalogue.checkRecords("battle", BossFights::kFixture, "summon_bosses",
                                  {"boss_id", "unit_type", "grade", "plus", "level", "hp", "reward",
                                   "summon_reward", "cool_time", "duration", "weak_point"},
                                  error) &&
           catalogue.checkRecords(
               "battle", BossFights::kFixture, "world_bosses",
               {"battle_id", "boss_id", "unit_type", "grade", "plus", "level", "max_level", "hp",
                "starts_in", "lasts", "rewards_after", "weak_point"},
               error);
}

// Lists the summoned fights the player may see, running or recently ended. World bosses are left
// out and have worldList.
ActionAnswer BossRules::summonList(RuleContext& context) {
    PlayerRecord record(*context.storedPlayer());
    BossFights fights(context);
    payWorldRewards(context, record, fights);
    auto answer = userAnswer(context, record);
    auto& allocator = answer.GetAllocator();
    Value list(rapidjson::kArrayType);
    for (const Value* fight : fights.all()) {
        const Value* boss = BossFights::bossOf(context.catalogue, *fight);
        if (!boss || !isListed(context, record, *fight)) continue;
        list.PushBack(runningCard(context, *fight, *boss, allocator), allocator);
    }
    JsonTools::set(answer, "array_boss_join_list", std::move(list), allocator);
    return context.commit(record, answer);
}

ActionAnswer BossRules::worldList(RuleContext& context) {
    const auto level = context.integerField("level", 0, kHighBracketTop);
    if (!level) return RuleContext::invalidParameter("level");
    PlayerRecord record(*context.storedPlayer());
    BossFights fights(context);
    payWorldRewards(context, record, fights);
    // Level 0 means no filter. Otherwise the level picks its bracket: 45 gives 90, and 120 gives
    // 300.
    const int64_t bracketTop = *level == 0                ? 0
                               : *level <= kLowBracketTop ? kLowBracketTop
                                                          : kHighBracketTop;
    std::vector<const Value*> shown;
    for (const Value* fight : fights.all()) {
        const Value* boss = BossFights::bossOf(context.catalogue, *fight);
        if (!boss || !isWorld(*fight)) continue;
        if (bracketTop != 0 && JsonTools::integer(*boss, "max_level") != bracketTop) continue;
        shown.push_back(fight);
    }
    // Earliest start first, with equal starts left in the order of the world.
    std::stable_sort(shown.begin(), shown.end(), [](const Value* a, const Value* b) {
        return JsonTools::integer(*a, "start") < JsonTools::integer(*b, "start");
    });
    auto answer = userAnswer(context, record);
    auto& allocator = answer.GetAllocator();
    Value list(rapidjson::kArrayType);
    for (const Value* fight : shown) {
        list.PushBack(
            worldCard(context, *fight, *BossFights::bossOf(context.catalogue, *fight), allocator),
            allocator);
    }
    JsonTools::set(answer, "array_boss_allow_list", std::move(list), allocator);
    return context.commit(record, answer);
}

ActionAnswer BossRules::summonAllows(RuleContext& context) {
    PlayerRecord record(*context.storedPlayer());
    BossFights fights(context);
    payWorldRewards(context, record, fights);
    const auto answer = allowsAnswer(context, record, fights);
    return context.commit(record, answer);
}

ActionAnswer BossRules::summon(RuleContext& context) {
    const auto bossId = context.integerField("bid", 1, INT32_MAX);
    const Value* boss = bossId ? BossFights::summonBoss(context.catalogue, *bossId) : nullptr;
    if (!boss) return RuleContext::invalidParameter("bid");
    PlayerRecord record(*context.storedPlayer());
    const int64_t level = record.info("level");
    if (level < kSummonLevel || level < JsonTools::integer(*boss, "level")) {
        return refuse("Your level is too low to summon this boss");
    }
    BossFights fights(context);
    payWorldRewards(context, record, fights);
    const SummonState state = summonState(context, record, fights, *bossId);
    if (state.running) return refuse("This boss is still being fought");
    if (state.lastEnd != 0 && context.now - state.lastEnd < coolSeconds(*boss)) {
        return refuse("This boss cannot be summoned again yet");
    }
    fights.summon(*boss, record);
    const auto answer = allowsAnswer(context, record, fights);
    return context.commit(record, answer);
}

ActionAnswer BossRules::join(RuleContext& context) {
    PlayerRecord record(*context.storedPlayer());
    BossFights fights(context);
    payWorldRewards(context, record, fights);
    FightRequest found;
    if (auto refusal = findFight(context, record, fights, found)) return *refusal;
    const auto answer = fightAnswer(context, record, *found.fight, *found.boss);
    return context.commit(record, answer);
}

ActionAnswer BossRules::attack(RuleContext& context) {
    const auto type = context.integerField("at", kFirstAttackType, kLastAttackType);
    if (!type) return RuleContext::invalidParameter("at");
    const auto power = context.integerField("ap", 1, kPowers.back());
    if (!power || std::find(kPowers.begin(), kPowers.end(), *power) == kPowers.end()) {
        return RuleContext::invalidParameter("ap");
    }
    PlayerRecord record(*context.storedPlayer());
    BossFights fights(context);
    payWorldRewards(context, record, fights);
    FightRequest found;
    if (auto refusal = findFight(context, record, fights, found)) return *refusal;
    Value& fight = *found.fight;
    if (!BossFights::isRunning(fight, context.now)) return refuse("This boss fight is not on");
    if (isWorld(fight) && !inBracket(record, *found.boss)) {
        return refuse("This world boss is for another level bracket");
    }
    if (auto refusal = payAttack(context, record, *power)) return *refusal;

    const int64_t bossHp = JsonTools::integer(fight, "boss_hp");
    const int64_t damage =
        std::min(drawDamage(context, record, *found.boss, *type, *power), bossHp);
    const int64_t coin = damage / 10;
    record.setInfo("coin", record.info("coin") + coin);
    addToJoined(fights, fight, record, damage);
    JsonTools::setInteger(fight, "boss_hp", bossHp - damage, fights.allocator());
    if (bossHp - damage <= 0) {
        JsonTools::setInteger(fight, "end", context.now, fights.allocator());
        payKill(context, record, fight, *found.boss);
        reportKill(context, record, fight);
    }

    auto answer = fightAnswer(context, record, fight, *found.boss);
    auto& allocator = answer.GetAllocator();
    Value attackInfo(rapidjson::kObjectType);
    JsonTools::setInteger(attackInfo, "damage", damage, allocator);
    JsonTools::setInteger(attackInfo, "coin", coin, allocator);
    JsonTools::set(answer, "attack_info", std::move(attackInfo), allocator);
    JsonTools::set(answer, "user_info", context.userInfo(record, allocator), allocator);
    return context.commit(record, answer);
}

ActionAnswer BossRules::deleteFight(RuleContext& context) {
    PlayerRecord record(*context.storedPlayer());
    BossFights fights(context);
    payWorldRewards(context, record, fights);
    FightRequest found;
    if (auto refusal = findFight(context, record, fights, found)) return *refusal;
    const Value& fight = *found.fight;
    if (isWorld(fight) || JsonTools::integer(fight, "summoner") != record.info("user_id")) {
        return refuse("Only the summoner can delete this boss fight");
    }
    if (!BossFights::isOver(fight, context.now)) return refuse("This boss fight is still on");
    // The cool-down still counts from the fight's end once the fight is gone.
    Value& area = record.area("battle");
    if (!JsonTools::member(area, kLastEnds)) {
        JsonTools::set(area, kLastEnds, Value(rapidjson::kObjectType), record.allocator());
    }
    JsonTools::setInteger(*JsonTools::member(area, kLastEnds),
                          std::to_string(JsonTools::integer(fight, "boss_id")),
                          JsonTools::integer(fight, "end"), record.allocator());
    fights.remove(JsonTools::integer(fight, "battle_id"));
    const auto answer = JsonTools::answer(kResultOk, "");
    return context.commit(record, answer);
}

ActionAnswer BossRules::chat(RuleContext& context) {
    const auto text = ChatLines::typedLine(context);
    if (!text) return RuleContext::invalidParameter("msg");
    PlayerRecord record(*context.storedPlayer());
    BossFights fights(context);
    payWorldRewards(context, record, fights);
    FightRequest found;
    if (auto refusal = findFight(context, record, fights, found)) return *refusal;
    Value& lines = *JsonTools::member(*found.fight, "chat");
    if (!text->empty()) ChatLines::post(lines, context, record, *text, fights.allocator());
    auto answer = JsonTools::answer(kResultOk, "");
    JsonTools::set(answer, "battle_msg_list", ChatLines::newestFirst(lines, answer.GetAllocator()),
                   answer.GetAllocator());
    return context.commit(record, answer);
}

ActionAnswer BossRules::joinUsers(RuleContext& context) {
    const auto page = context.integerField("page", 1, INT32_MAX);
    if (!page) return RuleContext::invalidParameter("page");
    const auto type = context.integerField("type", 1, 2);
    if (!type) return RuleContext::invalidParameter("type");
    PlayerRecord record(*context.storedPlayer());
    BossFights fights(context);
    payWorldRewards(context, record, fights);
    FightRequest found;
    if (auto refusal = findFight(context, record, fights, found)) return *refusal;
    auto answer = JsonTools::answer(kResultOk, "");
    addRanking(answer, *found.fight, *page, *type, answer.GetAllocator());
    return context.commit(record, answer);
}

void BossRules::clearCoolDowns(const RuleContext& context, PlayerRecord& record) {
    Value& area = record.area("battle");
    JsonTools::setInteger(area, kCoolDownReset, context.now, record.allocator());
    if (Value* ends = JsonTools::member(area, kLastEnds)) ends->SetObject();
}

bool BossRules::hasRunningFight(RuleContext& context, const PlayerRecord& record) {
    BossFights fights(context);
    for (const Value* fight : fights.all()) {
        const Value* boss = BossFights::bossOf(context.catalogue, *fight);
        if (!boss || !BossFights::isRunning(*fight, context.now)) continue;
        if (isWorld(*fight) ? inBracket(record, *boss) : isListed(context, record, *fight)) {
            return true;
        }
    }
    return false;
}

}  // namespace gameserver

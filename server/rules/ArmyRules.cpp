/*
 * Answers the army requests: scouting another player, listing the units, and buying or selling
 * them. A handler first checks the request's fields, then builds a PlayerRecord on the stored
 * player, changes it, fills the answer from the changed record and passes both to context.commit.
 * Refusals return before the record is touched, so a refused request costs nothing. A trade passes
 * through readTrade, which turns the action token into orders, and then applyPurchase or
 * applySale. The rule table also routes the combine and mission requests to CombineRules and
 * MissionRules.
 */
#include "server/rules/ArmyRules.h"

#include "server/rules/ArmyStrength.h"
#include "server/rules/BattleBoard.h"
#include "server/rules/CombineRules.h"
#include "server/rules/MissionRules.h"
#include "server/rules/RuleContext.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"
#include "server/world/PlayerStore.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gameserver {

namespace {

// One side of a scout result.
rapidjson::Value scoutSide(const ArmyStrength& strength, JsonTools::Allocator& allocator) {
    // The attack flag says which strength the numbers describe; within one scout result the two
    // sides carry opposite values.
    rapidjson::Value side(rapidjson::kObjectType);
    JsonTools::setText(side, "name", strength.name, allocator);
    JsonTools::setInteger(side, "unit_battle", strength.unitBattle, allocator);
    JsonTools::set(side, "isAtk", rapidjson::Value(strength.attack), allocator);
    JsonTools::setInteger(side, "skill", strength.skill, allocator);
    JsonTools::setInteger(side, "unit", strength.unit(), allocator);
    JsonTools::setInteger(side, "nation", strength.nation(), allocator);
    JsonTools::setInteger(side, "total", strength.total(), allocator);
    JsonTools::setInteger(side, "wonder", strength.wonder, allocator);
    return side;
}

// A rapidjson value has no plain copy constructor; this form makes a deep copy with the answer's
// allocator, so the copy can be edited while the catalogue's entry stays as it is.
rapidjson::Value copyWith(const rapidjson::Value& record, JsonTools::Allocator& allocator) {
    return rapidjson::Value(record, allocator);
}

// A purchase or sale as its action token names it.
struct UnitTrade {
    // The unit points to the catalogue's entry and is not owned; readTradeOrder stores it after
    // checking it for null.
    struct Order {
        const rapidjson::Value* unit;
        int64_t count;
    };
    bool sell = false;
    // One order or more for a purchase, exactly one for a sale, and no unit twice.
    std::vector<Order> orders;
};

constexpr size_t kTradeHeadFields = 2;   // the time and the verb
constexpr size_t kTradeOrderFields = 3;  // unit type, unit id, count

// Wrapped in an optional so that the token readers can return it directly. It stands for a
// malformed token; a well-formed one that asks for something impossible gets kResultRefused
// instead.
std::optional<ActionAnswer> invalidToken() {
    return RuleContext::invalidParameter("action");
}

// One order of the token: a known unit of the type named, a count within bounds, named once.
std::optional<ActionAnswer> readTradeOrder(const RuleContext& context,
                                           const std::vector<std::string>& fields, size_t at,
                                           UnitTrade& trade) {
    // Reads three fields from this position on without a bounds check; readTrade has made sure
    // that they exist.
    const auto type = RuleContext::integerText(fields[at], 1, INT32_MAX);
    const auto unitId = RuleContext::integerText(fields[at + 1], 1, INT32_MAX);
    const auto count = RuleContext::integerText(fields[at + 2], 1, ArmyRules::kMaxUnitCount);
    if (!type || !unitId || !count) return invalidToken();
    const rapidjson::Value* unit = context.catalogue.unit(*unitId);
    // The type in the token has to agree with the catalogue, so a valid unit id under another type
    // is refused like an unknown one.
    if (!unit || JsonTools::integer(*unit, "unit_type") != *type) {
        return ActionAnswer::failure(kResultRefused, "There is no such unit");
    }
    // Comparing the catalogue pointers is enough to spot a unit named twice. Such a token is
    // rejected whole, which leaves one entry for each unit in the answer.
    for (const auto& order : trade.orders) {
        if (order.unit == unit) return invalidToken();
    }
    trade.orders.push_back({unit, *count});
    return std::nullopt;
}

// Reads the token into `trade`; an answer when it is not a purchase or sale of known units.
std::optional<ActionAnswer> readTrade(const RuleContext& context, UnitTrade& trade) {
    const auto fields = context.actionFields();
    // The smallest size is tested first because the subtraction is unsigned and would wrap around
    // below 2. Eight fields leave 6 after the head, which makes two orders; seven leave 5, which
    // is no multiple of 3, and the token is invalid. The time is checked only for being a positive
    // integer.
    if (!fields || fields->size() < kTradeHeadFields + kTradeOrderFields ||
        (fields->size() - kTradeHeadFields) % kTradeOrderFields != 0 ||
        !RuleContext::integerText((*fields)[0], 1, INT64_MAX)) {
        return invalidToken();
    }
    const std::string& verb = (*fields)[1];
    if (verb != "buy" && verb != "sell") return invalidToken();
    trade.sell = verb == "sell";
    // A sale must have exactly 5 fields, because applySale looks at the first order alone.
    if (trade.sell && fields->size() != kTradeHeadFields + kTradeOrderFields) return invalidToken();
    // A refusal here may leave earlier orders in the trade, so the caller must drop it, as
    // buySellUnits does.
    for (size_t at = kTradeHeadFields; at < fields->size(); at += kTradeOrderFields) {
        if (auto refusal = readTradeOrder(context, *fields, at, trade)) return refusal;
    }
    return std::nullopt;
}

// Takes a purchase's price and adds its units; an answer when the player may not buy them.
// Every unit is paid in the one price the purchase screens show and ask for it.
std::optional<ActionAnswer> applyPurchase(const UnitTrade& trade, PlayerRecord& record) {
    // One sum for each price kind, under the same index as in kPriceKinds. Every order is checked
    // and summed before anything is taken, so that a purchase goes through whole or not at all.
    std::array<int64_t, ArmyRules::kPriceKinds.size()> totals{};
    for (const auto& [unit, count] : trade.orders) {
        if (JsonTools::integer(*unit, "min_level") > record.info("level")) {
            return ActionAnswer::failure(kResultRefused, "This unit is not open at your level yet");
        }
        const auto price = ArmyRules::shownPrice(*unit);
        if (!price) return ActionAnswer::failure(kResultRefused, "This unit is not for sale");
        totals[price->kind] += price->amount * count;
    }
    // Sums are compared, not single orders: 5 units at 100 and 2 at 40 of the same kind need 580,
    // so a balance of 550 is refused although it covers either order alone. When several kinds
    // fall short, the first in the table decides the code and message.
    for (size_t kind = 0; kind < totals.size(); ++kind) {
        const ArmyRules::PriceKind& price = ArmyRules::kPriceKinds[kind];
        if (totals[kind] > record.info(price.member)) {
            return ActionAnswer::failure(price.shortCode, price.shortMessage);
        }
    }
    // A kind that no order uses has a sum of 0 and keeps its balance.
    for (size_t kind = 0; kind < totals.size(); ++kind) {
        const char* member = ArmyRules::kPriceKinds[kind].member;
        record.setInfo(member, record.info(member) - totals[kind]);
    }
    for (const auto& [unit, count] : trade.orders) {
        const int64_t unitId = JsonTools::integer(*unit, "unit_id");
        record.setHeld(Holding::Units, unitId, record.held(Holding::Units, unitId) + count);
    }
    return std::nullopt;
}

// Takes the units sold and pays their resale price; an answer when the player holds too few.
std::optional<ActionAnswer> applySale(const UnitTrade& trade, PlayerRecord& record) {
    // The first order exists because readTrade lets no token through without one.
    const auto& [unit, count] = trade.orders.front();
    const int64_t unitId = JsonTools::integer(*unit, "unit_id");
    const int64_t held = record.held(Holding::Units, unitId);
    // Selling the whole holding is allowed and leaves a count of 0.
    if (held < count) {
        return ActionAnswer::failure(kResultRefused, "You do not hold that many of this unit");
    }
    record.setHeld(Holding::Units, unitId, held - count);
    // The resale is paid in coin, whichever kind the unit was bought with. Three units with a
    // resold_coin of 20 add 60; a negative value counts as 0, so a sale cannot lower the balance.
    record.setInfo("coin",
                   record.info("coin") +
                       std::max<int64_t>(JsonTools::integer(*unit, "resold_coin"), 0) * count);
    return std::nullopt;
}

// Names take the "module/action" form of the route table. A handler from another class still
// belongs to this area, and its fixtures are checked by checkFixtures below.
constexpr std::array kRules = {
    Rule{"user/scout", true, &ArmyRules::scout},
    Rule{"unit/main", true, &ArmyRules::unitMain},
    Rule{"unit/buy_sell_proc", true, &ArmyRules::buySellUnits},
    Rule{"unit/combine", true, &CombineRules::combine},
    Rule{"unit/restore", true, &CombineRules::restore},
    Rule{"mission/main", true, &MissionRules::missionMain},
    Rule{"mission/mission_do_proc", true, &MissionRules::missionDo},
    Rule{"mission/loot_unit_proc", true, &MissionRules::lootUnit},
};

// The checks stop at the first that fails, so the later ones do not run after an error.
bool checkFixtures(const Catalogue& catalogue, std::string& error) {
    return catalogue.checkRecords("army", "units", "units",
                                  {"unit_id", "unit_type", "grade", "attack", "defense", "upkeep"},
                                  error) &&
           CombineRules::checkFixtures(catalogue, error) &&
           MissionRules::checkFixtures(catalogue, error);
}

}  // namespace

// The order of kPriceKinds decides: the first member with an amount of at least 1 is the price,
// and later ones are ignored. If the first is 0 and the second 30, the result is kind 1 with
// amount 30. No such member means that the unit is not for sale.
std::optional<ArmyRules::UnitPrice> ArmyRules::shownPrice(const rapidjson::Value& unit) {
    for (size_t kind = 0; kind < kPriceKinds.size(); ++kind) {
        const int64_t amount = JsonTools::integer(unit, kPriceKinds[kind].member);
        if (amount >= 1) return UnitPrice{kind, amount};
    }
    return std::nullopt;
}

RuleArea ArmyRules::area() {
    return {"army", kRules, &checkFixtures};
}

// Adds the player's own holding to a copy of the catalogue entry; the count comes from the record
// as it is at the time of the call.
rapidjson::Value ArmyRules::listedUnit(const rapidjson::Value& unit, const PlayerRecord& record,
                                       JsonTools::Allocator& allocator) {
    auto entry = copyWith(unit, allocator);
    JsonTools::setInteger(entry, "unit_count",
                          record.held(Holding::Units, JsonTools::integer(unit, "unit_id")),
                          allocator);
    return entry;
}

// Nests the units by type and then by id, both as text keys: a unit of type 2 with id 17 lands
// under "2", then "17". The object for a type is created when its first unit arrives, and it is
// looked up again afterwards because adding a member can move the storage.
void ArmyRules::addListedUnit(rapidjson::Value& list, const rapidjson::Value& unit,
                              const PlayerRecord& record, JsonTools::Allocator& allocator) {
    const std::string type = std::to_string(JsonTools::integer(unit, "unit_type"));
    if (!JsonTools::member(list, type)) {
        JsonTools::set(list, type, rapidjson::Value(rapidjson::kObjectType), allocator);
    }
    JsonTools::set(*JsonTools::member(list, type),
                   std::to_string(JsonTools::integer(unit, "unit_id")),
                   listedUnit(unit, record, allocator), allocator);
}

ActionAnswer ArmyRules::unitMain(RuleContext& context) {
    const PlayerRecord record(*context.storedPlayer());
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    rapidjson::Value list(rapidjson::kObjectType);
    // Goes through the whole catalogue, so units that the player does not hold are listed too.
    for (const auto& unit : context.catalogue.units().GetArray()) {
        addListedUnit(list, unit, record, allocator);
    }
    // These totals share the object with the type keys, which are numbers written as text and so
    // cannot clash with them.
    JsonTools::setInteger(list, "unit_count", record.unitCount(), allocator);
    JsonTools::setInteger(list, "user_allowed_unit_count", record.allowedUnitCount(), allocator);
    JsonTools::set(answer, "unit_list", std::move(list), allocator);
    JsonTools::set(answer, "unit_combine_info",
                   copyWith(context.catalogue.unitCombineInfo(), allocator), allocator);
    return ActionAnswer::json(answer);
}

ActionAnswer ArmyRules::buySellUnits(RuleContext& context) {
    UnitTrade trade;
    if (auto refusal = readTrade(context, trade)) return *refusal;
    PlayerRecord record(*context.storedPlayer());
    // Both functions change the record only after their last check, so returning here leaves it as
    // it was.
    if (auto refusal = trade.sell ? applySale(trade, record) : applyPurchase(trade, record)) {
        return *refusal;
    }

    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    rapidjson::Value changed(rapidjson::kArrayType);
    // Runs after the trade has been applied, so each unit_count is the new holding and not the
    // amount traded.
    for (const auto& order : trade.orders) {
        auto entry = listedUnit(*order.unit, record, allocator);
        // The screens key the unit document by these texts.
        for (const char* key : {"unit_type", "unit_id"}) {
            JsonTools::setText(entry, key, std::to_string(JsonTools::integer(*order.unit, key)),
                               allocator);
        }
        changed.PushBack(std::move(entry), allocator);
    }
    JsonTools::set(answer, "g_user_info", context.userInfo(record, allocator), allocator);
    JsonTools::set(answer, "unit_info", std::move(changed), allocator);
    JsonTools::setInteger(answer, "unit_count", record.unitCount(), allocator);
    JsonTools::setInteger(answer, "UnitBuyPopupType", trade.sell ? 1 : 0, allocator);
    // Comes last because the answer is filled from the changed record before both are handed over.
    return context.commit(record, answer);
}

int64_t ArmyRules::strength(const Catalogue& catalogue, const PlayerRecord& record, bool attack) {
    return ArmyStrength::ofPlayer(catalogue, record, attack).total();
}

// The name is left empty because only the total is used.
int64_t ArmyRules::opponentStrength(int64_t level, bool attack) {
    return ArmyStrength::ofOpponent("", level, attack).total();
}

// The type is the caller's own stance, and the enemy is measured in the opposite one: "atk" sets
// the caller's attack against the enemy's defense.
ActionAnswer ArmyRules::scout(RuleContext& context) {
    const auto targetId = context.integerField("target_id", 1, INT64_MAX);
    if (!targetId) return RuleContext::invalidParameter("target_id");
    const auto type = context.textField("type");
    if (!type || (*type != "atk" && *type != "def")) return RuleContext::invalidParameter("type");
    const bool attack = *type == "atk";

    PlayerRecord record(*context.storedPlayer());
    if (*targetId == record.info("user_id")) return RuleContext::invalidParameter("target_id");
    ArmyStrength enemy;
    // A stored player takes precedence over a board opponent with the same id; an id that matches
    // neither is refused.
    if (const auto* stored = context.store.findByUserId(*targetId)) {
        enemy = ArmyStrength::ofPlayer(context.catalogue, PlayerRecord(*stored), !attack);
    } else if (const auto opponent = BattleBoard::opponent(context.catalogue, *targetId)) {
        enemy = ArmyStrength::ofOpponent(opponent->name, opponent->level, !attack);
    } else {
        return ActionAnswer::failure(kResultRefused, "There is no such player");
    }
    // The spy is checked and taken only once the target is known to exist, so a wrong id does not
    // use one up.
    const int64_t spies = record.held(Holding::Items, kSpyItem);
    if (spies < 1) return ActionAnswer::failure(kResultRefused, "You have no spy left");
    record.setHeld(Holding::Items, kSpyItem, spies - 1);

    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    rapidjson::Value info(rapidjson::kObjectType);
    JsonTools::set(info, "user_info",
                   scoutSide(ArmyStrength::ofPlayer(context.catalogue, record, attack), allocator),
                   allocator);
    auto enemyJson = scoutSide(enemy, allocator);
    JsonTools::setInteger(enemyJson, "id", *targetId, allocator);
    JsonTools::set(info, "enemy_info", std::move(enemyJson), allocator);
    JsonTools::set(answer, "scout_info", std::move(info), allocator);
    rapidjson::Value item(rapidjson::kObjectType);
    JsonTools::setInteger(item, "item_id", kSpyItem, allocator);
    // Reports the number just stored: with 3 spies before the scout, both are 2.
    JsonTools::setInteger(item, "item_count", spies - 1, allocator);
    JsonTools::set(answer, "item_info", std::move(item), allocator);
    return context.commit(record, answer);
}

}  // namespace gameserver

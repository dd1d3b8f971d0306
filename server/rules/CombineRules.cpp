/*
 * Combines two held units of one grade into a unit of a higher grade, and sells back the units of
 * a failed attempt. readOrder turns the request's token into a CombineOrder of catalogue pointers
 * or a refusal; only after it passes are the balance tested, the outcome drawn and the price and
 * units taken. Both actions share one slot in the player's army area: a failure fills it, a
 * success or a paid restore empties it. checkFixtures tests the grade table and the units for the
 * shape these steps rely on.
 */
#include "server/rules/CombineRules.h"

#include "server/rules/ArmyRules.h"
#include "server/rules/RuleContext.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"
#include "server/world/RandomSource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

namespace {

constexpr size_t kTokenFields = 5;  // time, user id, first unit, second unit, pay
// The two pay values are also the ends of the range readOrder accepts, so a further way to pay
// needs that range widened as well as a Payment of its own.
constexpr int64_t kPayCoinOrOil = 0;
constexpr int64_t kPayCash = 1;
constexpr int64_t kFirstCombinedType = 1;
constexpr int64_t kLastCombinedType = 4;
constexpr int64_t kMaxPercent = 100;

// The failed combine whose units unit/restore gives back, in the army's part of the record.
constexpr const char* kArea = "army";
constexpr const char* kPendingRestore = "combine_restore";

// Oil has a price here but no rate of its own: a fusion paid with oil draws at coin_rate.
constexpr const char* kGradeMembers[] = {
    "coin",      "coin_original", "coin_rate",    "cash",         "cash_original",
    "cash_rate", "oil",           "oil_original", "restore_cash",
};
// These are in the list above too, so gradeProblem knows them to be integers of 0 or more by the
// time it tests the upper bound.
constexpr const char* kRateMembers[] = {"coin_rate", "cash_rate"};

// What a combine pays, by the token's pay field and the kind of units.
struct Payment {
    const char* price;  // member of the grade's combine_info and of user_info
    const char* rate;
    ResultCode shortCode;
    const char* shortMessage;
};
constexpr Payment kCoinPayment{"coin", "coin_rate", kResultCoin, "Not enough coin"};
constexpr Payment kOilPayment{"oil", "coin_rate", kResultRefused, "Not enough oil"};
constexpr Payment kCashPayment{"cash", "cash_rate", kResultCash, "Not enough cash"};

// A combine as its token names it, checked against the catalogue and the player's units.
struct CombineOrder {
    // The unit and grade pointers lead into the catalogue, not the player's record, so changing
    // the record leaves them valid. All of them, and payment, are set once readOrder returns no
    // answer; after a refusal some may still be null.
    const rapidjson::Value* first = nullptr;
    const rapidjson::Value* second = nullptr;
    const rapidjson::Value* gradeInfo = nullptr;
    const rapidjson::Value* result = nullptr;  // the unit a success gives
    int64_t grade = 0;
    const Payment* payment = nullptr;
};

int64_t idOf(const rapidjson::Value& unit) {
    return JsonTools::integer(unit, "unit_id");
}

// JSON keys are text, so grade 7 is looked up as "7". An entry that is missing or not an object
// gives null, which the caller has to test.
const rapidjson::Value* gradeInfoOf(const Catalogue& catalogue, int64_t grade) {
    const auto* info = JsonTools::member(catalogue.unitCombineInfo(), std::to_string(grade));
    return info && info->IsObject() ? info : nullptr;
}

// Units of types 1 to 4 without an oil price combine; units of the fusion type with one fuse.
bool combines(const rapidjson::Value& unit) {
    const int64_t type = JsonTools::integer(unit, "unit_type");
    // The types of the two kinds do not overlap, so no unit passes both tests: type 3 with oil 0
    // combines, type 5 with oil 200 fuses, and type 5 with oil 0 does neither.
    return type >= kFirstCombinedType && type <= kLastCombinedType &&
           JsonTools::integer(unit, "oil") < 1;
}

bool fuses(const rapidjson::Value& unit) {
    return JsonTools::integer(unit, "unit_type") == CombineRules::kFusionType &&
           JsonTools::integer(unit, "oil") >= 1;
}

// The unit of the type with the lowest grade above `grade`, or null.
const rapidjson::Value* nextGradeUnit(const Catalogue& catalogue, int64_t type, int64_t grade) {
    const rapidjson::Value* next = nullptr;
    for (const auto& unit : catalogue.units().GetArray()) {
        const int64_t unitGrade = JsonTools::integer(unit, "grade");
        if (JsonTools::integer(unit, "unit_type") != type || unitGrade <= grade) continue;
        // Grades may have gaps and come in any order: above grade 3, units listed with grades 6,
        // 4, 5 give 6 first and then 4. The strict comparison keeps the earlier listed of two
        // units of equal grade.
        if (!next || unitGrade < JsonTools::integer(*next, "grade")) next = &unit;
    }
    return next;
}

std::optional<ActionAnswer> refused(const char* message) {
    return ActionAnswer::failure(kResultRefused, message);
}

// Whether the player holds both units: two of one id when the token names it twice.
bool holdsBoth(const PlayerRecord& record, int64_t first, int64_t second) {
    // Without this case a player holding a single unit 7 would pass for a token that names 7
    // twice, and taking both would leave a count of -1.
    if (first == second) return record.held(Holding::Units, first) >= 2;
    return record.held(Holding::Units, first) >= 1 && record.held(Holding::Units, second) >= 1;
}

// Reads the token into `order`; an answer when the player may not combine what it names.
std::optional<ActionAnswer> readOrder(const RuleContext& context, const PlayerRecord& record,
                                      CombineOrder& order) {
    const auto fields = context.actionFields();
    // The size is tested first, so the indexes used from here on are in range. The time only has
    // to be a positive integer; its value decides nothing else here.
    if (!fields || fields->size() != kTokenFields ||
        !RuleContext::integerText((*fields)[0], 1, INT64_MAX)) {
        return RuleContext::invalidParameter("action");
    }
    const auto userId = RuleContext::integerText((*fields)[1], 1, INT64_MAX);
    const auto firstId = RuleContext::integerText((*fields)[2], 1, INT32_MAX);
    const auto secondId = RuleContext::integerText((*fields)[3], 1, INT32_MAX);
    const auto pay = RuleContext::integerText((*fields)[4], kPayCoinOrOil, kPayCash);
    if (!userId || !firstId || !secondId || !pay) return RuleContext::invalidParameter("action");
    if (*userId != record.info("user_id")) return refused("This action is not the player's");

    order.first = context.catalogue.unit(*firstId);
    order.second = context.catalogue.unit(*secondId);
    if (!order.first || !order.second) return refused("There is no such unit");
    if (!holdsBoth(record, *firstId, *secondId)) return refused("You do not hold both units");
    order.grade = JsonTools::integer(*order.first, "grade");
    if (JsonTools::integer(*order.second, "grade") != order.grade) {
        return refused("The units are not of one grade");
    }
    // Both units must be of one kind: a fusion unit beside a type 2 unit fails both pairs of tests
    // and is refused. Two different types among 1 to 4 may be paired.
    const bool fusion = fuses(*order.first) && fuses(*order.second);
    if (!fusion && !(combines(*order.first) && combines(*order.second))) {
        return refused("These units do not combine");
    }
    order.gradeInfo = gradeInfoOf(context.catalogue, order.grade);
    // The first unit's type decides what a success gives.
    order.result = nextGradeUnit(context.catalogue, JsonTools::integer(*order.first, "unit_type"),
                                 order.grade);
    // A null result means that the catalogue has no higher grade of the first unit's type, as for
    // a unit already at the top.
    if (!order.gradeInfo || !order.result) return refused("Units of this grade do not combine");
    // Cash is tested first because it pays for both kinds; with pay 0 the kind decides between oil
    // and coin.
    order.payment = *pay == kPayCash ? &kCashPayment : fusion ? &kOilPayment : &kCoinPayment;
    return std::nullopt;
}

// Adds to the count held at the time of the call, so calls for one id build up: holding 2 and
// adding -1 twice leaves 0. There is no lower bound here, so the caller must first check that
// enough are held.
void addUnits(PlayerRecord& record, int64_t unitId, int64_t count) {
    record.setHeld(Holding::Units, unitId, record.held(Holding::Units, unitId) + count);
}

// The changed units as unit_list keys them, by type and then id.
rapidjson::Value changedUnits(const std::vector<const rapidjson::Value*>& units,
                              const PlayerRecord& record, JsonTools::Allocator& allocator) {
    rapidjson::Value list(rapidjson::kObjectType);
    for (const auto* unit : units) ArmyRules::addListedUnit(list, *unit, record, allocator);
    return list;
}

rapidjson::Value combineResult(bool success, const rapidjson::Value& unit,
                               JsonTools::Allocator& allocator) {
    rapidjson::Value result(rapidjson::kObjectType);
    JsonTools::set(result, "isSuccess", rapidjson::Value(success), allocator);
    JsonTools::setInteger(result, "unit_id", idOf(unit), allocator);
    JsonTools::setInteger(result, "unit_type", JsonTools::integer(unit, "unit_type"), allocator);
    return result;
}

// Keeps ids and the grade rather than a price, so a later restore costs the restore_cash the
// catalogue has then. There is one slot, so a second failure takes the place of the first. The
// value is built with the record's allocator because a RapidJSON value moved into a document needs
// memory that lives as long as the document.
void keepPendingRestore(PlayerRecord& record, const CombineOrder& order) {
    rapidjson::Value pending(rapidjson::kObjectType);
    JsonTools::setInteger(pending, "first", idOf(*order.first), record.allocator());
    JsonTools::setInteger(pending, "second", idOf(*order.second), record.allocator());
    JsonTools::setInteger(pending, "grade", order.grade, record.allocator());
    JsonTools::set(record.area(kArea), kPendingRestore, std::move(pending), record.allocator());
}

void dropPendingRestore(PlayerRecord& record) {
    rapidjson::Value& area = record.area(kArea);
    if (area.HasMember(kPendingRestore)) area.RemoveMember(kPendingRestore);
}

// Returns the first problem found as text, or an empty string when the grade can be used.
std::string gradeProblem(const rapidjson::Value* info, int64_t grade) {
    const std::string where = "combine_info." + std::to_string(grade);
    if (!info) return where + " is missing or not an object";
    for (const char* member : kGradeMembers) {
        const auto* value = JsonTools::member(*info, member);
        if (!value || !value->IsInt64() || value->GetInt64() < 0) {
            return where + "." + member + " is not an integer of 0 or more";
        }
    }
    for (const char* member : kRateMembers) {
        if (JsonTools::integer(*info, member) > kMaxPercent) {
            return where + "." + member + " is above " + std::to_string(kMaxPercent);
        }
    }
    return "";
}

// Every unit is one that the combine tab or the fusion tab lists, so that each unit a player
// holds two of can go somewhere.
std::string unitProblem(const rapidjson::Value& unit) {
    // Type 3 with oil 50 fails because the combine tab takes no oil price, and type 5 with oil 0
    // fails because fusion needs one.
    if (combines(unit) || fuses(unit)) return "";
    const std::string named = "unit " + std::to_string(idOf(unit)) + " (type " +
                              std::to_string(JsonTools::integer(unit, "unit_type")) + ")";
    if (JsonTools::integer(unit, "unit_type") == CombineRules::kFusionType) {
        return named + " needs an oil price: fusion takes only units that have one";
    }
    return named + " must have no oil price: the combine tab takes only units without one";
}

}  // namespace

// Each refusal returns before the first change to the record. The draw comes after the balance
// test, so a request that cannot pay uses up no random draw. The answer is put together after the
// changes, so that it is built from the new balance and counts.
ActionAnswer CombineRules::combine(RuleContext& context) {
    PlayerRecord record(*context.storedPlayer());
    CombineOrder order;
    if (auto refusal = readOrder(context, record, order)) return *refusal;

    const Payment& payment = *order.payment;
    // One member name reads both the grade's price and the player's balance, so the names in
    // Payment must exist in both places. A balance equal to the price is enough.
    const int64_t price = JsonTools::integer(*order.gradeInfo, payment.price);
    if (record.info(payment.price) < price) {
        return ActionAnswer::failure(payment.shortCode, payment.shortMessage);
    }
    const bool success = context.random.chance(JsonTools::integer(*order.gradeInfo, payment.rate));

    record.setInfo(payment.price, record.info(payment.price) - price);
    addUnits(record, idOf(*order.first), -1);
    addUnits(record, idOf(*order.second), -1);
    std::vector<const rapidjson::Value*> changed = {order.first, order.second};
    if (success) {
        addUnits(record, idOf(*order.result), 1);
        changed.push_back(order.result);
        // Without this, a restore left by an earlier failure could still be bought after this
        // success.
        dropPendingRestore(record);
    } else {
        keepPendingRestore(record, order);
    }

    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    // A success names the unit gained, a failure the first of the two units lost.
    JsonTools::set(answer, "combine_result",
                   combineResult(success, success ? *order.result : *order.first, allocator),
                   allocator);
    JsonTools::set(answer, "unit_list", changedUnits(changed, record, allocator), allocator);
    JsonTools::set(answer, "g_user_info", context.userInfo(record, allocator), allocator);
    return context.commit(record, answer);
}

// Works from the saved ids and looks the units and the price up again in the catalogue. A refusal
// leaves the pending entry in place, so a player short of cash can try again with more.
ActionAnswer CombineRules::restore(RuleContext& context) {
    PlayerRecord record(*context.storedPlayer());
    const auto* pending = JsonTools::member(record.area(kArea), kPendingRestore);
    if (!pending || !pending->IsObject()) {
        return ActionAnswer::failure(kResultRefused, "There is no failed combine to restore");
    }
    // These pointers lead into the catalogue, so they outlast the pending entry that is dropped
    // further down.
    const auto* first = context.catalogue.unit(JsonTools::integer(*pending, "first"));
    const auto* second = context.catalogue.unit(JsonTools::integer(*pending, "second"));
    const auto* info = gradeInfoOf(context.catalogue, JsonTools::integer(*pending, "grade"));
    if (!first || !second || !info) {
        return ActionAnswer::failure(kResultRefused, "These units can no longer be restored");
    }
    const int64_t price = JsonTools::integer(*info, "restore_cash");
    if (record.info("cash") < price) return ActionAnswer::failure(kResultCash, "Not enough cash");

    record.setInfo("cash", record.info("cash") - price);
    addUnits(record, idOf(*first), 1);
    addUnits(record, idOf(*second), 1);
    // Emptying the slot limits one failure to one restore: a repeated request finds nothing
    // pending and is refused.
    dropPendingRestore(record);

    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    JsonTools::set(answer, "unit_list", changedUnits({first, second}, record, allocator),
                   allocator);
    JsonTools::set(answer, "g_user_info", context.userInfo(record, allocator), allocator);
    return context.commit(record, answer);
}

// Stops at the first problem and writes it to error behind the fixture's path; error is not
// touched when everything passes.
bool CombineRules::checkFixtures(const Catalogue& catalogue, std::string& error) {
    for (int64_t grade = kFirstGrade; grade <= kLastGrade; ++grade) {
        const std::string problem = gradeProblem(gradeInfoOf(catalogue, grade), grade);
        if (!problem.empty()) {
            error = catalogue.fixturePath("army", "units").string() + ": " + problem;
            return false;
        }
    }
    for (const auto& unit : catalogue.units().GetArray()) {
        const std::string problem = unitProblem(unit);
        if (!problem.empty()) {
            error = catalogue.fixturePath("army", "units").string() + ": " + problem;
            return false;
        }
    }
    return true;
}

}  // namespace gameserver

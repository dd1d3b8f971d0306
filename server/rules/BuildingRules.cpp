/*
 * Builds the client's building list and trades buildings against the player's coin. A trade runs
 * in a fixed order: the action token is parsed into a Trade, buy or sell checks it and changes the
 * player's record, and the answer is formed from the changed record and committed with it. A
 * refusal at any step returns before the commit. Prices and refunds come from two closed sums that
 * mirror each other, so a change to one needs the same change in the other.
 */
#include "server/rules/BuildingRules.h"

#include "server/rules/RuleContext.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"

#include <algorithm>
#include <limits>
#include <string>

namespace gameserver {

namespace {

constexpr size_t kTokenFields = 5;  // time, verb, type, id, count
// Prices rise by a tenth of the base per building held: sums are formed in twentieths.
constexpr __int128 kTwentieths = 20;

// Narrows a 128-bit sum to 64 bits. A value below 0 or above INT64_MAX gives nullopt, so callers
// must test the result before they use it.
std::optional<int64_t> fitting(__int128 value) {
    if (value > std::numeric_limits<int64_t>::max() || value < 0) return std::nullopt;
    return static_cast<int64_t>(value);
}

// A building of the catalogue as the client reads it, with the count the player holds; the
// type and id as texts where the answer names one building.
rapidjson::Value buildingEntry(const rapidjson::Value& building, const PlayerRecord& record,
                               bool idsAsText, JsonTools::Allocator& allocator) {
    // A deep copy, so that adding the player's count leaves the shared catalogue entry as it is.
    rapidjson::Value entry(building, allocator);
    JsonTools::setInteger(
        entry, "building_count",
        record.held(Holding::Buildings, JsonTools::integer(building, "building_id")), allocator);
    if (idsAsText) {
        for (const char* key : {"building_type", "building_id"}) {
            JsonTools::setText(entry, key, std::to_string(JsonTools::integer(building, key)),
                               allocator);
        }
    }
    return entry;
}

// One parsed trade. The building pointer refers to the catalogue's entry and may be dereferenced
// only after readTrade has returned nullopt.
struct Trade {
    bool sell = false;
    const rapidjson::Value* building = nullptr;
    int64_t count = 0;
};

// Fills the trade and returns nullopt, or returns the refusal to send. A malformed token is an
// invalid parameter, while a well-formed one that names no building is a plain refusal. For
// example "1::sell::2::7::3" sells three of building 7, provided the catalogue has it under type
// 2.
std::optional<ActionAnswer> readTrade(const RuleContext& context, Trade& trade) {
    const auto fields = context.actionFields();
    // The time only has to be a positive integer; it is not compared with the clock.
    if (!fields || fields->size() != kTokenFields ||
        !RuleContext::integerText((*fields)[0], 1, INT64_MAX)) {
        return RuleContext::invalidParameter("action");
    }
    const std::string& verb = (*fields)[1];
    if (verb != "buy" && verb != "sell") return RuleContext::invalidParameter("action");
    trade.sell = verb == "sell";
    const auto type = RuleContext::integerText((*fields)[2], 1, INT32_MAX);
    const auto id = RuleContext::integerText((*fields)[3], 1, INT32_MAX);
    const auto count = RuleContext::integerText((*fields)[4], 1, INT32_MAX);
    if (!type || !id || !count) return RuleContext::invalidParameter("action");
    trade.building = context.catalogue.building(*id);
    // The id alone finds the building, but the type sent with it must agree.
    if (!trade.building || JsonTools::integer(*trade.building, "building_type") != *type) {
        return ActionAnswer::failure(kResultRefused, "There is no such building");
    }
    trade.count = *count;
    return std::nullopt;
}

std::optional<ActionAnswer> buy(const Trade& trade, PlayerRecord& record) {
    const auto& building = *trade.building;
    if (trade.count > BuildingRules::kMostBought) {
        return ActionAnswer::failure(kResultRefused, "That is more than can be bought at once");
    }
    if (JsonTools::integer(building, "min_level") > record.info("level")) {
        return ActionAnswer::failure(kResultRefused, "This building is not open at your level yet");
    }
    const int64_t base = JsonTools::integer(building, "coin");
    // Without this check a base of 0 would give a price of 0 and hand the building out free.
    if (base < 1) return ActionAnswer::failure(kResultRefused, "This building is not for sale");
    const int64_t id = JsonTools::integer(building, "building_id");
    const int64_t held = record.held(Holding::Buildings, id);
    const auto price = BuildingRules::purchasePrice(base, held, trade.count);
    // A price beyond 64 bits counts as too little coin, since no balance could cover it.
    if (!price || *price > record.info("coin")) {
        return ActionAnswer::failure(kResultCoin, "Not enough coin");
    }
    record.setInfo("coin", record.info("coin") - *price);
    record.setHeld(Holding::Buildings, id, held + trade.count);
    return std::nullopt;
}

std::optional<ActionAnswer> sell(const Trade& trade, PlayerRecord& record) {
    const auto& building = *trade.building;
    const int64_t id = JsonTools::integer(building, "building_id");
    const int64_t held = record.held(Holding::Buildings, id);
    // This also keeps the refund sum positive: with count at most held, its steps are at least
    // held + 19.
    if (trade.count > held) {
        return ActionAnswer::failure(kResultRefused, "You do not hold that many of this building");
    }
    // A negative resale value counts as 0, so such a sale goes through and pays nothing.
    const auto refund = BuildingRules::saleRefund(
        std::max<int64_t>(JsonTools::integer(building, "resold_coin"), 0), held, trade.count);
    if (!refund) return ActionAnswer::failure(kResultRefused, "That sale is too large");
    record.setHeld(Holding::Buildings, id, held - trade.count);
    record.setInfo("coin", record.info("coin") + *refund);
    return std::nullopt;
}

}  // namespace

std::optional<int64_t> BuildingRules::purchasePrice(int64_t base, int64_t held, int64_t count) {
    // The factors 1 + 0.1 x (held + i) add up to count x steps / 20. With base 100, 5 held and 3
    // bought, steps is 20 + 10 + 2 = 32 and the price 100 x 3 x 32 / 20 = 480, which is 150 + 160
    // + 170. Dividing last truncates once for the whole sum, not once per building.
    const __int128 steps = kTwentieths + 2 * static_cast<__int128>(held) + count - 1;
    return fitting(static_cast<__int128>(base) * count * steps / kTwentieths);
}

std::optional<int64_t> BuildingRules::saleRefund(int64_t base, int64_t held, int64_t count) {
    // The same sum counted down from the last building held. With base 100 and 3 sold of 8, steps
    // is 20 + 16 - 3 - 1 = 32 and the refund 480, the mirror of buying those three from 5 held.
    const __int128 steps = kTwentieths + 2 * static_cast<__int128>(held) - count - 1;
    return fitting(static_cast<__int128>(base) * count * steps / kTwentieths);
}

ActionAnswer BuildingRules::buildingMain(RuleContext& context) {
    const PlayerRecord record(*context.storedPlayer());
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    rapidjson::Value list(rapidjson::kObjectType);
    for (const auto& building : context.catalogue.buildings().GetArray()) {
        // Buildings of one type share a group, so type 2, id 7 ends up at building_list["2"]["7"].
        rapidjson::Value& group = JsonTools::objectMember(
            list, std::to_string(JsonTools::integer(building, "building_type")), allocator);
        JsonTools::set(group, std::to_string(JsonTools::integer(building, "building_id")),
                       buildingEntry(building, record, false, allocator), allocator);
    }
    JsonTools::set(answer, "building_list", std::move(list), allocator);
    return ActionAnswer::json(answer);
}

ActionAnswer BuildingRules::buySell(RuleContext& context) {
    Trade trade;
    if (auto refusal = readTrade(context, trade)) return *refusal;
    PlayerRecord record(*context.storedPlayer());
    if (auto refusal = trade.sell ? sell(trade, record) : buy(trade, record)) return *refusal;

    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    rapidjson::Value changed(rapidjson::kArrayType);
    // Built after the trade, so building_count is already the new count.
    changed.PushBack(buildingEntry(*trade.building, record, true, allocator), allocator);
    JsonTools::set(answer, "g_user_info", context.userInfo(record, allocator), allocator);
    JsonTools::set(answer, "building_info", std::move(changed), allocator);
    JsonTools::setInteger(answer, "BuildingBuyPopupType", trade.sell ? 1 : 0, allocator);
    return context.commit(record, answer);
}

}  // namespace gameserver

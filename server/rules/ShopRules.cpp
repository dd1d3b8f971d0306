/*
 * Answers the two shop actions. shopMain lists the catalogue's items with the player's counts and
 * saves nothing. buyItem works in a fixed order: preparePurchase checks the request, settles the
 * price and draws a unit where the item calls for one; then the cash is compared and taken; then
 * applyPurchase changes the record, and the answer is built and committed. The Purchase struct
 * carries the decisions from the first step to the last, because applyPurchase has no way to
 * refuse once the cash is gone. The item's effect_type picks the branch in both helpers.
 */
#include "server/rules/ShopRules.h"

#include "server/rules/BossRules.h"
#include "server/rules/EventRules.h"
#include "server/rules/PlayerRules.h"
#include "server/rules/RuleContext.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"
#include "server/world/RandomSource.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

namespace {

// Catalogue members that only the server reads.
constexpr std::array<std::string_view, 2> kServerOnlyMembers = {"lotto_grades", "unlocks_nation"};

// Nations that shop items unlock: the nation id and the item that unlocks it.
struct UnlockRow {
    int64_t nation;
    int64_t item;
};
// Holding item 28 opens nation 101 to a NATION purchase, and so on down the rows; preparePurchase
// reads the table for that check.
constexpr std::array<UnlockRow, 3> kUnlocks = {{{101, 28}, {102, 29}, {103, 31}}};

// The record of `item` as the client reads it, with the player's count.
rapidjson::Value clientRecord(const rapidjson::Value& item, int64_t count,
                              JsonTools::Allocator& allocator) {
    // Names and values are deep-copied with the answer's allocator, so the answer owns its text
    // and the shared catalogue item stays as it was.
    rapidjson::Value record(rapidjson::kObjectType);
    for (const auto& member : item.GetObject()) {
        const std::string_view name(member.name.GetString(), member.name.GetStringLength());
        if (std::find(kServerOnlyMembers.begin(), kServerOnlyMembers.end(), name) !=
            kServerOnlyMembers.end()) {
            continue;
        }
        record.AddMember(rapidjson::Value(member.name, allocator),
                         rapidjson::Value(member.value, allocator), allocator);
    }
    JsonTools::setInteger(record, "item_count", count, allocator);
    return record;
}

// What a purchase brings, decided before any cash is taken.
struct Purchase {
    // This pointer and drawn below point at catalogue records that the purchase does not own; null
    // in drawn means that no unit came out of it.
    const rapidjson::Value* item = nullptr;
    std::string effect;
    int64_t price = 0;
    std::string newName;                      // RENAME
    int64_t newNation = 0;                    // NATION
    const rapidjson::Value* drawn = nullptr;  // UNIT
};

std::optional<ActionAnswer> refuse(std::string_view message) {
    return ActionAnswer::failure(kResultRefused, message);
}

// Fills in what the item's effect needs; an answer when the purchase cannot go ahead.
std::optional<ActionAnswer> preparePurchase(RuleContext& context, const PlayerRecord& record,
                                            Purchase& purchase) {
    const auto& item = *purchase.item;
    const int64_t itemId = JsonTools::integer(item, "item_id");
    // The count held before the purchase, which sets the builder's price and the limits below.
    const int64_t held = record.held(Holding::Items, itemId);
    purchase.effect = JsonTools::text(item, "effect_type");
    purchase.price = JsonTools::integer(item, "price");
    if (purchase.effect == "BUILDER") {
        // This limit also bounds the shift below: at most 4 builders are held there, so the price
        // grows to 16 times the base at the most.
        if (held >= ShopRules::kMaxBuilders) return refuse("You have every builder there is");
        // With a base price of 10, the builders cost 10, 20, 40, 80 and 160.
        purchase.price <<= held;  // each builder costs twice the one before
    } else if (purchase.effect == "UNLOCK") {
        if (held >= 1) return refuse("You have unlocked this nation already");
    } else if (purchase.effect == "RENAME") {
        const auto typed = context.textField("un");
        // A missing field and an unacceptable name both end up as an empty optional, so they get
        // the same answer.
        const auto name = typed ? PlayerRules::acceptableName(*typed) : std::nullopt;
        if (!name) return RuleContext::invalidParameter("un");
        purchase.newName = *name;
    } else if (purchase.effect == "NATION") {
        const auto nation = context.integerField("chr", 1, 999);
        bool allowed =
            nation && *nation >= PlayerRules::kFirstNation && *nation <= PlayerRules::kLastNation;
        // A nation in the table is decided by its unlocking item alone: the row overwrites
        // whatever the range check above found. Other nations keep the range's result.
        for (const auto& unlock : kUnlocks) {
            if (nation && *nation == unlock.nation) {
                allowed = record.held(Holding::Items, unlock.item) >= 1;
            }
        }
        // allowed is true only when the field was read, which is what makes the dereference below
        // valid.
        if (!allowed) return RuleContext::invalidParameter("chr");
        purchase.newNation = *nation;
    } else if (purchase.effect == "BATTLE_POINTS") {
        // Any answer from here is passed on by buyItem as it stands, ahead of the cash check, the
        // deduction and the commit below it.
        return EventRules::refillBattlePoints(context, itemId);
    } else if (purchase.effect == "UNIT") {
        const auto* grades = JsonTools::member(item, "lotto_grades");
        // The box needs exactly one grade for each entry of kBoxOdds, since the tier found below
        // indexes both lists.
        if (!grades || !grades->IsArray() || grades->Size() != 3)
            return refuse("This box is empty");
        // The thresholds add up as 3, 20 and 100. A roll of 2 stays at tier 0; a roll of 19 passes
        // 3 and stops at tier 1; a roll of 25 passes 3 and 20 and ends at tier 2. The bound on
        // tier keeps the index inside the three odds.
        const int64_t roll = context.random.between(0, 99);
        size_t tier = 0;
        int threshold = ShopRules::kBoxOdds[0];
        while (tier < 2 && roll >= threshold) threshold += ShopRules::kBoxOdds[++tier];
        const auto& grade = (*grades)[static_cast<rapidjson::SizeType>(tier)];
        // A grade that is not an integer is looked up as -1 instead of being read with the wrong
        // type.
        const auto candidates =
            context.catalogue.unitsOfGrade(grade.IsInt64() ? grade.GetInt64() : -1);
        // This has to come before the draw, which needs at least one candidate to index.
        if (candidates.empty()) return refuse("This box is empty");
        // The unit is settled before buyItem compares the cash, so an empty box costs nothing and
        // a shortage simply drops the unit drawn.
        purchase.drawn = candidates[context.random.index(candidates.size())];
    }
    return std::nullopt;
}

// Raises a gauge to its maximum without lowering one that is already above it: 30 of 100 becomes
// 100, while 120 of 100 stays 120.
void fillGauge(PlayerRecord& record, const char* current, const char* maximum) {
    record.setInfo(current, std::max(record.info(current), record.info(maximum)));
}

// Applies a paid purchase to the record; adds what the answer's shop_data carries for it.
void applyPurchase(RuleContext& context, const Purchase& purchase, PlayerRecord& record,
                   rapidjson::Value& shopData, JsonTools::Allocator& allocator) {
    // Effects without a branch here leave the record alone at this point: a UNIT purchase is
    // handled through drawn further down, and ACCOUNT_RESET by buyItem.
    const int64_t itemId = JsonTools::integer(*purchase.item, "item_id");
    const int64_t held = record.held(Holding::Items, itemId);
    const std::string& effect = purchase.effect;
    if (effect == "STOCK" || effect == "BUILDER" || effect == "UNLOCK") {
        // The raised count is what preparePurchase reads next time, for the next builder's price
        // and for refusing a second unlock.
        record.setHeld(Holding::Items, itemId, held + 1);
    } else if (effect == "ENERGY") {
        fillGauge(record, "energy", "max_energy");
    } else if (effect == "STAMINA") {
        fillGauge(record, "stamina", "max_stamina");
    } else if (effect == "HEALTH") {
        fillGauge(record, "health", "max_health");
    } else if (effect == "COIN") {
        record.setInfo("coin", record.info("coin") + record.info("refill_coin"));
    } else if (effect == "RADAR") {
        // A radar bought while one runs adds its day to the one left.
        record.setCountdown("radar_time", std::max(record.countdown("radar_time"), context.now) +
                                              ShopRules::kRadarSeconds);
    } else if (effect == "RENAME") {
        record.setInfoText("user_name", purchase.newName);
    } else if (effect == "NATION") {
        // Both fields take the same nation, so they have to be changed together.
        record.setInfo("nation_id", purchase.newNation);
        record.setInfo("chr_type", purchase.newNation);
    } else if (effect == "SKILL_RESET") {
        PlayerRules::refundSkillPoints(context.catalogue, record);
    } else if (effect == "SUMMON_RESET") {
        BossRules::clearCoolDowns(context, record);
    }
    // Read again after the branches, so the answer carries the new count in place of the 0 that
    // buyItem put there.
    JsonTools::setInteger(shopData, "item_count", record.held(Holding::Items, itemId), allocator);
    JsonTools::set(shopData, "is_unit", rapidjson::Value(purchase.drawn != nullptr), allocator);
    if (purchase.drawn) {
        const auto& unit = *purchase.drawn;
        const int64_t unitId = JsonTools::integer(unit, "unit_id");
        // Units are counted by id, so drawing one the player already has raises its count.
        record.setHeld(Holding::Units, unitId, record.held(Holding::Units, unitId) + 1);
        rapidjson::Value drawn(rapidjson::kObjectType);
        for (const char* key : {"unit_id", "unit_type", "grade", "plus", "attack", "defense"}) {
            JsonTools::setInteger(drawn, key, JsonTools::integer(unit, key), allocator);
        }
        JsonTools::setText(drawn, "unit_name", JsonTools::text(unit, "unit_name"), allocator);
        JsonTools::set(shopData, "lotto_unit", std::move(drawn), allocator);
    }
}

}  // namespace

ActionAnswer ShopRules::shopMain(RuleContext& context) {
    // The pointer is used without a test, here and in buyItem, so the caller must have a stored
    // player.
    const PlayerRecord record(*context.storedPlayer());
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    rapidjson::Value items(rapidjson::kArrayType);
    for (const auto& item : context.catalogue.shopItems().GetArray()) {
        const int64_t count = record.held(Holding::Items, JsonTools::integer(item, "item_id"));
        items.PushBack(clientRecord(item, count, allocator), allocator);
    }
    JsonTools::set(answer, "shop_data", std::move(items), allocator);
    return ActionAnswer::json(answer);
}

ActionAnswer ShopRules::buyItem(RuleContext& context) {
    const auto itemId = context.integerField("item_id", 0, INT32_MAX);
    Purchase purchase;
    // A missing or out-of-range id and an id that the catalogue lacks all leave the item null and
    // share one answer.
    purchase.item = itemId ? context.catalogue.shopItem(*itemId) : nullptr;
    if (!purchase.item) return RuleContext::invalidParameter("item_id");
    PlayerRecord record(*context.storedPlayer());
    // Has to run before the cash is compared, because it can raise the price.
    if (auto refusal = preparePurchase(context, record, purchase)) return *refusal;

    const int64_t cash = record.info("cash");
    if (cash < purchase.price) {
        // The client still takes the player's figures from a shortage answer.
        auto answer = JsonTools::answer(kResultCash, "Not enough cash");
        JsonTools::set(answer, "g_user_info", context.userInfo(record, answer.GetAllocator()),
                       answer.GetAllocator());
        return ActionAnswer::json(answer);
    }
    // Cash equal to the price is enough and leaves 0.
    record.setInfo("cash", cash - purchase.price);

    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    rapidjson::Value shopData = clientRecord(*purchase.item, 0, allocator);
    applyPurchase(context, purchase, record, shopData, allocator);
    // Built after applyPurchase, so the figures show the cash taken and the effect applied.
    JsonTools::set(answer, "g_user_info", context.userInfo(record, allocator), allocator);
    JsonTools::set(answer, "shop_data", std::move(shopData), allocator);
    // commitRemoval is given the answer without the record, so the changes made to the record
    // above are not handed on for saving.
    if (purchase.effect == "ACCOUNT_RESET") return context.commitRemoval(answer);
    return context.commit(record, answer);
}

}  // namespace gameserver

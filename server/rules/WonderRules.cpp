/*
 * Lists the wonders and carries out the buy, finish and collect actions on them. A wonder's level
 * is a holding of the player, while its construction and last collection are moments in the
 * record's economy area; stateOf gathers the three into a WonderState. A buy takes the price and
 * records a start and an end, but the level rises only when a finish action follows, and
 * collecting needs a built wonder with no construction under way. buySell reads the action, lets
 * one of the three change the record, and commits only when none refused.
 */
#include "server/rules/WonderRules.h"

#include "server/rules/RuleContext.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gameserver {

namespace {

constexpr std::string_view kArea = "economy";
// Maps a wonder's id, as text, to an object with start and end; an entry exists from the buy until
// the finish.
constexpr const char* kConstructions = "constructions";
// Maps a wonder's id, as text, to the moment of its last collection.
constexpr const char* kCollected = "collected";
// The catalogue's seconds between two yields of a wonder; the answers do not carry it.
constexpr const char* kCollectPeriod = "collect_period";
constexpr size_t kTokenFields = 5;  // time, verb, type, id, 1

// Wonder ids up to and including this one yield cash, higher ones oil; collect makes the choice.
constexpr int64_t kLastCashYield = 109;

// The moments of one wonder kept in the player's record.
struct WonderState {
    // A snapshot: changing the record afterwards does not update it, and finish relies on that for
    // the old level.
    int64_t level = 0;
    bool building = false;
    int64_t start = 0;
    int64_t end = 0;
    // Empty until a collection moment is stored, which sinceCollected treats as ready to yield.
    std::optional<int64_t> collected;
};

// The reading side: gives null when the section is missing, is not an object or lacks the wonder,
// and adds nothing to the record.
const rapidjson::Value* areaMember(const PlayerRecord& record, const char* section,
                                   int64_t wonderId) {
    const auto* moments = JsonTools::member(record.area(kArea), section);
    return moments && moments->IsObject() ? JsonTools::member(*moments, std::to_string(wonderId))
                                          : nullptr;
}

WonderState stateOf(const PlayerRecord& record, int64_t wonderId) {
    WonderState state;
    state.level = record.held(Holding::Wonders, wonderId);
    if (const auto* construction = areaMember(record, kConstructions, wonderId)) {
        state.building = construction->IsObject();
        state.start = JsonTools::integer(*construction, "start");
        state.end = JsonTools::integer(*construction, "end");
    }
    if (const auto* collected = areaMember(record, kCollected, wonderId)) {
        // A stored value that is not an integer counts as never collected.
        if (collected->IsInt64()) state.collected = collected->GetInt64();
    }
    return state;
}

// The writing side: unlike areaMember it needs a record it can change, and the result is ready to
// take members even when the section was not there before.
rapidjson::Value& section(PlayerRecord& record, const char* name) {
    return JsonTools::objectMember(record.area(kArea), name, record.allocator());
}

void startBuilding(PlayerRecord& record, int64_t wonderId, int64_t start, int64_t end) {
    rapidjson::Value construction(rapidjson::kObjectType);
    JsonTools::setInteger(construction, "start", start, record.allocator());
    JsonTools::setInteger(construction, "end", end, record.allocator());
    JsonTools::set(section(record, kConstructions), std::to_string(wonderId),
                   std::move(construction), record.allocator());
}

void stopBuilding(PlayerRecord& record, int64_t wonderId) {
    // Removing the entry is what ends the construction and frees its builder in
    // constructionsUnderWay.
    section(record, kConstructions).RemoveMember(std::to_string(wonderId).c_str());
}

void setCollected(PlayerRecord& record, int64_t wonderId, int64_t moment) {
    JsonTools::setInteger(section(record, kCollected), std::to_string(wonderId), moment,
                          record.allocator());
}

// A construction past its end still counts until a finish action removes it, so it keeps its
// builder busy.
int64_t constructionsUnderWay(const PlayerRecord& record) {
    const auto* constructions = JsonTools::member(record.area(kArea), kConstructions);
    return constructions && constructions->IsObject() ? constructions->MemberCount() : 0;
}

// A catalogue figure for the next level: as many times the base as the level's number.
int64_t forNextLevel(const rapidjson::Value& wonder, const char* member, int64_t level) {
    // With a base of 500, a wonder at level 2 needs 1500 for level 3, and a new one at level 0
    // needs 500. A negative base counts as 0.
    return std::max<int64_t>(JsonTools::integer(wonder, member), 0) * (level + 1);
}

// Seconds since the last collection; a wonder never collected is ready.
int64_t sinceCollected(const WonderState& state, const rapidjson::Value& wonder, int64_t now) {
    if (state.collected) return now - *state.collected;
    // Giving back exactly one period makes the comparison in collect pass; a wonder that yields
    // nothing gets 0.
    return WonderRules::collectPeriod(wonder).value_or(0);
}

// A catalogue wonder as the client reads it, with the player's state at `now`.
rapidjson::Value wonderEntry(const rapidjson::Value& wonder, const PlayerRecord& record,
                             int64_t now, bool typeAsText, JsonTools::Allocator& allocator) {
    const int64_t id = JsonTools::integer(wonder, "wonder_id");
    const WonderState state = stateOf(record, id);
    // A deep copy, so the removals and new figures below do not touch the catalogue.
    rapidjson::Value entry(wonder, allocator);
    entry.RemoveMember("effect_name");
    entry.RemoveMember(kCollectPeriod);
    // There is no next level to pay for at the top, so the three costs are sent as 0.
    const bool top = state.level >= WonderRules::kTopLevel;
    JsonTools::setInteger(entry, "wonder_level", state.level, allocator);
    JsonTools::setInteger(entry, "coin", top ? 0 : forNextLevel(wonder, "coin", state.level),
                          allocator);
    JsonTools::setInteger(entry, "cash", top ? 0 : forNextLevel(wonder, "cash", state.level),
                          allocator);
    JsonTools::setInteger(entry, "upgrade_time",
                          top ? 0 : forNextLevel(wonder, "upgrade_time", state.level), allocator);
    JsonTools::setInteger(entry, "is_progress", state.building ? 1 : 0, allocator);
    // Times go out relative to now, not as moments. With a start of 1000, an end of 1600 and now
    // at 1200, start_time is 200 and end_time is -400; end_time turns positive once the end has
    // passed.
    JsonTools::setInteger(entry, "start_time", state.building ? now - state.start : 0, allocator);
    JsonTools::setInteger(entry, "end_time", state.building ? now - state.end : 0, allocator);
    JsonTools::setInteger(entry, "collect_time", sinceCollected(state, wonder, now), allocator);
    // buySell asks for the type as text, while the list from wonderMain keeps the catalogue's own
    // value.
    if (typeAsText) {
        JsonTools::setText(entry, "wonder_type",
                           std::to_string(JsonTools::integer(wonder, "wonder_type")), allocator);
    }
    return entry;
}

struct Action {
    std::string verb;
    const rapidjson::Value* wonder = nullptr;
};

std::optional<ActionAnswer> readAction(const RuleContext& context, Action& action) {
    const auto fields = context.actionFields();
    // The size is tested first, so the indexing after it stays in range. The last field must read
    // as 1; an unreadable one gives an empty optional, which differs from 1 and is refused too.
    if (!fields || fields->size() != kTokenFields ||
        !RuleContext::integerText((*fields)[0], 1, INT64_MAX) ||
        RuleContext::integerText((*fields)[4], 1, 1) != 1) {
        return RuleContext::invalidParameter("action");
    }
    action.verb = (*fields)[1];
    // buySell depends on this check, as it treats any verb other than buy and finish as collect.
    if (action.verb != "buy" && action.verb != "finish" && action.verb != "collect") {
        return RuleContext::invalidParameter("action");
    }
    const auto type = RuleContext::integerText((*fields)[2], 1, INT32_MAX);
    const auto id = RuleContext::integerText((*fields)[3], 1, INT32_MAX);
    if (!type || !id) return RuleContext::invalidParameter("action");
    action.wonder = context.catalogue.wonder(*id);
    // The id alone finds the wonder; the type must still agree with the catalogue, or the action
    // is refused.
    if (!action.wonder || JsonTools::integer(*action.wonder, "wonder_type") != *type) {
        return ActionAnswer::failure(kResultRefused, "There is no such wonder");
    }
    return std::nullopt;
}

std::optional<ActionAnswer> build(const RuleContext& context, const rapidjson::Value& wonder,
                                  PlayerRecord& record) {
    const int64_t id = JsonTools::integer(wonder, "wonder_id");
    const WonderState state = stateOf(record, id);
    // From here to the price checks nothing is changed, so a refusal leaves the record as it was.
    if (state.level >= WonderRules::kTopLevel) {
        return ActionAnswer::failure(kResultRefused, "This wonder is at its top level");
    }
    if (state.building) return ActionAnswer::failure(kResultRefused, "This wonder is being built");
    if (JsonTools::integer(wonder, "min_level") > record.info("level")) {
        return ActionAnswer::failure(kResultRefused, "This wonder is not open at your level yet");
    }
    // Each construction under way occupies one builder: with 2 builders and 2 constructions the
    // difference is 0 and the buy is refused.
    if (record.held(Holding::Items, WonderRules::kBuilderItem) - constructionsUnderWay(record) <
        1) {
        return ActionAnswer::failure(kResultBuilder, "Every builder is at work");
    }
    const int64_t coin = forNextLevel(wonder, "coin", state.level);
    // Coin takes precedence: a wonder with a coin price costs no cash, even when the catalogue
    // names both.
    const int64_t cash = coin > 0 ? 0 : forNextLevel(wonder, "cash", state.level);
    if (coin > record.info("coin")) return ActionAnswer::failure(kResultCoin, "Not enough coin");
    // Both balances are checked before either is reduced.
    if (cash > record.info("cash")) return ActionAnswer::failure(kResultCash, "Not enough cash");
    record.setInfo("coin", record.info("coin") - coin);
    record.setInfo("cash", record.info("cash") - cash);
    // The level stays as it is here. With a base time of 600 seconds and level 2, the end lies
    // 1800 seconds ahead.
    startBuilding(record, id, context.now,
                  context.now + forNextLevel(wonder, "upgrade_time", state.level));
    return std::nullopt;
}

std::optional<ActionAnswer> finish(const RuleContext& context, const rapidjson::Value& wonder,
                                   PlayerRecord& record) {
    const int64_t id = JsonTools::integer(wonder, "wonder_id");
    const WonderState state = stateOf(record, id);
    if (!state.building) return ActionAnswer::failure(kResultRefused, "Nothing is being built");
    // Serves both cases: before the end the remaining seconds are paid off in cash, and from the
    // end on the price is 0.
    const int64_t price = WonderRules::finishCash(state.end - context.now);
    if (price > record.info("cash")) return ActionAnswer::failure(kResultCash, "Not enough cash");
    record.setInfo("cash", record.info("cash") - price);
    stopBuilding(record, id);
    // Uses the level read before the construction was removed, so a finish adds exactly one level.
    record.setHeld(Holding::Wonders, id, state.level + 1);
    // A new wonder's first yield comes a period after it is done.
    if (state.level == 0 && WonderRules::collectPeriod(wonder)) {
        // Later upgrades skip this and keep the old collection moment, so the time spent building
        // counts toward the next yield.
        setCollected(record, id, context.now);
    }
    return std::nullopt;
}

std::optional<ActionAnswer> collect(const RuleContext& context, const rapidjson::Value& wonder,
                                    PlayerRecord& record) {
    const int64_t id = JsonTools::integer(wonder, "wonder_id");
    const auto period = WonderRules::collectPeriod(wonder);
    if (!period) return ActionAnswer::failure(kResultRefused, "This wonder yields nothing");
    const WonderState state = stateOf(record, id);
    // A wonder being upgraded yields nothing until it is finished, whatever its level.
    if (state.level < 1 || state.building) {
        return ActionAnswer::failure(kResultRefused, "This wonder is not ready to yield");
    }
    if (sinceCollected(state, wonder, context.now) < *period) {
        return ActionAnswer::failure(kResultRefused, "This wonder has nothing to collect yet");
    }
    // One collection pays one yield however long the wait was. With an effect_value of 50 at level
    // 3 it is 150, after one period or after five.
    const int64_t yield =
        std::max<int64_t>(JsonTools::integer(wonder, "effect_value"), 0) * state.level;
    const char* currency = id <= kLastCashYield ? "cash" : "oil";
    record.setInfo(currency, record.info(currency) + yield);
    // The next period runs from now, so time waited beyond the period is not carried over.
    setCollected(record, id, context.now);
    return std::nullopt;
}

}  // namespace

// The price is 20 times the hours to the power of 0.8, rounded up: one hour costs 20, two hours
// 35, and a single second still costs 1. Finished time costs nothing.
int64_t WonderRules::finishCash(int64_t seconds) {
    if (seconds <= 0) return 0;
    // The hours are a float and the power is taken in double; changing either type can move a
    // result across the rounding and alter a price by 1.
    const float hours = static_cast<float>(seconds) / 3600.0f;
    return static_cast<int64_t>(std::ceil(std::pow(static_cast<double>(hours), 0.8) * 20.0));
}

// A missing or non-positive period means that the wonder has no yield, so callers test for an
// empty result instead of comparing with 0.
std::optional<int64_t> WonderRules::collectPeriod(const rapidjson::Value& wonder) {
    const int64_t seconds = JsonTools::integer(wonder, kCollectPeriod);
    if (seconds <= 0) return std::nullopt;
    return seconds;
}

ActionAnswer WonderRules::wonderMain(RuleContext& context) {
    const PlayerRecord record(*context.storedPlayer());
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    // Two levels of objects: wonder type, then wonder id, both as text keys. The inner object for
    // a type appears with the first wonder of that type.
    rapidjson::Value list(rapidjson::kObjectType);
    for (const auto& wonder : context.catalogue.wonders().GetArray()) {
        const std::string type = std::to_string(JsonTools::integer(wonder, "wonder_type"));
        JsonTools::set(JsonTools::objectMember(list, type, allocator),
                       std::to_string(JsonTools::integer(wonder, "wonder_id")),
                       wonderEntry(wonder, record, context.now, false, allocator), allocator);
    }
    JsonTools::set(answer, "wonder_list", std::move(list), allocator);
    return ActionAnswer::json(answer);
}

ActionAnswer WonderRules::buySell(RuleContext& context) {
    Action action;
    if (auto refusal = readAction(context, action)) return *refusal;
    PlayerRecord record(*context.storedPlayer());
    // Each of the three gets the same record and either changes it or returns a refusal.
    const auto refusal = action.verb == "buy"      ? build(context, *action.wonder, record)
                         : action.verb == "finish" ? finish(context, *action.wonder, record)
                                                   : collect(context, *action.wonder, record);
    if (refusal) return *refusal;

    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    // Built after the change and with the same now, so a wonder just bought shows a start_time of
    // 0.
    JsonTools::set(answer, "wonder_info",
                   wonderEntry(*action.wonder, record, context.now, true, allocator), allocator);
    JsonTools::set(answer, "g_user_info", context.userInfo(record, allocator), allocator);
    return context.commit(record, answer);
}

}  // namespace gameserver

// The clan wonders (clanwonder/*): the catalogue (data/clan/wonders.json: per wonder its name,
// effect, the clan trophies it needs and the cash and time of each step) and each clan's levels
// and running steps, kept on the clan in the clan world:
//   "wonders": [{"wonder_id": 1, "level": 2, "step_start": 1700000000, "step_end": 1700003600}]
// A step holds one of the leader's builders (shop item 22) from its start until it is finished,
// on time for nothing or early for cash; either way the wonder goes up a level.

#include "server/rules/ClanRules.h"

#include "server/rules/ClanAnswer.h"
#include "server/rules/RuleContext.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gameserver {

namespace {

constexpr std::string_view kArea = "clan";
constexpr std::string_view kWondersFixture = "wonders";
// Names both the array in the catalogue fixture and the list of states on a clan, so a change here
// moves both, and the clans already saved would lose sight of their wonders.
constexpr const char* kWonders = "wonders";
constexpr const char* kLevels = "levels";
constexpr const char* kStepStart = "step_start";
constexpr const char* kStepEnd = "step_end";
constexpr std::string_view kBuyVerb = "buy";
constexpr std::string_view kFinishVerb = "finish";
// A clan wonder token: time, verb, type, id and a count of 1.
constexpr size_t kTokenFields = 5;
// The finish price is held here, far above any clan's cash.
constexpr double kMostFinishCash = 1e15;

// Covers the refusals that need no result code of their own. Too little cash and no free builder
// are answered with kResultCash and kResultBuilder instead, so the client can tell them apart.
ActionAnswer refused(std::string_view message) {
    return ActionAnswer::failure(kResultRefused, message);
}

// Null stands for a missing fixture as well as for one whose wonders member is absent or not an
// array, so callers need a single test before they loop.
const rapidjson::Value* wonderCatalogue(const Catalogue& catalogue) {
    const auto* fixture = catalogue.fixture(kArea, kWondersFixture);
    const auto* wonders = fixture ? JsonTools::member(*fixture, kWonders) : nullptr;
    return wonders && wonders->IsArray() ? wonders : nullptr;
}

// A linear search that returns the first wonder with the id. The pointer leads into the catalogue
// itself, so it is read only and stays good while the clan world changes.
const rapidjson::Value* catalogueWonder(const Catalogue& catalogue, int64_t wonderId) {
    const auto* wonders = wonderCatalogue(catalogue);
    if (!wonders) return nullptr;
    for (const auto& wonder : wonders->GetArray()) {
        if (JsonTools::integer(wonder, "wonder_id") == wonderId) return &wonder;
    }
    return nullptr;
}

// The clan's state of a wonder; with `make`, a new one at level 0 when it has none.
rapidjson::Value* wonderState(ClanWorld& world, rapidjson::Value& clan, int64_t wonderId,
                              bool make) {
    // list() creates the array when the clan has none, so even a lookup without `make` can leave
    // an empty list on the working copy.
    auto& states = world.list(clan, kWonders);
    for (auto& state : states.GetArray()) {
        if (JsonTools::integer(state, "wonder_id") == wonderId) return &state;
    }
    if (!make) return nullptr;
    rapidjson::Value state(rapidjson::kObjectType);
    JsonTools::setInteger(state, "wonder_id", wonderId, world.allocator());
    JsonTools::setInteger(state, "level", 0, world.allocator());
    // PushBack may move the whole array to new memory. A state pointer taken before a call with
    // `make` must not be used after it; take the one returned here.
    states.PushBack(std::move(state), world.allocator());
    return &states[states.Size() - 1];
}

// A clan gets a state only when it first starts a step on a wonder, so no state reads as level 0.
int64_t levelOf(const rapidjson::Value* state) {
    return state ? JsonTools::integer(*state, "level") : 0;
}

// What counts is that step_end is present, not what the clock says. A step whose time has passed
// still runs, and still holds its builder, until finishStep removes the member.
bool stepRunning(const rapidjson::Value* state) {
    return state && JsonTools::member(*state, kStepEnd);
}

// The cash and the seconds of the step that raises a wonder from a level; none at the top.
struct WonderStep {
    int64_t cash = 0;
    int64_t seconds = 0;
};

// The entry at index `level` is the step that leaves that level: levels[0] raises a wonder from 0
// to 1, levels[1] from 1 to 2. With 10 entries, level 9 still has a step and level 10 gets the
// zeros of an empty WonderStep.
WonderStep nextStep(const rapidjson::Value& wonder, int64_t level) {
    const auto* levels = JsonTools::member(wonder, kLevels);
    if (!levels || !levels->IsArray() || level < 0 ||
        level >= static_cast<int64_t>(levels->Size())) {
        return {};
    }
    const auto& step = (*levels)[static_cast<rapidjson::SizeType>(level)];
    return {JsonTools::integer(step, "cash"), JsonTools::integer(step, "upgrade_time")};
}

// The record the client draws a wonder row from; times are offsets from now.
rapidjson::Value wonderRecord(int64_t now, const rapidjson::Value& wonder,
                              const rapidjson::Value* state,
                              rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value record(rapidjson::kObjectType);
    for (const char* member :
         {"wonder_id", "wonder_type", "wonder_name", "min_trophy", "effect_value", "description"}) {
        if (const auto* value = JsonTools::member(wonder, member)) {
            // A rapidjson value has no implicit copy, so the catalogue's value is copied with the
            // answer's allocator and the catalogue keeps its own. Members the catalogue leaves out
            // are left out of the record too.
            JsonTools::set(record, member, rapidjson::Value(*value, allocator), allocator);
        }
    }
    const int64_t level = levelOf(state);
    const WonderStep step = nextStep(wonder, level);
    const bool running = stepRunning(state);
    JsonTools::setInteger(record, "wonder_level", level, allocator);
    JsonTools::setInteger(record, "cash", step.cash, allocator);
    JsonTools::setInteger(record, "upgrade_time", step.seconds, allocator);
    JsonTools::setInteger(record, "is_progress", running ? 1 : 0, allocator);
    // Seconds since the step began, and from its end: minus the seconds left while it runs.
    JsonTools::setInteger(record, "start_time",
                          running ? now - JsonTools::integer(*state, kStepStart) : 0, allocator);
    // For a step from 1700000000 to 1700003600 seen at 1700000600, start_time is 600 and end_time
    // is -3000. Seen at 1700004000 end_time is 400, above zero, while is_progress stays 1 because
    // nobody has finished the step.
    JsonTools::setInteger(record, "end_time",
                          running ? now - JsonTools::integer(*state, kStepEnd) : 0, allocator);
    return record;
}

// Counted anew from the states each time, so there is no separate tally of busy builders to keep
// in step when a step starts or finishes.
int64_t runningSteps(ClanWorld& world, rapidjson::Value& clan) {
    const auto& states = world.list(clan, kWonders);
    return std::count_if(states.Begin(), states.End(),
                         [](const rapidjson::Value& state) { return stepRunning(&state); });
}

// Returns the refusal, or nothing when the step has begun. Every check comes before the first
// write, so a refused start has neither taken cash nor marked the wonder as being built.
std::optional<ActionAnswer> startStep(RuleContext& context, ClanWorld& world,
                                      rapidjson::Value& clan, const PlayerRecord& leader,
                                      const rapidjson::Value& wonder, int64_t wonderId) {
    const auto* state = wonderState(world, clan, wonderId, false);
    const int64_t level = levelOf(state);
    if (level >= ClanRules::kTopWonderLevel) return refused("This clan wonder is at its top level");
    // Exactly min_trophy trophies are enough; only fewer are refused.
    if (ClanAnswer(context.store, world.allocator()).trophies(clan) <
        JsonTools::integer(wonder, "min_trophy")) {
        return refused("Your clan has too few trophies for this clan wonder");
    }
    if (stepRunning(state)) return refused("This clan wonder is being built already");
    const WonderStep step = nextStep(wonder, level);
    const int64_t cash = JsonTools::integer(clan, "clan_cash");
    if (cash < step.cash)
        return ActionAnswer::failure(kResultCash, "Your clan has too little cash");
    // Steps on all the clan's wonders share the leader's builders. With 2 builders and 1 step
    // running, 1 >= 2 is false and the step may start; with 2 running it is refused, and a leader
    // without builders is refused at once.
    if (runningSteps(world, clan) >= leader.held(Holding::Items, ClanRules::kBuilderItem)) {
        return ActionAnswer::failure(kResultBuilder, "Every builder is at work");
    }
    auto& allocator = world.allocator();
    JsonTools::setInteger(clan, "clan_cash", cash - step.cash, allocator);
    // Looked up again rather than reusing `state`, which is null on a wonder's first step and is
    // const besides.
    rapidjson::Value* started = wonderState(world, clan, wonderId, true);
    JsonTools::setInteger(*started, kStepStart, context.now, allocator);
    // The end is fixed at the start, so a later change of upgrade_time in the catalogue does not
    // move a step that is already running.
    JsonTools::setInteger(*started, kStepEnd, context.now + step.seconds, allocator);
    return std::nullopt;
}

// Serves both ways to finish: the price falls to 0 once step_end is reached, so there is no
// separate path for a step that is done. Returns the refusal, or nothing when the level has gone
// up.
std::optional<ActionAnswer> finishStep(RuleContext& context, ClanWorld& world,
                                       rapidjson::Value& clan, int64_t wonderId) {
    rapidjson::Value* state = wonderState(world, clan, wonderId, false);
    // This also rules out a null state, which the lines below dereference.
    if (!stepRunning(state)) return refused("Nothing is being built on this clan wonder");
    const int64_t price = ClanRules::finishCash(JsonTools::integer(*state, kStepEnd) - context.now);
    const int64_t cash = JsonTools::integer(clan, "clan_cash");
    if (cash < price) return ActionAnswer::failure(kResultCash, "Your clan has too little cash");
    auto& allocator = world.allocator();
    JsonTools::setInteger(clan, "clan_cash", cash - price, allocator);
    JsonTools::setInteger(*state, "level", levelOf(state) + 1, allocator);
    // Both times go together. Removing step_end is what ends the step for stepRunning, and so
    // frees the builder and lets the next step start.
    state->RemoveMember(kStepStart);
    state->RemoveMember(kStepEnd);
    return std::nullopt;
}

}  // namespace

// The price grows more slowly than the time left and is rounded up: 3600 seconds cost 20, 7200
// cost 35 (34.8 before rounding) and 1800 cost 12 (11.5). A single second still costs 1, while
// zero or less is free.
int64_t ClanRules::finishCash(int64_t seconds) {
    if (seconds <= 0) return 0;
    const double cash = std::ceil(20.0 * std::pow(static_cast<double>(seconds) / 3600.0, 0.8));
    // The cap is applied while the price is still a double, because converting a double beyond the
    // range of int64_t is undefined.
    return static_cast<int64_t>(std::min(cash, kMostFinishCash));
}

bool ClanRules::checkWonderFixture(const Catalogue& catalogue, std::string& error) {
    if (!catalogue.checkRecords(kArea, kWondersFixture, kWonders,
                                {"wonder_id", "wonder_type", "min_trophy", "effect_value"},
                                error)) {
        return false;
    }
    // wonderCatalogue is dereferenced without a null test, which relies on the checkRecords call
    // above having accepted the fixture first.
    for (const auto& wonder : wonderCatalogue(catalogue)->GetArray()) {
        const auto* levels = JsonTools::member(wonder, kLevels);
        // The count must equal kTopWonderLevel exactly, so that nextStep finds an entry for every
        // level startStep lets through.
        bool sound =
            levels && levels->IsArray() && static_cast<int64_t>(levels->Size()) == kTopWonderLevel;
        if (sound) {
            for (const auto& step : levels->GetArray()) {
                // The default of -1 makes a missing number fail the same test as a negative one.
                // Zero passes, so a step may be free or take no time.
                sound = sound && JsonTools::integer(step, "cash", -1) >= 0 &&
                        JsonTools::integer(step, "upgrade_time", -1) >= 0;
            }
        }
        if (!sound) {
            error = catalogue.fixturePath(kArea, kWondersFixture).string() +
                    ": every wonder needs " + std::to_string(kTopWonderLevel) +
                    " levels, each with a cash price and an upgrade_time";
            return false;
        }
    }
    return true;
}

// Only reads: the answer is returned without a commit. A player without a clan still gets
// wonder_list, with an empty section under the wonder type.
ActionAnswer ClanRules::wonderMain(RuleContext& context) {
    Caller caller(context);
    auto answer = clanPage(context, caller);
    auto& allocator = answer.GetAllocator();
    rapidjson::Value section(rapidjson::kObjectType);
    const auto* wonders = wonderCatalogue(context.catalogue);
    if (caller.clan && wonders) {
        for (const auto& wonder : wonders->GetArray()) {
            const int64_t id = JsonTools::integer(wonder, "wonder_id");
            const auto* state = wonderState(caller.world, *caller.clan, id, false);
            // Keyed by the wonder's id as text, inside a section keyed by the wonder type.
            JsonTools::set(section, std::to_string(id),
                           wonderRecord(context.now, wonder, state, allocator), allocator);
        }
    }
    rapidjson::Value list(rapidjson::kObjectType);
    JsonTools::set(list, std::to_string(kWonderType), std::move(section), allocator);
    JsonTools::set(answer, "wonder_list", std::move(list), allocator);
    return ActionAnswer::json(answer);
}

ActionAnswer ClanRules::wonderBuySell(RuleContext& context) {
    // integerText gives an optional, and an empty one differs from every number, so text that is
    // no number fails the comparisons below just as a wrong number does. The time is only checked
    // to be a positive integer.
    const auto fields = context.actionFields();
    if (!fields || fields->size() != kTokenFields ||
        !RuleContext::integerText((*fields)[0], 1, INT64_MAX) ||
        RuleContext::integerText((*fields)[2], kWonderType, kWonderType) != kWonderType ||
        RuleContext::integerText((*fields)[4], 1, 1) != 1) {
        return RuleContext::invalidParameter("action");
    }
    const std::string_view verb = (*fields)[1];
    if (verb != kBuyVerb && verb != kFinishVerb) return RuleContext::invalidParameter("action");
    const auto wonderId = RuleContext::integerText((*fields)[3], 1, INT32_MAX);
    // An id that cannot be read ends in the same refusal as one the catalogue does not have, not
    // in an invalid parameter.
    const auto* wonder = wonderId ? catalogueWonder(context.catalogue, *wonderId) : nullptr;
    if (!wonder) return refused("There is no such clan wonder");

    Caller caller(context);
    if (!caller.clan) return refused("You are not in a clan");
    if (caller.grade() != ClanWorld::kLeader) {
        return refused("Only the clan leader builds clan wonders");
    }
    const auto refusal =
        verb == kBuyVerb
            ? startStep(context, caller.world, *caller.clan, caller.record, *wonder, *wonderId)
            : finishStep(context, caller.world, *caller.clan, *wonderId);
    // A refusal leaves before the commit below, so nothing done to the working copy is saved with
    // it.
    if (refusal) return *refusal;

    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    rapidjson::Value info(rapidjson::kArrayType);
    // The state is looked up again after the change, so the record shows the new step or the new
    // level.
    info.PushBack(
        wonderRecord(context.now, *wonder,
                     wonderState(caller.world, *caller.clan, *wonderId, false), allocator),
        allocator);
    JsonTools::set(answer, "wonder_info", std::move(info), allocator);
    JsonTools::set(answer, "g_clan_info",
                   ClanAnswer(context.store, allocator).membership(*caller.clan, caller.userId),
                   allocator);
    return context.commit(caller.record, answer);
}

}  // namespace gameserver

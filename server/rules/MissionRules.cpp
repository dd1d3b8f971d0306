/*
 * Lists the missions, runs one and settles the capture of a unit that a run found. missionDo has
 * refusalToRun check the conditions before it changes the player's record, then lets a RunOutcome
 * collect what the steps bring and builds the answer from it. A run and a capture are linked by
 * the loot_offer in the record's army area: offerLoot replaces or clears it on each run, and
 * lootUnit uses it up. Changes are made on a PlayerRecord and handed to the closing commit, so a
 * refusal returns before that point.
 */
#include "server/rules/MissionRules.h"

#include "server/rules/ArmyRules.h"
#include "server/rules/CountedAchievements.h"
#include "server/rules/PlayerRules.h"
#include "server/rules/RuleContext.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"
#include "server/world/RandomSource.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

namespace {

constexpr std::string_view kArea = "army";
constexpr const char* kLootOffer = "loot_offer";
constexpr int kUnitSlots = 3;
// The type of a capture that pays cash. It is also the upper bound of the field's range check in
// lootUnit, which leaves 0 for the trap.
constexpr int kLootBuy = 1;

// What a run counts towards the achievements, by the fixture's "counts".
constexpr const char* kMissionsRun = "missions_run";
constexpr const char* kMissionsMastered = "missions_mastered";

// The members of a mission's fixture record that its answer's mission_info carries.
constexpr std::array<const char*, 9> kMissionInfoMembers = {
    "mission_id",   "mission_name", "mission_type", "progress_max",       "loot_unit_type",
    "loot_unit_id", "loot_success", "loot_cash",    "loot_cash_original",
};

// Null for an id the fixture does not have, which missionDo answers as an invalid mission_id.
const rapidjson::Value* findMission(const Catalogue& catalogue, int64_t missionId) {
    for (const auto& mission : catalogue.missions().GetArray()) {
        if (JsonTools::integer(mission, "mission_id") == missionId) return &mission;
    }
    return nullptr;
}

const rapidjson::Value* findType(const Catalogue& catalogue, int64_t type) {
    for (const auto& entry : catalogue.missionTypes().GetArray()) {
        // The default of -1 keeps an entry without a mission_type from passing for type 0.
        if (JsonTools::integer(entry, "mission_type", -1) == type) return &entry;
    }
    return nullptr;
}

// Builds the fixture's member names, with slots counted from 1: slot 2 and "count" give
// "required_unit2_count".
std::string slotMember(int slot, const char* what) {
    return "required_unit" + std::to_string(slot) + "_" + what;
}

// The missions with the player's progress, as mission/main lists them.
rapidjson::Value missionList(const Catalogue& catalogue, const PlayerRecord& record,
                             JsonTools::Allocator& allocator) {
    rapidjson::Value missions(rapidjson::kArrayType);
    for (const auto& mission : catalogue.missions().GetArray()) {
        const int64_t missionId = JsonTools::integer(mission, "mission_id");
        // A deep copy, so the player's progress is written into the answer's entry and not into
        // the shared catalogue.
        rapidjson::Value entry(mission, allocator);
        JsonTools::setInteger(entry, "progress", record.mission(missionId, "progress"), allocator);
        JsonTools::setInteger(entry, "mission_rank", record.mission(missionId, "mission_rank"),
                              allocator);
        missions.PushBack(std::move(entry), allocator);
    }
    return missions;
}

// Why the player may not run the mission now, or nothing.
std::optional<ActionAnswer> refusalToRun(const Catalogue& catalogue,
                                         const rapidjson::Value& mission,
                                         const PlayerRecord& record) {
    // A mission whose type has no entry is refused like one above the player's level. Both
    // minimums count: with a type open from level 5 and a mission open from level 8, a player of
    // level 6 is refused because of the mission.
    const rapidjson::Value* type = findType(catalogue, JsonTools::integer(mission, "mission_type"));
    const int64_t level = record.info("level");
    if (!type || JsonTools::integer(*type, "min_level") > level ||
        JsonTools::integer(mission, "min_level") > level) {
        return ActionAnswer::failure(kResultRefused, "This mission is not open at your level yet");
    }
    for (int slot = 1; slot <= kUnitSlots; ++slot) {
        const int64_t needed = JsonTools::integer(mission, slotMember(slot, "count"));
        // A count below 1 marks a slot the mission does not use; its unit id is then not looked
        // at.
        if (needed < 1) continue;
        const int64_t unitId = JsonTools::integer(mission, slotMember(slot, "id"));
        // The units only have to be held: a run does not take them from the player.
        if (record.held(Holding::Units, unitId) < needed) {
            return ActionAnswer::failure(kResultRefused, "You need more units for this mission");
        }
    }
    // Checked last, so the energy result code is answered only when nothing else stands in the way
    // of the run.
    if (record.info("energy") < JsonTools::integer(mission, "required_energy")) {
        return ActionAnswer::failure(kResultEnergy, "Not enough energy");
    }
    return std::nullopt;
}

// What one run brought, for its answer.
struct RunOutcome {
    // Filled in stages by missionDo and its helpers; missionInfo and missionData must be called
    // after the stages that set what they read.
    int64_t rewardCoin = 0;
    int64_t rewardExp = 0;
    // Stays 0 unless this run completes its type at the highest rank.
    int64_t rewardCash = 0;
    int64_t progress = 0;  // as answered: progress_max on the run that masters the mission
    int64_t rank = 0;
    bool mastered = false;
    bool allRankMaster = false;
    bool levelUp = false;
    bool loot = false;
};

// The progress and rank after the run; whether it made every mission of the type rank kMaxRank.
void advanceProgress(const Catalogue& catalogue, const rapidjson::Value& mission,
                     PlayerRecord& record, RunOutcome& outcome) {
    const int64_t missionId = JsonTools::integer(mission, "mission_id");
    // A progress_max below 1 counts as 1, so each run of such a mission masters it.
    const int64_t progressMax = std::max<int64_t>(JsonTools::integer(mission, "progress_max"), 1);
    const int64_t rankBefore = record.mission(missionId, "mission_rank");
    const int64_t progress = record.mission(missionId, "progress") + 1;
    // With progress_max 5, a stored progress of 4 and rank 1, this run makes 5: the answer shows
    // progress 5 and rank 2, while the record goes back to progress 0. With a stored 2 it would
    // keep 3 and rank 1.
    outcome.mastered = progress >= progressMax;
    outcome.progress = std::min(progress, progressMax);
    outcome.rank = outcome.mastered ? std::min(rankBefore + 1, MissionRules::kMaxRank) : rankBefore;
    record.setMission(missionId, "progress", outcome.mastered ? 0 : progress);
    record.setMission(missionId, "mission_rank", outcome.rank);
    // Only the run that lifts the mission from below kMaxRank to kMaxRank goes on. Masteries of a
    // mission already at that rank stop here, so repeating it does not pay the type's bonus again.
    if (!outcome.mastered || rankBefore >= MissionRules::kMaxRank ||
        outcome.rank < MissionRules::kMaxRank) {
        return;
    }
    const int64_t type = JsonTools::integer(mission, "mission_type");
    // The new rank is already in the record, so this mission passes its own check here. One other
    // mission of the type below kMaxRank is enough to withhold the bonus.
    for (const auto& other : catalogue.missions().GetArray()) {
        if (JsonTools::integer(other, "mission_type") == type &&
            record.mission(JsonTools::integer(other, "mission_id"), "mission_rank") <
                MissionRules::kMaxRank) {
            return;
        }
    }
    outcome.allRankMaster = true;
    const rapidjson::Value* typeEntry = findType(catalogue, type);
    outcome.rewardCash = typeEntry ? JsonTools::integer(*typeEntry, "rank_master_cash") : 0;
    record.setInfo("cash", record.info("cash") + outcome.rewardCash);
    record.setInfo("skill_point",
                   record.info("skill_point") + MissionRules::kRankMasterSkillPoints);
}

// Counts the run towards the achievements; the steps it reached, each with its rewards given.
rapidjson::Value reachAchievements(const Catalogue& catalogue, PlayerRecord& record, bool mastered,
                                   JsonTools::Allocator& allocator) {
    // Both counts go in before the steps are worked out, so a step that this very run reaches is
    // part of its answer.
    CountedAchievements achievements(catalogue, kArea, record);
    achievements.count(kMissionsRun, 1);
    achievements.count(kMissionsMastered, mastered ? 1 : 0);
    return achievements.reachSteps(allocator);
}

// A unit found with the mission's loot_rate is offered until the next run; none otherwise.
bool offerLoot(RuleContext& context, const rapidjson::Value& mission, PlayerRecord& record) {
    auto& army = record.area(kArea);
    // The old offer goes before the draw: a run that finds nothing still ends the offer of the run
    // before it.
    army.RemoveMember(kLootOffer);
    const int64_t unitId = JsonTools::integer(mission, "loot_unit_id");
    // The chance is drawn only when the mission names a unit that the catalogue has, so no offer
    // can be stored for an unknown unit.
    if (unitId < 1 || !context.catalogue.unit(unitId) ||
        !context.random.chance(JsonTools::integer(mission, "loot_rate"))) {
        return false;
    }
    // The offer becomes part of the record, so it must be built with the record's allocator and
    // not with that of the answer.
    auto& allocator = record.allocator();
    rapidjson::Value offer(rapidjson::kObjectType);
    JsonTools::setInteger(offer, "mission_id", JsonTools::integer(mission, "mission_id"),
                          allocator);
    JsonTools::setInteger(offer, "unit_id", unitId, allocator);
    // The odds and the price are kept with the offer, and lootUnit reads them from there rather
    // than from the mission's fixture.
    JsonTools::setInteger(offer, "loot_success", JsonTools::integer(mission, "loot_success"),
                          allocator);
    JsonTools::setInteger(offer, "loot_cash", JsonTools::integer(mission, "loot_cash"), allocator);
    JsonTools::set(army, kLootOffer, std::move(offer), allocator);
    return true;
}

rapidjson::Value missionInfo(const rapidjson::Value& mission, const RunOutcome& outcome,
                             JsonTools::Allocator& allocator) {
    rapidjson::Value info(rapidjson::kObjectType);
    for (const char* member : kMissionInfoMembers) {
        // Members the fixture leaves out are left out of the answer too.
        if (const auto* value = JsonTools::member(mission, member)) {
            JsonTools::set(info, member, rapidjson::Value(*value, allocator), allocator);
        }
    }
    // Taken from the outcome and not from the record, which already holds 0 after a run that
    // mastered the mission.
    JsonTools::setInteger(info, "progress", outcome.progress, allocator);
    JsonTools::setInteger(info, "mission_rank", outcome.rank, allocator);
    return info;
}

rapidjson::Value missionData(const RunOutcome& outcome, JsonTools::Allocator& allocator) {
    rapidjson::Value data(rapidjson::kObjectType);
    JsonTools::setInteger(data, "reward_coin", outcome.rewardCoin, allocator);
    JsonTools::setInteger(data, "reward_exp", outcome.rewardExp, allocator);
    JsonTools::setInteger(data, "reward_cash", outcome.rewardCash, allocator);
    JsonTools::set(data, "all_rank_master", rapidjson::Value(outcome.allRankMaster), allocator);
    JsonTools::set(data, "level_up", rapidjson::Value(outcome.levelUp), allocator);
    JsonTools::set(data, "loot_unit", rapidjson::Value(outcome.loot), allocator);
    return data;
}

// The missing-unit purchase shows every unit a mission needs at its coin price: each must be
// a catalogue unit sold for coin, so that the total it shows is the price charged.
bool checkRequiredUnits(const Catalogue& catalogue, std::string& error) {
    // Stops at the first unit that breaks the rule and names its slot and mission in the error.
    // Slots with a count below 1 are passed over, as refusalToRun does.
    for (const auto& mission : catalogue.missions().GetArray()) {
        for (int slot = 1; slot <= kUnitSlots; ++slot) {
            if (JsonTools::integer(mission, slotMember(slot, "count")) < 1) continue;
            const auto* unit = catalogue.unit(JsonTools::integer(mission, slotMember(slot, "id")));
            // An unknown unit yields no price and so ends in the same error as one sold for
            // something other than coin.
            const auto price = unit ? ArmyRules::shownPrice(*unit) : std::nullopt;
            if (price && price->kind == ArmyRules::kCoinPrice) continue;
            error = catalogue.fixturePath("army", "missions").string() + ": the " +
                    slotMember(slot, "id") + " of mission " +
                    std::to_string(JsonTools::integer(mission, "mission_id")) +
                    " must be a catalogue unit sold for coin, the price the purchase shows";
            return false;
        }
    }
    return true;
}

}  // namespace

bool MissionRules::checkFixtures(const Catalogue& catalogue, std::string& error) {
    // The chain stops at the first check that fails, so the error tells of that one only; the
    // required units are looked at once the records have passed.
    return catalogue.checkRecords("army", "missions", "mission_type", {"mission_type", "min_level"},
                                  error) &&
           catalogue.checkRecords("army", "missions", "missions",
                                  {"mission_id", "mission_type", "min_level", "progress_max",
                                   "coin_min", "coin_max", "reward_exp", "required_energy"},
                                  error) &&
           CountedAchievements::checkFixture(catalogue, kArea, error) &&
           checkRequiredUnits(catalogue, error);
}

ActionAnswer MissionRules::missionMain(RuleContext& context) {
    // Only read from: the list is answered without a commit, so opening the screen changes
    // nothing.
    const PlayerRecord record(*context.storedPlayer());
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    JsonTools::set(answer, "mission_type",
                   rapidjson::Value(context.catalogue.missionTypes(), allocator), allocator);
    rapidjson::Value data(rapidjson::kObjectType);
    JsonTools::set(data, "mission_list", missionList(context.catalogue, record, allocator),
                   allocator);
    JsonTools::set(answer, "mission_main_data", std::move(data), allocator);
    return ActionAnswer::json(answer);
}

// Looks up the mission, asks refusalToRun, and only then spends and rewards. The steps depend on
// their order: advanceProgress tells whether the mission was mastered before the achievements
// count it, and gainExperience decides levelUp before the answer is put together.
ActionAnswer MissionRules::missionDo(RuleContext& context) {
    const auto missionId = context.integerField("mission_id", 1, INT32_MAX);
    const rapidjson::Value* mission =
        missionId ? findMission(context.catalogue, *missionId) : nullptr;
    if (!mission) return RuleContext::invalidParameter("mission_id");
    PlayerRecord record(*context.storedPlayer());
    if (auto refusal = refusalToRun(context.catalogue, *mission, record)) return *refusal;

    RunOutcome outcome;
    // Cannot drop below 0, because refusalToRun has turned away a player with less than the
    // required energy.
    record.setInfo("energy",
                   record.info("energy") - JsonTools::integer(*mission, "required_energy"));
    outcome.rewardCoin = context.random.between(JsonTools::integer(*mission, "coin_min"),
                                                JsonTools::integer(*mission, "coin_max"));
    record.setInfo("coin", record.info("coin") + outcome.rewardCoin);
    // May also add cash and skill points to the record, when the run completes its type.
    advanceProgress(context.catalogue, *mission, record, outcome);
    outcome.loot = offerLoot(context, *mission, record);

    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    JsonTools::set(answer, "achieve_level_up",
                   reachAchievements(context.catalogue, record, outcome.mastered, allocator),
                   allocator);
    outcome.rewardExp = JsonTools::integer(*mission, "reward_exp");
    // The level reached here decides both the level_up flag and whether the mission list is sent
    // again.
    outcome.levelUp = PlayerRules::gainExperience(context.catalogue, record, outcome.rewardExp) > 0;

    JsonTools::set(answer, "mission_info", missionInfo(*mission, outcome, allocator), allocator);
    JsonTools::set(answer, "mission_data", missionData(outcome, allocator), allocator);
    // A new level may open missions: the whole list then comes along.
    if (outcome.levelUp) {
        JsonTools::set(answer, "mission_list", missionList(context.catalogue, record, allocator),
                       allocator);
    }
    // Built last, so the figures include the coin, the experience and the other changes of this
    // run.
    JsonTools::set(answer, "g_user_info", context.userInfo(record, allocator), allocator);
    return context.commit(record, answer);
}

// Settles the stored offer by purchase or by chance. The mission_id must be that of the offer, so
// a request about an earlier mission is refused once a later run has replaced or cleared its
// offer.
ActionAnswer MissionRules::lootUnit(RuleContext& context) {
    const auto missionId = context.integerField("mission_id", 1, INT32_MAX);
    if (!missionId) return RuleContext::invalidParameter("mission_id");
    const auto type = context.integerField("type", 0, kLootBuy);
    if (!type) return RuleContext::invalidParameter("type");
    PlayerRecord record(*context.storedPlayer());
    auto& army = record.area(kArea);
    // Points into the record's army area, so what is needed from the offer must be read before
    // RemoveMember drops it further down.
    const auto* offer = JsonTools::member(army, kLootOffer);
    if (!offer || JsonTools::integer(*offer, "mission_id") != *missionId) {
        return ActionAnswer::failure(kResultRefused, "No unit was found on this mission");
    }
    const int64_t unitId = JsonTools::integer(*offer, "unit_id");
    const int64_t price = JsonTools::integer(*offer, "loot_cash");
    bool captured = false;
    if (*type == kLootBuy) {
        // Returns with the offer still in place and nothing committed, so the player can come back
        // with enough cash or try the trap instead.
        if (record.info("cash") < price) {
            auto answer = JsonTools::answer(kResultCash, "Not enough cash");
            JsonTools::set(answer, "g_user_info", context.userInfo(record, answer.GetAllocator()),
                           answer.GetAllocator());
            return ActionAnswer::json(answer);
        }
        // With 25 cash and a loot_cash of 10 the player keeps 15. A price below 0 is taken as 0,
        // so that buying cannot add cash.
        record.setInfo("cash", record.info("cash") - std::max<int64_t>(price, 0));
        captured = true;
    } else {
        // Drawn with the chance that was stored when the unit was found.
        captured = context.random.chance(JsonTools::integer(*offer, "loot_success"));
    }
    // The offer is used up by a failed trap as well, so each find allows one attempt.
    army.RemoveMember(kLootOffer);
    if (captured) record.setHeld(Holding::Units, unitId, record.held(Holding::Units, unitId) + 1);

    // A unit that got away is an outcome and not a refusal: it has its own result code, and the
    // commit below is needed to keep the removal of the offer.
    constexpr int kCaptured = 0;
    constexpr int kGotAway = 1;
    auto answer = captured ? JsonTools::answer(kCaptured, "")
                           : JsonTools::answer(kGotAway, "The unit got away");
    JsonTools::set(answer, "g_user_info", context.userInfo(record, answer.GetAllocator()),
                   answer.GetAllocator());
    return context.commit(record, answer);
}

}  // namespace gameserver

/*
 * Handles the player's own requests, from login and naming through tutorial, settings and skill
 * points, and holds the level and skill arithmetic that other rules can call. A handler that
 * changes something validates its fields, works on a local PlayerRecord copied from the stored
 * player or newly created, builds the answer from it and hands both to commit; a refusal returns
 * before that, and the copy is dropped. gainExperience and refundSkillPoints only change the
 * record they are given, so their callers must commit it. The level table comes from a fixture
 * that checkFixtures tests first.
 */
#include "server/rules/PlayerRules.h"

#include "server/rules/ClanRules.h"
#include "server/rules/HomeRules.h"
#include "server/rules/RuleContext.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"
#include "server/world/PlayerStore.h"
#include "server/world/RandomSource.h"
#include "server/world/Utf8Text.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace gameserver {

namespace {

// The notice switches of the settings screen: the type sent and the member it sets.
struct SettingRow {
    int64_t type;
    const char* member;
};
// A type without a row here is refused by setting(), even when it lies within the range read
// there.
constexpr std::array<SettingRow, 3> kSettings = {{
    {4, "is_battle_push"},
    {5, "is_noti_news"},
    {6, "is_noti_full"},
}};

// The skill rows: the flag sent, the member raised, the gain per step, the points per step, and
// the current figure that grows with a maximum (so a full gauge stays full).
struct SkillRow {
    const char* flag;
    const char* member;
    int64_t gainPerStep;
    int64_t pointsPerStep;
    // nullptr for attack and defense, which have no gauge beside them.
    const char* current;
};
// With count 10, add_stamina costs 20 points and adds 10 to both max_stamina and stamina, while
// add_attack costs 10 and adds 30 to atk. refundSkillPoints divides by the same gains, so changing
// one also changes what existing players get back.
constexpr std::array<SkillRow, 5> kSkills = {{
    {"add_attack", "atk", 3, 1, nullptr},
    {"add_defense", "def", 3, 1, nullptr},
    {"add_health", "max_health", 10, 1, "health"},
    {"add_energy", "max_energy", 10, 1, "energy"},
    {"add_stamina", "max_stamina", 1, 2, "stamina"},
}};

// "CS" and eight hex digits take 11 bytes with the terminator, within the 16 of the buffer.
std::string supportCode(RandomSource& random) {
    char code[16];
    std::snprintf(code, sizeof code, "CS%08X", static_cast<unsigned>(random.next()));
    return code;
}

// The flag is false for the two handlers that cope with a null storedPlayer() themselves. The
// others dereference it without a test, so a new handler that does the same belongs with true.
constexpr std::array kRules = {
    Rule{"home/login", false, &PlayerRules::login},
    Rule{"user/setUserName", false, &PlayerRules::setUserName},
    Rule{"user/tutorial", true, &PlayerRules::tutorial},
    Rule{"user/main", true, &PlayerRules::userMain},
    Rule{"user/setting", true, &PlayerRules::setting},
    Rule{"user/update_skill_point", true, &PlayerRules::updateSkillPoint},
};

const rapidjson::Value& levelTable(const Catalogue& catalogue) {
    // Static, because the function returns a reference and the fallback must outlive the call.
    static const rapidjson::Value empty(rapidjson::kArrayType);
    const auto* levels = catalogue.fixture("player", "levels");
    const auto* table = levels ? JsonTools::member(*levels, "level_exp_end") : nullptr;
    return table && table->IsArray() ? *table : empty;
}

// The ends must be positive and strictly rising: 10, 30, 30 fails at the third. A missing table
// comes through the loop as an empty array and fails on its size instead.
bool checkFixtures(const Catalogue& catalogue, std::string& error) {
    const rapidjson::Value& table = levelTable(catalogue);
    int64_t before = 0;
    for (const auto& end : table.GetArray()) {
        if (!end.IsInt64() || end.GetInt64() <= before) {
            error = catalogue.fixturePath("player", "levels").string() +
                    ": level_exp_end must rise from level to level";
            return false;
        }
        before = end.GetInt64();
    }
    // Two entries are the least from which levelExpEnd can take the step for levels beyond the
    // table.
    if (table.Size() < 2) {
        error = catalogue.fixturePath("player", "levels").string() +
                ": level_exp_end needs two levels at least";
        return false;
    }
    return true;
}

}  // namespace

RuleArea PlayerRules::area() {
    return {"player", kRules, &checkFixtures};
}

// Within the table a level reads its own entry; beyond it the last step repeats. With ends 10, 30,
// 60, level 2 ends at 30 and level 5 at 60 + 30 * 2 = 120. A table too short for a step gives
// INT64_MAX, an end that ordinary experience does not reach.
int64_t PlayerRules::levelExpEnd(const Catalogue& catalogue, int64_t level) {
    const rapidjson::Value& table = levelTable(catalogue);
    const auto count = static_cast<int64_t>(table.Size());
    if (count < 2) return INT64_MAX;
    if (level < 1) return table[0].GetInt64();
    if (level <= count) return table[static_cast<rapidjson::SizeType>(level - 1)].GetInt64();
    const int64_t last = table[static_cast<rapidjson::SizeType>(count - 1)].GetInt64();
    const int64_t step = last - table[static_cast<rapidjson::SizeType>(count - 2)].GetInt64();
    return last + step * (level - count);
}

// exp is a running total that is not reset at a new level, so one gain can pass several. With ends
// 10, 30, 60, a level 1 player at 5 who gains 30 has 35, passes 10 and 30, and stands at level 3
// with the range 30 to 60; the result is 2. Skill points and cash are added once per level passed.
int64_t PlayerRules::gainExperience(const Catalogue& catalogue, PlayerRecord& record, int64_t exp) {
    // A negative gain counts as 0, so experience cannot be lost here.
    record.setInfo("exp", record.info("exp") + std::max<int64_t>(exp, 0));
    int64_t passed = 0;
    while (record.info("exp") >= record.info("level_exp_end")) {
        const int64_t level = record.info("level") + 1;
        record.setInfo("level", level);
        record.setInfo("level_exp_start", record.info("level_exp_end"));
        // The new end lies at least one above the old even if the record holds a higher end than
        // the table, so the range is never empty and the loop moves towards its finish.
        record.setInfo("level_exp_end",
                       std::max(levelExpEnd(catalogue, level), record.info("level_exp_end") + 1));
        record.setInfo("skill_point", record.info("skill_point") + kLevelUpSkillPoints);
        record.setInfo("cash", record.info("cash") + kLevelUpCash);
        ++passed;
    }
    // The tutorial moves on only in a call that passed a level, and only from its first step;
    // later level-ups leave it alone.
    if (passed > 0 && record.info("level") >= kBattleTutorialLevel &&
        record.info("tutorial_step") == kFirstTutorialStep) {
        record.setInfo("tutorial_step", kFirstTutorialStep + 1);
    }
    return passed;
}

// Trimming comes first, so surrounding blanks neither count towards the length nor reach the
// stored name, and a name of blanks alone is refused as empty.
std::optional<std::string> PlayerRules::acceptableName(std::string_view typed) {
    const std::string_view name = Utf8Text::trimmed(typed);
    if (name.empty() || !Utf8Text::isPrintable(name) || Utf8Text::length(name) > kMaxNameLength) {
        return std::nullopt;
    }
    return std::string(name);
}

ActionAnswer PlayerRules::login(RuleContext& context) {
    // Only looks whether a player is stored and answers with a different result code; the record
    // itself is made later by setUserName.
    const bool known = context.storedPlayer() != nullptr;
    return ActionAnswer::json(JsonTools::answer(known ? kResultExistingPlayer : kResultOk, ""));
}

ActionAnswer PlayerRules::setUserName(RuleContext& context) {
    const auto typed = context.textField("username");
    const auto name = typed ? acceptableName(*typed) : std::nullopt;
    // Both fields are checked before a user id is allocated, so a request with a bad field uses up
    // none.
    if (!name) return RuleContext::invalidParameter("username");
    const auto chrType = context.integerField("chr_type", kFirstNation, kLastNation);
    if (!chrType) return RuleContext::invalidParameter("chr_type");

    // A player still at the first tutorial step may send the name again: the same record is
    // changed and keeps its user id. Past that step the request is refused.
    if (const auto* stored = context.storedPlayer()) {
        PlayerRecord record(*stored);
        if (record.info("tutorial_step") > kFirstTutorialStep) {
            return ActionAnswer::failure(kResultRefused, "This device already has a player");
        }
        record.setInfoText("user_name", *name);
        // The chosen character is the nation too, so the two members are set together.
        record.setInfo("chr_type", *chrType);
        record.setInfo("nation_id", *chrType);
        const auto answer = context.userAnswer(record);
        return context.commit(record, answer);
    }
    auto record = PlayerRecord::create(context.catalogue, context.store.allocateUserId(), *name,
                                       *chrType, supportCode(context.random));
    record.setInfo("tutorial_step", kFirstTutorialStep);
    const auto answer = context.userAnswer(record);
    return context.commit(record, answer);
}

ActionAnswer PlayerRules::tutorial(RuleContext& context) {
    PlayerRecord record(*context.storedPlayer());
    // The request carries no step: it can only be the end of the home screen's step, the last.
    if (record.info("tutorial_step") != kLastTutorialStep) {
        return ActionAnswer::failure(kResultRefused, "The tutorial is not at its last step");
    }
    record.setInfo("tutorial_step", kTutorialDone);
    const auto answer = context.userAnswer(record);
    return context.commit(record, answer);
}

// Changes nothing, so it answers without a commit. The clan and home members are added with the
// answer's own allocator, as RapidJSON needs for values that live in one document.
ActionAnswer PlayerRules::userMain(RuleContext& context) {
    const PlayerRecord record(*context.storedPlayer());
    auto answer = context.userAnswer(record);
    auto& allocator = answer.GetAllocator();
    JsonTools::set(answer, "g_clan_info",
                   ClanRules::clanInfo(context, record.info("user_id"), allocator), allocator);
    HomeRules::addHomeMembers(context, record, answer);
    return ActionAnswer::json(answer);
}

ActionAnswer PlayerRules::setting(RuleContext& context) {
    const auto type = context.integerField("type", 0, 99);
    const SettingRow* row = nullptr;
    for (const auto& candidate : kSettings) {
        // A missing or out-of-range type matches no row and ends in the same refusal as an unknown
        // one.
        if (type && candidate.type == *type) row = &candidate;
    }
    if (!row) return RuleContext::invalidParameter("type");
    const auto value = context.integerField("value", 0, 1);
    if (!value) return RuleContext::invalidParameter("value");
    PlayerRecord record(*context.storedPlayer());
    record.setInfo(row->member, *value);
    const auto answer = context.userAnswer(record);
    return context.commit(record, answer);
}

ActionAnswer PlayerRules::updateSkillPoint(RuleContext& context) {
    const auto count = context.integerField("count", 1, 10);
    // The range lets 2 to 9 through, so the two permitted counts are tested by name.
    if (!count || (*count != 1 && *count != 10)) return RuleContext::invalidParameter("count");
    const SkillRow* chosen = nullptr;
    // The loop goes on after a match, so that all five flags are checked and a second 1 is refused
    // under its own name.
    for (const auto& row : kSkills) {
        const auto flag = context.integerField(row.flag, 0, 1);
        if (!flag) return RuleContext::invalidParameter(row.flag);
        if (*flag == 1) {
            if (chosen) return RuleContext::invalidParameter(row.flag);  // exactly one
            chosen = &row;
        }
    }
    // With all flags 0 no single field is at fault; the first row's name stands for them.
    if (!chosen) return RuleContext::invalidParameter("add_attack");

    PlayerRecord record(*context.storedPlayer());
    const int64_t cost = *count * chosen->pointsPerStep;
    const int64_t points = record.info("skill_point");
    if (points < cost) return ActionAnswer::failure(kResultRefused, "Not enough skill points");
    const int64_t gain = *count * chosen->gainPerStep;
    record.setInfo("skill_point", points - cost);
    record.setInfo(chosen->member, record.info(chosen->member) + gain);
    // The gauge grows by the gain and is not filled: energy 40 of 100 becomes 50 of 110 after one
    // step.
    if (chosen->current) record.setInfo(chosen->current, record.info(chosen->current) + gain);
    const auto answer = context.userAnswer(record);
    return context.commit(record, answer);
}

// Works the steps out from the values, as the record keeps no count of them. With a template atk
// of 10 and a value of 20, three whole steps of 3 come off, atk becomes 11 and 3 points return;
// the odd 1 stays.
void PlayerRules::refundSkillPoints(const Catalogue& catalogue, PlayerRecord& record) {
    const auto* base = JsonTools::member(catalogue.playerTemplate(), "user_info");
    int64_t refunded = 0;
    for (const auto& row : kSkills) {
        const int64_t start = base ? JsonTools::integer(*base, row.member) : 0;
        const int64_t value = record.info(row.member);
        // A value below the template's start counts as no steps, so it is neither raised nor
        // charged for.
        const int64_t steps = std::max<int64_t>(value - start, 0) / row.gainPerStep;
        const int64_t lowered = value - steps * row.gainPerStep;
        record.setInfo(row.member, lowered);
        // The gauge is cut to the lowered maximum but not raised to it: health 35 stays 35 under a
        // maximum of 100.
        if (row.current) record.setInfo(row.current, std::min(record.info(row.current), lowered));
        refunded += steps * row.pointsPerStep;
    }
    record.setInfo("skill_point", record.info("skill_point") + refunded);
}

}  // namespace gameserver

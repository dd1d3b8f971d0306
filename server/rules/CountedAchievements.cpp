/*
 * Counts a player's actions in one area and pays out the achievement steps those counts reach.
 * Actions first add to named counters with count(); reachSteps() then compares the counters with
 * the goals of the fixture, credits the rewards and stores the new step of each achievement.
 * Counters and steps lie in one object of the player's record, which the static readers look at
 * without changing it.
 */
#include "server/rules/CountedAchievements.h"

#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"

namespace gameserver {

namespace {

constexpr const char* kProgress = "achievements";
// The steps share one object with the counters, so a counter must not have this name.
constexpr const char* kLevels = "levels";

std::string idOf(const rapidjson::Value& achievement) {
    return std::to_string(JsonTools::integer(achievement, "achieve_id"));
}

std::string goalMember(int64_t step) {
    return "level_" + std::to_string(step);
}

// Takes a const record and gives null when nothing has been counted yet, where progress() would
// make the object.
const rapidjson::Value* storedProgress(const PlayerRecord& record, std::string_view area) {
    return JsonTools::member(record.area(area), kProgress);
}

}  // namespace

// The area's name is copied, but the catalogue and the record are held by reference and must
// outlive this object.
CountedAchievements::CountedAchievements(const Catalogue& catalogue, std::string_view area,
                                         PlayerRecord& record)
    : m_catalogue(catalogue), m_area(area), m_record(record) {}

rapidjson::Value& CountedAchievements::progress() {
    return JsonTools::objectMember(m_record.area(m_area), kProgress, m_record.allocator());
}

void CountedAchievements::count(std::string_view counter, int64_t more) {
    rapidjson::Value& counters = progress();
    JsonTools::setInteger(counters, counter, JsonTools::integer(counters, counter) + more,
                          m_record.allocator());
}

// Several steps can fall in one call: with goals 10, 50 and 100, a count of 60 and step 0, steps 1
// and 2 are both rewarded and give two entries. The step is then stored as 2, so a second call at
// 60 gives nothing.
rapidjson::Value CountedAchievements::reachSteps(rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value& counters = progress();
    rapidjson::Value& levels = JsonTools::objectMember(counters, kLevels, m_record.allocator());
    rapidjson::Value reached(rapidjson::kArrayType);
    for (const auto& achievement : records(m_catalogue, m_area).GetArray()) {
        const int64_t point = JsonTools::integer(counters, JsonTools::text(achievement, "counts"));
        const std::string id = idOf(achievement);
        int64_t step = JsonTools::integer(levels, id);
        // The bound is tested first, so no goal beyond the last step is read.
        while (step < kSteps && point >= JsonTools::integer(achievement, goalMember(step + 1))) {
            ++step;
            const std::string suffix = std::to_string(step);
            m_record.setInfo("skill_point",
                             m_record.info("skill_point") +
                                 JsonTools::integer(achievement, "reward_skill_" + suffix));
            m_record.setInfo("cash", m_record.info("cash") +
                                         JsonTools::integer(achievement, "reward_cash_" + suffix));
            // This is a deep copy made with the answer's allocator, so removing and setting
            // members leaves the shared fixture record as it was.
            rapidjson::Value entry(achievement, allocator);
            entry.RemoveMember("counts");
            JsonTools::setInteger(entry, "level", step, allocator);
            JsonTools::setInteger(entry, "point", point, allocator);
            reached.PushBack(std::move(entry), allocator);
        }
        JsonTools::setInteger(levels, id, step, m_record.allocator());
    }
    return reached;
}

const rapidjson::Value& CountedAchievements::records(const Catalogue& catalogue,
                                                     std::string_view area) {
    // The function returns a reference, so the empty list has to be static to outlive the call.
    static const rapidjson::Value empty(rapidjson::kArrayType);
    const auto* fixture = catalogue.fixture(area, kFixture);
    const auto* list = fixture ? JsonTools::member(*fixture, "achievements") : nullptr;
    return list && list->IsArray() ? *list : empty;
}

int64_t CountedAchievements::stepOf(const PlayerRecord& record, std::string_view area,
                                    const rapidjson::Value& achievement) {
    const auto* counted = storedProgress(record, area);
    const auto* levels = counted ? JsonTools::member(*counted, kLevels) : nullptr;
    return levels ? JsonTools::integer(*levels, idOf(achievement)) : 0;
}

int64_t CountedAchievements::pointOf(const PlayerRecord& record, std::string_view area,
                                     const rapidjson::Value& achievement) {
    const auto* counted = storedProgress(record, area);
    return counted ? JsonTools::integer(*counted, JsonTools::text(achievement, "counts")) : 0;
}

bool CountedAchievements::checkRecordFields(const Catalogue& catalogue, std::string_view area,
                                            std::string_view name, std::string& error) {
    // The names are written out for three steps; a change of kSteps needs this list changed with
    // it.
    return catalogue.checkRecords(
        area, name, "achievements",
        {"achieve_id", "level_1", "level_2", "level_3", "reward_skill_1", "reward_skill_2",
         "reward_skill_3", "reward_cash_1", "reward_cash_2", "reward_cash_3"},
        error);
}

bool CountedAchievements::checkFixture(const Catalogue& catalogue, std::string_view area,
                                       std::string& error) {
    if (!checkRecordFields(catalogue, area, kFixture, error)) return false;
    for (const auto& achievement : records(catalogue, area).GetArray()) {
        // The first goal must be above 0, or a player who has done nothing would reach it. Each
        // further goal must be strictly higher: 10, 20, 30 passes, while 10, 10, 20 fails at step
        // 2 and stays failed.
        bool rising = JsonTools::integer(achievement, goalMember(1)) > 0;
        for (int64_t step = 2; step <= kSteps; ++step) {
            rising = rising && JsonTools::integer(achievement, goalMember(step)) >
                                   JsonTools::integer(achievement, goalMember(step - 1));
        }
        if (JsonTools::text(achievement, "counts").empty() || !rising) {
            error = catalogue.fixturePath(area, kFixture).string() + ": achievement " +
                    idOf(achievement) + " needs a counter and rising goals";
            return false;
        }
    }
    return true;
}

}  // namespace gameserver

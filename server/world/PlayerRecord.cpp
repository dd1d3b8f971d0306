/*
 * Keeps one player's state as a JSON object and gives typed access to its sections. Writers go
 * through the non-const section(), which creates a section on demand, while readers use the const
 * one, which reports a missing section as null and lets them answer 0, an empty text or an empty
 * object. Figures such as upkeep and income are computed from the holdings and the catalogue when
 * asked for. settle() stores the regenerated figures in the record, whereas userInfo() does the
 * same work on a copy and adds the derived members for the client.
 */
#include "server/world/PlayerRecord.h"

#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/Regeneration.h"

#include <algorithm>
#include <utility>

namespace gameserver {

namespace {

const char* sectionName(Holding kind) {
    switch (kind) {
        case Holding::Units:
            return "units";
        case Holding::Items:
            return "items";
        case Holding::Buildings:
            return "buildings";
        case Holding::Wonders:
            return "wonders";
    }
    // Reached just by a value outside the enumerators, which the switch does not cover.
    return "items";
}

}  // namespace

// The stored state is deep-copied, so edits stay in this record until take() hands it over.
// Anything that is not an object, such as null, becomes an empty object, because section() adds
// members to it.
PlayerRecord::PlayerRecord(const rapidjson::Value& stored) {
    m_state.CopyFrom(stored, m_state.GetAllocator());
    if (!m_state.IsObject()) m_state.SetObject();
}

PlayerRecord PlayerRecord::create(const Catalogue& catalogue, int64_t userId, std::string_view name,
                                  int64_t chrType, std::string_view csCode) {
    PlayerRecord record(catalogue.playerTemplate());
    auto& allocator = record.m_state.GetAllocator();
    // The identity comes first in g_user_info, then the template's starting figures.
    rapidjson::Value info(rapidjson::kObjectType);
    JsonTools::setInteger(info, "user_id", userId, allocator);
    JsonTools::setText(info, "user_name", name, allocator);
    JsonTools::setText(info, "cs_code", csCode, allocator);
    JsonTools::setInteger(info, "chr_type", chrType, allocator);
    JsonTools::setInteger(info, "nation_id", chrType, allocator);
    // Members already set above are skipped, so the template can supply starting figures but
    // cannot replace the identity.
    for (auto& member : record.section("user_info").GetObject()) {
        if (JsonTools::member(
                info, std::string_view(member.name.GetString(), member.name.GetStringLength()))) {
            continue;
        }
        info.AddMember(rapidjson::Value(member.name, allocator),
                       rapidjson::Value(member.value, allocator), allocator);
    }
    // The finished object takes the place of the template's user_info; its values were copied with
    // the same document's allocator, so they live as long as the record.
    JsonTools::set(record.m_state, "user_info", std::move(info), allocator);
    return record;
}

std::string PlayerRecord::userCode(int64_t userId) {
    // 7919 is a prime other than 2, 3 and 5, so coprime with 9 x 10^9: ids below that never
    // share a code. The product stays below 2^63 for every id it is taken of.
    constexpr int64_t kCodes = 9'000'000'000;
    // Adding this to a remainder below 9,000,000,000 gives a number from 1,000,000,000 to
    // 9,999,999,999, hence ten digits without a leading zero.
    constexpr int64_t kFirstCode = 1'000'000'000;
    // The second remainder brings a negative id into range, as % keeps the sign in C++. For id
    // 1001 the product is 7,926,919 and the code "1007926919".
    const int64_t id = ((userId % kCodes) + kCodes) % kCodes;
    return std::to_string(kFirstCode + id * 7919 % kCodes);
}

// Replaces a section that is missing or not an object with an empty one. Adding a member can move
// the others of m_state, so a reference to one section may dangle once another is created.
rapidjson::Value& PlayerRecord::section(std::string_view name) {
    auto* value = JsonTools::member(m_state, name);
    if (!value || !value->IsObject()) {
        JsonTools::set(m_state, name, rapidjson::Value(rapidjson::kObjectType),
                       m_state.GetAllocator());
        // Looked up again because the value now lives inside m_state.
        value = JsonTools::member(m_state, name);
    }
    return *value;
}

// Never creates anything, so reading cannot change the record. Which overload runs depends on
// constness: a non-const method that just wants to look has to ask for this one, as settle() does.
const rapidjson::Value* PlayerRecord::section(std::string_view name) const {
    const auto* value = JsonTools::member(m_state, name);
    return value && value->IsObject() ? value : nullptr;
}

int64_t PlayerRecord::info(std::string_view member) const {
    const auto* info = section("user_info");
    return info ? JsonTools::integer(*info, member) : 0;
}

std::string PlayerRecord::infoText(std::string_view member) const {
    const auto* info = section("user_info");
    return info ? JsonTools::text(*info, member) : std::string();
}

void PlayerRecord::setInfo(std::string_view member, int64_t value) {
    JsonTools::setInteger(section("user_info"), member, value, m_state.GetAllocator());
}

void PlayerRecord::setInfoText(std::string_view member, std::string_view value) {
    JsonTools::setText(section("user_info"), member, value, m_state.GetAllocator());
}

// Works member by member at the top level: an object inside `patch` replaces the stored one whole.
// The values are copied with the record's allocator, so `patch` may be freed afterwards.
bool PlayerRecord::mergeInfo(const rapidjson::Value& patch) {
    if (!patch.IsObject()) return false;
    auto& info = section("user_info");
    auto& allocator = m_state.GetAllocator();
    for (const auto& member : patch.GetObject()) {
        JsonTools::set(info,
                       std::string_view(member.name.GetString(), member.name.GetStringLength()),
                       rapidjson::Value(member.value, allocator), allocator);
    }
    return true;
}

void PlayerRecord::setCountdown(std::string_view member, int64_t moment) {
    JsonTools::setInteger(section("countdowns"), member, moment, m_state.GetAllocator());
}

int64_t PlayerRecord::countdown(std::string_view member) const {
    const auto* countdowns = section("countdowns");
    return countdowns ? JsonTools::integer(*countdowns, member) : 0;
}

void PlayerRecord::removeCountdown(std::string_view member) {
    // Looked up directly and not through section(), which would add an empty countdowns object
    // just to remove nothing from it.
    auto* countdowns = JsonTools::member(m_state, "countdowns");
    if (countdowns && countdowns->IsObject()) {
        countdowns->RemoveMember(rapidjson::StringRef(member.data(), member.size()));
    }
}

// Creates up to two levels, "areas" and then the area inside it. Making another area can move the
// members, so fetch the reference again after that.
rapidjson::Value& PlayerRecord::area(std::string_view name) {
    auto& areas = section("areas");
    auto* value = JsonTools::member(areas, name);
    if (!value || !value->IsObject()) {
        JsonTools::set(areas, name, rapidjson::Value(rapidjson::kObjectType),
                       m_state.GetAllocator());
        value = JsonTools::member(areas, name);
    }
    return *value;
}

const rapidjson::Value& PlayerRecord::area(std::string_view name) const {
    // Static, so the returned reference stays valid after the call.
    static const rapidjson::Value empty(rapidjson::kObjectType);
    const auto* areas = section("areas");
    const auto* value = areas ? JsonTools::member(*areas, name) : nullptr;
    return value && value->IsObject() ? *value : empty;
}

int64_t PlayerRecord::wonderEffect(std::string_view name) const {
    const auto* info = section("user_info");
    const auto* effects = info ? JsonTools::member(*info, "wonder_effect") : nullptr;
    return effects ? JsonTools::integer(*effects, name) : 0;
}

int64_t PlayerRecord::mission(int64_t missionId, std::string_view member) const {
    const auto* missions = section("missions");
    const auto* progress =
        missions ? JsonTools::member(*missions, std::to_string(missionId)) : nullptr;
    return progress ? JsonTools::integer(*progress, member) : 0;
}

void PlayerRecord::setMission(int64_t missionId, std::string_view member, int64_t value) {
    auto& missions = section("missions");
    const std::string key = std::to_string(missionId);
    // The progress object must exist before the member is set. On a record without missions,
    // setMission(12, "progress", 3) leaves "missions": {"12": {"progress": 3}}.
    if (!JsonTools::member(missions, key)) {
        JsonTools::set(missions, key, rapidjson::Value(rapidjson::kObjectType),
                       m_state.GetAllocator());
    }
    JsonTools::setInteger(*JsonTools::member(missions, key), member, value, m_state.GetAllocator());
}

// Holdings are keyed by the id as decimal text, since JSON member names are strings; held() and
// setHeld() have to build the key alike.
int64_t PlayerRecord::held(Holding kind, int64_t id) const {
    const auto* holdings = section(sectionName(kind));
    return holdings ? JsonTools::integer(*holdings, std::to_string(id)) : 0;
}

// The count replaces the old one and is not added to it; a count of 0 is stored as a member like
// any other.
void PlayerRecord::setHeld(Holding kind, int64_t id, int64_t count) {
    JsonTools::setInteger(section(sectionName(kind)), std::to_string(id), count,
                          m_state.GetAllocator());
}

// Walks the catalogue and not the holdings, so a held unit the catalogue does not list costs
// nothing. Ten units with an upkeep of 3 add 30.
int64_t PlayerRecord::upkeep(const Catalogue& catalogue) const {
    int64_t total = 0;
    for (const auto& unit : catalogue.units().GetArray()) {
        total += JsonTools::integer(unit, "upkeep") *
                 held(Holding::Units, JsonTools::integer(unit, "unit_id"));
    }
    return total;
}

// The counterpart of upkeep() for buildings: plus_point times the number held, summed over the
// catalogue.
int64_t PlayerRecord::income(const Catalogue& catalogue) const {
    int64_t total = 0;
    for (const auto& building : catalogue.buildings().GetArray()) {
        total += JsonTools::integer(building, "plus_point") *
                 held(Holding::Buildings, JsonTools::integer(building, "building_id"));
    }
    return total;
}

// At level 3 this gives 5 + 5 x 3 = 20.
int64_t PlayerRecord::allowedUnitCount() const {
    return kArmyBase + kArmyPerLevel * info("level");
}

// Sums the record's own members, so unlike upkeep() it also counts units that the catalogue does
// not list; values that are not integers are skipped.
int64_t PlayerRecord::unitCount() const {
    int64_t total = 0;
    if (const auto* units = section("units")) {
        for (const auto& member : units->GetObject()) {
            if (member.value.IsInt64()) total += member.value.GetInt64();
        }
    }
    return total;
}

void PlayerRecord::settle(const Catalogue& catalogue, int64_t now) {
    // as_const picks the overload that does not create the section, so a record without user_info
    // is left untouched instead of gaining an empty one.
    if (!std::as_const(*this).section("user_info")) return;
    // Negative when the upkeep exceeds the income.
    const int64_t netIncome = income(catalogue) - upkeep(catalogue);
    // The countdowns first: making them may move the record's members, user_info among them.
    auto& countdowns = section("countdowns");
    // Asking for user_info here adds no member, as its presence was tested above, so `countdowns`
    // stays valid.
    Regeneration::settle(section("user_info"), countdowns, netIncome, now, m_state.GetAllocator());
}

rapidjson::Value PlayerRecord::userInfo(const Catalogue& catalogue, int64_t now,
                                        Allocator& allocator) const {
    const int64_t upkeepTotal = upkeep(catalogue);
    const int64_t incomeTotal = income(catalogue);
    rapidjson::Value info(rapidjson::kObjectType);
    rapidjson::Value countdowns(rapidjson::kObjectType);
    if (const auto* moments = section("countdowns")) countdowns.CopyFrom(*moments, allocator);
    if (const auto* stored = section("user_info")) {
        // Settling happens on copies made with the caller's allocator; the record keeps its last
        // settled figures and the result can join the caller's document.
        info.CopyFrom(*stored, allocator);
        // The same figures as a settle at `now` stores, whether or not the rule saves it.
        Regeneration::settle(info, countdowns, incomeTotal - upkeepTotal, now, allocator);
    }
    // The local `info` hides the method of that name, hence this->.
    JsonTools::setText(info, "user_code", userCode(this->info("user_id")), allocator);
    // The player document sends the trophy count as text, as the user code; the record keeps a
    // number for the rules.
    JsonTools::setText(info, "trophy", std::to_string(this->info("trophy")), allocator);
    // Read after the settle, so moments it changed are the ones sent. With now = 1700000000, a
    // moment of 1700086400 is sent as 86400 seconds, and one already past as 0.
    for (const auto& member : countdowns.GetObject()) {
        const int64_t moment = member.value.IsInt64() ? member.value.GetInt64() : 0;
        JsonTools::setInteger(
            info, std::string_view(member.name.GetString(), member.name.GetStringLength()),
            std::max<int64_t>(moment - now, 0), allocator);
    }
    // Set last, so these totals replace stored or merged members of the same names.
    JsonTools::setInteger(info, "income", incomeTotal, allocator);
    JsonTools::setInteger(info, "upkeep", upkeepTotal, allocator);
    JsonTools::setInteger(info, "net_income", incomeTotal - upkeepTotal, allocator);
    return info;
}

}  // namespace gameserver

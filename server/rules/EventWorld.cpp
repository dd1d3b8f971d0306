/*
 * Keeps the timed events as JSON in the world's events area and answers questions about their
 * state, ranking and battle points. Building an EventWorld places the fixture's events into the
 * context's working copy once, marked by kPlaced; from then on start and end are plain moments.
 * Callers get pointers into that copy and change events in place, while the static methods judge
 * the event or row they are given. Nothing here commits.
 */
#include "server/rules/EventWorld.h"

#include "server/rules/RuleContext.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace gameserver {

namespace {

using Value = rapidjson::Value;

constexpr const char* kArea = "events";
constexpr const char* kPlaced = "events_placed";

const Value& emptyArray() {
    static const Value empty(rapidjson::kArrayType);
    return empty;
}

const Value& fixtureList(const Catalogue& catalogue, const char* name) {
    const Value* document = catalogue.fixture(kArea, EventWorld::kFixture);
    const Value* list = document ? JsonTools::member(*document, name) : nullptr;
    return list && list->IsArray() ? *list : emptyArray();
}

// A missing list, or a value of that name that is no array, gives way to an empty one, which is
// looked up again because the old pointer does not lead to it. The reference lasts only until the
// object gains another member, which may move its storage.
Value& listOf(Value& world, const char* name, JsonTools::Allocator& allocator) {
    Value* list = JsonTools::member(world, name);
    if (!list || !list->IsArray()) {
        JsonTools::set(world, name, Value(rapidjson::kArrayType), allocator);
        list = JsonTools::member(world, name);
    }
    return *list;
}

}  // namespace

EventWorld::EventWorld(RuleContext& context) : m_context(context), m_world(context.world(kArea)) {
    // The marker decides, not the presence of events: a fixture without any is placed once too.
    if (!JsonTools::member(m_world, kPlaced)) place();
}

// The fixture's events, their moments counted from now; an arena without "starts_in" is open.
void EventWorld::place() {
    auto& allocator = m_world.GetAllocator();
    const int64_t now = m_context.now;
    for (const EventList* list : {&kTeamBattles, &kClanWars, &kArenas}) {
        Value& placed = listOf(m_world, list->name, allocator);
        for (const auto& event : fixtureList(m_context.catalogue, list->name).GetArray()) {
            Value copy(event, allocator);
            const Value* startsIn = JsonTools::member(event, "starts_in");
            const int64_t lasts = JsonTools::integer(event, "lasts");
            // With now 1000000, starts_in -600 and lasts 3600 the event started at 999400 and ends
            // at 1003000, so it is already running. Without starts_in both moments are 0, which
            // hasBegun reads as open.
            const int64_t start = startsIn ? now + JsonTools::integer(event, "starts_in") : 0;
            JsonTools::setInteger(copy, "start", start, allocator);
            JsonTools::setInteger(copy, "end", start ? start + lasts : 0, allocator);
            // The offset means nothing once start is set; lasts stays, for an arena gets its end
            // only when it fills.
            copy.RemoveMember("starts_in");
            if (!JsonTools::member(copy, "members")) {
                JsonTools::set(copy, "members", Value(rapidjson::kArrayType), allocator);
            }
            placed.PushBack(std::move(copy), allocator);
        }
    }
    JsonTools::setInteger(m_world, kPlaced, now, allocator);
}

// The pointers lead into the world's own array: a write through one changes the event, and adding
// an event to the list may leave them dangling.
std::vector<Value*> EventWorld::all(const EventList& list) {
    std::vector<Value*> events;
    for (auto& event : listOf(m_world, list.name, allocator()).GetArray()) {
        if (event.IsObject()) events.push_back(&event);
    }
    return events;
}

Value* EventWorld::find(const EventList& list, int64_t id) {
    for (Value* event : all(list)) {
        if (JsonTools::integer(*event, list.idKey, -1) == id) return event;
    }
    return nullptr;
}

rapidjson::Document::AllocatorType& EventWorld::allocator() {
    return m_world.GetAllocator();
}

// Appends without looking for an existing row, so the caller has to check with row() first; a
// second row would put the player twice in the ranking. Row pointers taken before the call may
// dangle after it.
void EventWorld::join(Value& event, const PlayerRecord& record, const char* groupKey,
                      int64_t group) {
    auto& allocator = this->allocator();
    Value fresh(rapidjson::kObjectType);
    JsonTools::setInteger(fresh, "user_id", record.info("user_id"), allocator);
    JsonTools::setText(fresh, "user_name", record.infoText("user_name"), allocator);
    JsonTools::setInteger(fresh, "level", record.info("level"), allocator);
    JsonTools::setInteger(fresh, "nation_id", record.info("nation_id"), allocator);
    JsonTools::setInteger(fresh, "point", 0, allocator);
    JsonTools::setInteger(fresh, groupKey, group, allocator);
    JsonTools::setInteger(fresh, "battle_point", maxBattlePoint(m_context.catalogue), allocator);
    JsonTools::setInteger(fresh, "point_from", m_context.now, allocator);
    listOf(event, "members", allocator).PushBack(std::move(fresh), allocator);
}

// Does without an EventWorld, whose constructor would place the events in the working copy.
bool EventWorld::anyRunning(const RuleContext& context, const EventList& list) {
    const Value& world = context.readWorld(kArea);
    if (!JsonTools::member(world, kPlaced)) {
        // Placed now, an event runs from `starts_in` (an offset from now) for `lasts`; an arena
        // without `starts_in` is open.
        const auto& events = fixtureList(context.catalogue, list.name).GetArray();
        return std::any_of(events.begin(), events.end(), [](const Value& event) {
            if (!JsonTools::member(event, "starts_in")) return false;
            const int64_t startsIn = JsonTools::integer(event, "starts_in");
            // The same test as isRunning with now taken as 0: starts_in -600 and lasts 3600 leave
            // 3000, so it runs; lasts 600 leaves 0, so it is over.
            return startsIn <= 0 && startsIn + JsonTools::integer(event, "lasts") > 0;
        });
    }
    const Value* events = JsonTools::member(world, list.name);
    if (!events || !events->IsArray()) return false;
    return std::any_of(events->Begin(), events->End(), [&context](const Value& event) {
        return event.IsObject() && isRunning(event, context.now);
    });
}

const Value& EventWorld::rewardData(const Catalogue& catalogue, std::string_view kind) {
    const Value* document = catalogue.fixture(kArea, kFixture);
    const Value* data = document ? JsonTools::member(*document, "reward_data") : nullptr;
    const Value* sections = data ? JsonTools::member(*data, kind) : nullptr;
    return sections && sections->IsArray() ? *sections : emptyArray();
}

int64_t EventWorld::maxBattlePoint(const Catalogue& catalogue) {
    const Value* document = catalogue.fixture(kArea, kFixture);
    return document ? JsonTools::integer(*document, "max_battle_point", 5) : 5;
}

bool EventWorld::hasBegun(const Value& event, int64_t now) {
    const int64_t start = JsonTools::integer(event, "start");
    // Without the test for 0 an open arena would count as begun long ago.
    return start != 0 && now >= start;
}

bool EventWorld::isOver(const Value& event, int64_t now) {
    // The end moment itself is already over, so an event runs from start up to but not including
    // end.
    return hasBegun(event, now) && now >= JsonTools::integer(event, "end");
}

int64_t EventWorld::offset(int64_t now, int64_t moment) {
    // Past moments give positive offsets and coming ones negative: 90 s ahead is -90. An open
    // arena's 0 would give the whole clock value, which the clamp limits to 2147483647.
    return std::clamp<int64_t>(now - moment, std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::max());
}

std::vector<const Value*> EventWorld::ranked(const Value& event, const char* groupKey,
                                             int64_t group) {
    std::vector<const Value*> rows;
    if (const Value* members = JsonTools::member(event, "members"); members && members->IsArray()) {
        for (const auto& row : members->GetArray()) {
            if (!groupKey || JsonTools::integer(row, groupKey, -1) == group) rows.push_back(&row);
        }
    }
    // The stable sort keeps the array's order, which is that of joining, for equal points; a plain
    // sort could place tied players either way.
    std::stable_sort(rows.begin(), rows.end(), [](const Value* a, const Value* b) {
        return JsonTools::integer(*a, "point") > JsonTools::integer(*b, "point");
    });
    return rows;
}

int64_t EventWorld::placeOf(const std::vector<const Value*>& rows, int64_t userId) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (JsonTools::integer(*rows[i], "user_id", -1) == userId)
            return static_cast<int64_t>(i) + 1;
    }
    return 0;
}

Value* EventWorld::row(Value& event, int64_t userId) {
    return const_cast<Value*>(row(static_cast<const Value&>(event), userId));
}

const Value* EventWorld::row(const Value& event, int64_t userId) {
    const Value* members = JsonTools::member(event, "members");
    if (!members || !members->IsArray()) return nullptr;
    for (const auto& row : members->GetArray()) {
        if (JsonTools::integer(row, "user_id", -1) == userId) return &row;
    }
    return nullptr;
}

int64_t EventWorld::groupPoints(const Value& event, const char* groupKey, int64_t group) {
    int64_t total = 0;
    for (const Value* row : ranked(event, groupKey, group))
        total += JsonTools::integer(*row, "point");
    return total;
}

// Works the points out from the stored count and the time since point_from, and writes nothing
// back. Code that changes battle_point must set point_from to match, or the same elapsed time is
// credited again. With 2 stored, a maximum of 5 and 1300 s gone, 1300 / 600 adds 2, giving 4, and
// the next comes in 600 - 100 = 500 s.
EventWorld::BattlePoints EventWorld::battlePoints(const Value& row, int64_t now, int64_t max) {
    const int64_t stored = JsonTools::integer(row, "battle_point");
    if (stored >= max) return {stored, 0};
    // A missing point_from or a clock that went back counts as no time gone, not as a loss of
    // points.
    const int64_t since = std::max<int64_t>(now - JsonTools::integer(row, "point_from", now), 0);
    const int64_t points = std::min(max, stored + since / kPointSeconds);
    return {points, points >= max ? 0 : kPointSeconds - since % kPointSeconds};
}

}  // namespace gameserver

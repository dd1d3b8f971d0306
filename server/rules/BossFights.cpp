/*
 * Keeps the boss fights in the battle area's world document and finds their bosses in the
 * fixtures. Constructing a BossFights makes sure the list exists and, once per world, places the
 * world bosses; summoned fights are appended later with ids from a stored counter. The fights
 * handed out are pointers or references into that list, so a summon or a remove can make earlier
 * ones invalid. Start, end and remaining health are stored, while whether a fight has begun or is
 * over is worked out from them and the current time.
 */
#include "server/rules/BossFights.h"

#include "server/rules/RuleContext.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"

#include <algorithm>

namespace gameserver {

namespace {

constexpr const char* kArea = "battle";
constexpr const char* kFights = "boss_fights";
constexpr const char* kNextId = "next_boss_battle_id";
// Its presence alone marks the world as set up; the value is the moment that happened.
constexpr const char* kWorldPlaced = "world_bosses_placed";

// One shared array that lives as long as the program, so a reference to it can be returned and
// looped over without a null check.
const rapidjson::Value& emptyArray() {
    static const rapidjson::Value empty(rapidjson::kArrayType);
    return empty;
}

// A missing fixture, a missing member and a member that is no array all read as an empty list.
const rapidjson::Value& fixtureArray(const Catalogue& catalogue, const char* member) {
    const auto* document = catalogue.fixture(kArea, BossFights::kFixture);
    const auto* list = document ? JsonTools::member(*document, member) : nullptr;
    return list && list->IsArray() ? *list : emptyArray();
}

// The default of -1 keeps an entry without a boss_id from matching a real id, 0 included.
const rapidjson::Value* findBoss(const rapidjson::Value& list, int64_t bossId) {
    for (const auto& boss : list.GetArray()) {
        if (JsonTools::integer(boss, "boss_id", -1) == bossId) return &boss;
    }
    return nullptr;
}

// Returns the named list, creating it when missing and replacing it when it is not an array. It is
// looked up again after the set, because the new array was moved into the object.
rapidjson::Value& arrayMember(rapidjson::Value& object, const char* name,
                              rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value* list = JsonTools::member(object, name);
    if (!list || !list->IsArray()) {
        JsonTools::set(object, name, rapidjson::Value(rapidjson::kArrayType), allocator);
        list = JsonTools::member(object, name);
    }
    return *list;
}

}  // namespace

// Every use may write to the world: the list is created first, then the world bosses are placed if
// no earlier use has done so.
BossFights::BossFights(RuleContext& context) : m_context(context), m_world(context.world(kArea)) {
    arrayMember(m_world, kFights, m_world.GetAllocator());
    if (!JsonTools::member(m_world, kWorldPlaced)) placeWorldBosses();
}

void BossFights::placeWorldBosses() {
    auto& allocator = m_world.GetAllocator();
    rapidjson::Value& fights = arrayMember(m_world, kFights, allocator);
    const int64_t now = m_context.now;
    // Converts the fights already in the list before the world bosses join them with absolute
    // times.
    placeSavedFights(fights);
    for (const auto& boss : fixtureArray(m_context.catalogue, "world_bosses").GetArray()) {
        rapidjson::Value fight(rapidjson::kObjectType);
        // The fixture gives offsets, which become absolute times here. At now 1000, with starts_in
        // 60, lasts 600 and rewards_after 30, the fight starts at 1060, ends at 1660 and rewards
        // at 1690.
        const int64_t start = now + JsonTools::integer(boss, "starts_in");
        const int64_t end = start + JsonTools::integer(boss, "lasts");
        JsonTools::setInteger(fight, "battle_id", JsonTools::integer(boss, "battle_id"), allocator);
        JsonTools::setInteger(fight, "type", kWorldType, allocator);
        JsonTools::setInteger(fight, "boss_id", JsonTools::integer(boss, "boss_id"), allocator);
        // No player summoned a world boss, so the summoner is 0.
        JsonTools::setInteger(fight, "summoner", 0, allocator);
        JsonTools::setText(fight, "summoner_name", "", allocator);
        JsonTools::setInteger(fight, "start", start, allocator);
        JsonTools::setInteger(fight, "end", end, allocator);
        JsonTools::setInteger(fight, "reward_at", end + JsonTools::integer(boss, "rewards_after"),
                              allocator);
        // Both begin at the boss's full health; boss_hp is the one isOver reads to see whether the
        // boss is beaten.
        JsonTools::setInteger(fight, "hp", JsonTools::integer(boss, "hp"), allocator);
        JsonTools::setInteger(fight, "boss_hp", JsonTools::integer(boss, "hp"), allocator);
        JsonTools::set(fight, "joined", rapidjson::Value(rapidjson::kArrayType), allocator);
        JsonTools::set(fight, "chat", rapidjson::Value(rapidjson::kArrayType), allocator);
        fights.PushBack(std::move(fight), allocator);
    }
    // Without this mark the next BossFights would place the same bosses again.
    JsonTools::setInteger(m_world, kWorldPlaced, now, allocator);
}

// A saved world's fights hold their moments as offsets ("starts_in", "lasts"), so that they run
// wherever the clock stands when the world is first read.
void BossFights::placeSavedFights(rapidjson::Value& fights) {
    auto& allocator = m_world.GetAllocator();
    for (auto& fight : fights.GetArray()) {
        // A fight without "starts_in" already has absolute times and is left alone.
        if (!fight.IsObject() || !JsonTools::member(fight, "starts_in")) continue;
        const int64_t start = m_context.now + JsonTools::integer(fight, "starts_in");
        JsonTools::setInteger(fight, "start", start, allocator);
        JsonTools::setInteger(fight, "end", start + JsonTools::integer(fight, "lasts"), allocator);
        // Removing the offsets makes the conversion happen once; read again, they would move the
        // fight to a later time.
        fight.RemoveMember("starts_in");
        fight.RemoveMember("lasts");
    }
}

// Whatever is added to a fight must be allocated here, as the fights belong to the world document.
rapidjson::Document::AllocatorType& BossFights::allocator() {
    return m_world.GetAllocator();
}

// The pointers reach into the list itself, so changes through them are kept. They hold until a
// fight is added or removed.
std::vector<rapidjson::Value*> BossFights::all() {
    std::vector<rapidjson::Value*> fights;
    for (auto& fight : arrayMember(m_world, kFights, allocator()).GetArray()) {
        fights.push_back(&fight);
    }
    return fights;
}

rapidjson::Value* BossFights::find(int64_t battleId) {
    for (rapidjson::Value* fight : all()) {
        if (JsonTools::integer(*fight, "battle_id", -1) == battleId) return fight;
    }
    return nullptr;
}

// Starts a fight at once for the summoner and returns it as it stands in the list. Unlike a world
// boss's fight it gets no "reward_at".
rapidjson::Value& BossFights::summon(const rapidjson::Value& boss, const PlayerRecord& summoner) {
    auto& allocator = m_world.GetAllocator();
    // A counter not yet stored, or one below kFirstBattleId, starts at kFirstBattleId. The next id
    // is stored straight away, so removing a fight does not free its id.
    const int64_t battleId = std::max(JsonTools::integer(m_world, kNextId), kFirstBattleId);
    JsonTools::setInteger(m_world, kNextId, battleId + 1, allocator);
    rapidjson::Value fight(rapidjson::kObjectType);
    JsonTools::setInteger(fight, "battle_id", battleId, allocator);
    JsonTools::setInteger(fight, "type", kSummonedType, allocator);
    JsonTools::setInteger(fight, "boss_id", JsonTools::integer(boss, "boss_id"), allocator);
    JsonTools::setInteger(fight, "summoner", summoner.info("user_id"), allocator);
    JsonTools::setText(fight, "summoner_name", summoner.infoText("user_name"), allocator);
    JsonTools::setInteger(fight, "start", m_context.now, allocator);
    JsonTools::setInteger(fight, "end", m_context.now + JsonTools::integer(boss, "duration"),
                          allocator);
    JsonTools::setInteger(fight, "hp", JsonTools::integer(boss, "hp"), allocator);
    JsonTools::setInteger(fight, "boss_hp", JsonTools::integer(boss, "hp"), allocator);
    JsonTools::set(fight, "joined", rapidjson::Value(rapidjson::kArrayType), allocator);
    JsonTools::set(fight, "chat", rapidjson::Value(rapidjson::kArrayType), allocator);
    rapidjson::Value& fights = arrayMember(m_world, kFights, allocator);
    fights.PushBack(std::move(fight), allocator);
    // The local `fight` was emptied by the move, so the reference has to be to the new last
    // element.
    return fights[fights.Size() - 1];
}

// Erases the first fight with this id, keeping the order of the rest, and returns at once because
// the erase spoils the loop's iterators. False means there was none.
bool BossFights::remove(int64_t battleId) {
    rapidjson::Value& fights = arrayMember(m_world, kFights, allocator());
    for (auto it = fights.Begin(); it != fights.End(); ++it) {
        if (JsonTools::integer(*it, "battle_id", -1) == battleId) {
            fights.Erase(it);
            return true;
        }
    }
    return false;
}

const rapidjson::Value* BossFights::summonBoss(const Catalogue& catalogue, int64_t bossId) {
    return findBoss(summonBosses(catalogue), bossId);
}

const rapidjson::Value& BossFights::summonBosses(const Catalogue& catalogue) {
    return fixtureArray(catalogue, "summon_bosses");
}

const rapidjson::Value& BossFights::rewardData(const Catalogue& catalogue) {
    return fixtureArray(catalogue, "reward_data");
}

// The fight's type chooses the list to search, so a boss_id used in both lists still finds the
// right boss. Null when the fixtures do not have it.
const rapidjson::Value* BossFights::bossOf(const Catalogue& catalogue,
                                           const rapidjson::Value& fight) {
    const int64_t bossId = JsonTools::integer(fight, "boss_id", -1);
    const bool world = JsonTools::integer(fight, "type") == kWorldType;
    return findBoss(fixtureArray(catalogue, world ? "world_bosses" : "summon_bosses"), bossId);
}

// The start moment itself counts as started.
bool BossFights::hasStarted(const rapidjson::Value& fight, int64_t now) {
    return now >= JsonTools::integer(fight, "start");
}

// A fight is over when the boss has no health left or its time is up. The end moment already
// counts as over.
bool BossFights::isOver(const rapidjson::Value& fight, int64_t now) {
    return JsonTools::integer(fight, "boss_hp") <= 0 || now >= JsonTools::integer(fight, "end");
}

// The sign tells the state: negative is the time still left, zero or more means over. With an end
// of 1000, a running fight at 940 gives -60, and at 1030 it gives 30. A boss beaten at 940 gives 0
// until the end has passed, and a running fight never gives 0.
int64_t BossFights::killDate(const rapidjson::Value& fight, int64_t now) {
    const int64_t end = JsonTools::integer(fight, "end");
    if (isOver(fight, now)) return std::max<int64_t>(now - end, 0);
    return -std::max<int64_t>(end - now, 1);
}

// Null when the player has not joined or the fight has no proper list. The row points into the
// fight and can be changed in place.
rapidjson::Value* BossFights::joinedRow(rapidjson::Value& fight, int64_t userId) {
    rapidjson::Value* joined = JsonTools::member(fight, "joined");
    if (!joined || !joined->IsArray()) return nullptr;
    for (auto& row : joined->GetArray()) {
        if (JsonTools::integer(row, "user_id", -1) == userId) return &row;
    }
    return nullptr;
}

const rapidjson::Value* BossFights::joinedRow(const rapidjson::Value& fight, int64_t userId) {
    // Casting const away is sound because the other overload only reads, and the row goes back out
    // as const.
    return joinedRow(const_cast<rapidjson::Value&>(fight), userId);
}

}  // namespace gameserver

/*
 * Gives the battle rules one reading of the shared battle state and of the battle fixtures. The
 * world's JSON belongs to the caller; of the functions here only list() changes it, the others
 * search or test what it holds. Fixture lookups fall back to shared empty values, so a missing
 * file or member reads as no opponents, zero figures or the range [0, 0] instead of failing.
 */
#include "server/rules/BattleBoard.h"

#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"

#include <algorithm>

namespace gameserver {

namespace {

constexpr std::string_view kOpponentsFile = "opponents";
constexpr std::string_view kBattlesFile = "battles";

const rapidjson::Value& emptyObject() {
    // Static because callers receive a reference, which must stay valid after the return.
    static const rapidjson::Value empty(rapidjson::kObjectType);
    return empty;
}

const rapidjson::Value& battlesMember(const Catalogue& catalogue, std::string_view name) {
    const auto* file = catalogue.fixture(BattleBoard::kArea, kBattlesFile);
    const auto* found = file ? JsonTools::member(*file, name) : nullptr;
    return found && found->IsObject() ? *found : emptyObject();
}

}  // namespace

rapidjson::Value& BattleBoard::list(rapidjson::Document& world, std::string_view name) {
    // A world of another type is replaced by an empty object and loses what it held; a member that
    // is not an array is likewise replaced below.
    if (!world.IsObject()) world.SetObject();
    rapidjson::Value* found = JsonTools::member(world, name);
    if (!found || !found->IsArray()) {
        JsonTools::set(world, name, rapidjson::Value(rapidjson::kArrayType), world.GetAllocator());
        // Looked up again because the earlier pointer was null or led to the replaced value. The
        // reference returned points into the world, so adding members to it later may move the
        // list.
        found = JsonTools::member(world, name);
    }
    return *found;
}

// Scans both lists, closed entries included: hit_ids 4 and 7 among the bounties and 5 among the
// revenge requests give 8, and empty lists give 1. Deleting the highest entry would let its id be
// given again.
int64_t BattleBoard::nextHitId(const rapidjson::Value& world) {
    int64_t highest = 0;
    for (const std::string_view name : {kBounties, kRevenge}) {
        const auto* entries = JsonTools::member(world, name);
        if (!entries || !entries->IsArray()) continue;
        for (const auto& entry : entries->GetArray()) {
            highest = std::max(highest, JsonTools::integer(entry, "hit_id"));
        }
    }
    return highest + 1;
}

// The pointer leads into the list's own storage, so it must not be kept across a PushBack, which
// may move the entries.
rapidjson::Value* BattleBoard::findHit(rapidjson::Value& list, int64_t hitId) {
    if (!list.IsArray()) return nullptr;
    for (auto& entry : list.GetArray()) {
        if (JsonTools::integer(entry, "hit_id") == hitId) return &entry;
    }
    return nullptr;
}

bool BattleBoard::isOpenBounty(const rapidjson::Value& bounty) {
    const auto* open = JsonTools::member(bounty, "open");
    // A bounty without the member counts as not open, whereas a revenge request without "closed"
    // may still be open.
    return open && open->IsTrue();
}

bool BattleBoard::isOpenRevenge(const rapidjson::Value& posting, int64_t now) {
    const auto* closed = JsonTools::member(posting, "closed");
    // A request is open from 0 to 86399 seconds after its posting; one dated later than `now` is
    // not open.
    const int64_t since = now - JsonTools::integer(posting, "posted_at");
    return !(closed && closed->IsTrue()) && JsonTools::integer(posting, "hit_id") >= 1 &&
           since >= 0 && since < kRevengeSeconds;
}

const rapidjson::Value& BattleBoard::opponents(const Catalogue& catalogue) {
    static const rapidjson::Value none(rapidjson::kArrayType);
    const auto* file = catalogue.fixture(kArea, kOpponentsFile);
    const auto* found = file ? JsonTools::member(*file, "opponents") : nullptr;
    return found && found->IsArray() ? *found : none;
}

std::optional<BattleBoard::Opponent> BattleBoard::opponent(const Catalogue& catalogue,
                                                           int64_t userId) {
    for (const auto& row : opponents(catalogue).GetArray()) {
        // The default of -1 keeps a row without a user_id from matching user 0.
        if (JsonTools::integer(row, "user_id", -1) == userId) {
            // The record pointer leads into the catalogue's fixture, so it is valid only as long
            // as that is.
            return Opponent{&row, JsonTools::text(row, "user_name"),
                            JsonTools::integer(row, "level", 1)};
        }
    }
    return std::nullopt;
}

int64_t BattleBoard::figure(const Catalogue& catalogue, std::string_view name) {
    return JsonTools::integer(battlesMember(catalogue, "figures"), name);
}

BattleBoard::Range BattleBoard::range(const Catalogue& catalogue, std::string_view outcome,
                                      std::string_view name) {
    const auto* pair = JsonTools::member(battlesMember(catalogue, outcome), name);
    // Anything but an array of exactly two 64-bit integers counts as missing, which also keeps
    // GetInt64 from being called on another type.
    if (!pair || !pair->IsArray() || pair->Size() != 2 || !(*pair)[0].IsInt64() ||
        !(*pair)[1].IsInt64()) {
        return {0, 0};
    }
    return {(*pair)[0].GetInt64(), (*pair)[1].GetInt64()};
}

int64_t BattleBoard::trainerFigure(const Catalogue& catalogue, std::string_view name) {
    return JsonTools::integer(battlesMember(catalogue, "trainer"), name);
}

bool BattleBoard::checkFixtures(const Catalogue& catalogue, std::string& error) {
    if (!catalogue.checkRecords(
            kArea, kOpponentsFile, "opponents",
            {"user_id", "level", "nation_id", "clan_logo", "friend_count", "trophy"}, error)) {
        return false;
    }
    for (const std::string_view member : {"figures", "win", "loss", "trainer"}) {
        if (!catalogue.checkObject(kArea, kBattlesFile, member, error)) return false;
    }
    return true;
}

}  // namespace gameserver

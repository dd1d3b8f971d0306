/*
 * Turns a saved world in JSON into one PlayerStore::Change that can then be committed. The shape
 * tests at the start of check() have to pass before placedRecords() runs, because that helper
 * reads "player" and "others" without testing them; seat() therefore calls check() first. seat()
 * then pairs the records with device texts, looks in the store for other holders of the same user
 * ids, and copies the records and the world's areas into the change. The store is just read here,
 * so a refused seating leaves nothing to undo.
 */
#include "server/world/PlayerFixture.h"

#include "server/world/JsonTools.h"

#include <algorithm>
#include <set>
#include <vector>

namespace gameserver {

namespace {

// A record without a user_info gives -1, which check() refuses along with every other id that is
// not positive.
int64_t userIdOf(const rapidjson::Value& record) {
    const auto* info = JsonTools::member(record, "user_info");
    return info ? JsonTools::integer(*info, "user_id", -1) : -1;
}

// Each record of the fixture with the device text it is stored under, the player first: the
// device plays the record of `playerId` (0: the fixture's player), the others are world players.
std::vector<std::pair<std::string, const rapidjson::Value*>> placedRecords(
    const rapidjson::Value& fixture, const std::string& device, int64_t playerId = 0) {
    // The pairs point into `fixture`, which has to outlive the result.
    std::vector<std::pair<std::string, const rapidjson::Value*>> placed;
    const auto place = [&](const rapidjson::Value& record) {
        const int64_t id = userIdOf(record);
        // With playerId 0 the player is recognised by its address in the fixture, not by its id,
        // so no id needs to be known; otherwise the ids decide, and "player" itself can end up
        // among the world players.
        const bool played =
            playerId == 0 ? &record == JsonTools::member(fixture, "player") : id == playerId;
        placed.emplace_back(played ? device : PlayerStore::kWorldPlayerPrefix + std::to_string(id),
                            &record);
    };
    place(*JsonTools::member(fixture, "player"));
    if (const auto* others = JsonTools::member(fixture, "others")) {
        for (const auto& other : others->GetArray()) place(other);
    }
    return placed;
}

constexpr std::string_view kAgeSuffix = "_ago";
constexpr std::string_view kMomentSuffix = "_at";

// A saved world has no clock of its own, so its moments are written as ages: every member
// "<name>_ago" (seconds before the seating) under `value` becomes "<name>_at", the moment itself.
void placeMoments(rapidjson::Value& value, int64_t now, JsonTools::Allocator& allocator) {
    // Arrays and nested objects are walked too, so an age is found at any depth.
    if (value.IsArray()) {
        for (auto& entry : value.GetArray()) placeMoments(entry, now, allocator);
        return;
    }
    if (!value.IsObject()) return;
    // The new members wait here until the loop is over: adding one while iterating could move the
    // object's members and leave the iterator pointing at freed memory.
    std::vector<std::pair<std::string, int64_t>> moments;
    for (auto member = value.MemberBegin(); member != value.MemberEnd();) {
        const std::string_view name(member->name.GetString(), member->name.GetStringLength());
        // A member named just "_ago" is left as it is, and so is one whose value is not an
        // integer. With now = 1000, "left_ago": 250 becomes "left_at": 750.
        if (name.size() > kAgeSuffix.size() && name.ends_with(kAgeSuffix) &&
            member->value.IsInt64()) {
            moments.emplace_back(std::string(name.substr(0, name.size() - kAgeSuffix.size())) +
                                     std::string(kMomentSuffix),
                                 now - member->value.GetInt64());
            // The name is a view into the member, so the new name is built before the erase;
            // EraseMember returns the member that follows, hence no increment.
            member = value.EraseMember(member);
            continue;
        }
        placeMoments(member->value, now, allocator);
        ++member;
    }
    for (const auto& [name, moment] : moments)
        JsonTools::setInteger(value, name, moment, allocator);
}

// Gives the copy an allocator of its own, so it stays valid after the source is gone and can be
// moved into a change.
rapidjson::Document copyOf(const rapidjson::Value& value) {
    rapidjson::Document copy;
    copy.CopyFrom(value, copy.GetAllocator());
    return copy;
}

}  // namespace

bool PlayerFixture::check(const rapidjson::Value& fixture, std::string& error) {
    const auto* player = JsonTools::member(fixture, "player");
    if (!player || !player->IsObject()) {
        error = "\"player\" must be an object";
        return false;
    }
    const auto* others = JsonTools::member(fixture, "others");
    if (others && !others->IsArray()) {
        error = "\"others\" must be an array";
        return false;
    }
    const auto* world = JsonTools::member(fixture, "world");
    if (world && !world->IsObject()) {
        error = "\"world\" must be an object";
        return false;
    }
    if (world) {
        for (const auto& area : world->GetObject()) {
            if (area.value.IsObject()) continue;
            error = "the world's \"" + std::string(area.name.GetString()) + "\" must be an object";
            return false;
        }
    }
    std::set<int64_t> ids;
    // The device text does not matter here, just the records, so an empty one is passed.
    for (const auto& [device, record] : placedRecords(fixture, "")) {
        const int64_t id = userIdOf(*record);
        if (!record->IsObject() || id <= 0) {
            error = "every record needs a user_info with a positive integer user_id";
            return false;
        }
        // insert() reports false for an id already seen; two records with one id would leave
        // lookups by user id ambiguous.
        if (!ids.insert(id).second) {
            error = "the user id " + std::to_string(id) + " is given twice";
            return false;
        }
    }
    return true;
}

std::optional<PlayerStore::Change> PlayerFixture::seat(const rapidjson::Value& fixture,
                                                       const std::string& device,
                                                       const PlayerStore& store, int64_t now,
                                                       std::string& error, int64_t playerId) {
    if (!check(fixture, error)) return std::nullopt;
    const auto placed = placedRecords(fixture, device, playerId);
    // This can fail just for a playerId other than 0, as the fixture's player is otherwise placed
    // under the device.
    if (std::none_of(placed.begin(), placed.end(),
                     [&](const auto& entry) { return entry.first == device; })) {
        error = "the fixture has no player " + std::to_string(playerId);
        return std::nullopt;
    }
    const auto isPlaced = [&](const std::string& text) {
        return std::any_of(placed.begin(), placed.end(),
                           [&](const auto& entry) { return entry.first == text; });
    };
    // The device plays one of this world's players already: this is the world seated again,
    // perhaps as another of its players.
    const bool reseated = std::any_of(placed.begin(), placed.end(), [&](const auto& entry) {
        const std::string* holder = store.deviceOfUserId(userIdOf(*entry.second));
        return holder && *holder == device;
    });
    PlayerStore::Change change;
    for (const auto& [key, record] : placed) {
        const int64_t id = userIdOf(*record);
        const std::string* holder = store.deviceOfUserId(id);
        // A holder that is itself placed needs no care, because this same change overwrites its
        // record.
        if (holder && *holder != key && !isPlaced(*holder)) {
            // Seated again, the world's players move between the device and the world; anybody
            // else's player keeps its id.
            if (!reseated || !holder->starts_with(PlayerStore::kWorldPlayerPrefix)) {
                error = "the user id " + std::to_string(id) + " belongs to a stored player already";
                return std::nullopt;
            }
            // A null document tells commit() to erase the entry. Say the device played id 5 beside
            // world player 7 and is seated again as 7: 5 goes to its world key, 7 to the device,
            // and the old world entry of 7 is erased, so no id is stored twice.
            change.players[*holder] = rapidjson::Document();
        }
        change.players[key] = copyOf(*record);
    }
    if (const auto* world = JsonTools::member(fixture, "world")) {
        for (const auto& area : world->GetObject()) {
            const std::string name(area.name.GetString(), area.name.GetStringLength());
            // Starting from the stored area keeps those members the fixture does not name; the
            // ones it names are replaced whole.
            rapidjson::Document state = copyOf(store.world(name));
            for (const auto& member : area.value.GetObject()) {
                // Copied with the allocator of `state`, which will own the value; the ages are
                // converted in this copy and the fixture stays unchanged.
                rapidjson::Value placedValue(member.value, state.GetAllocator());
                placeMoments(placedValue, now, state.GetAllocator());
                JsonTools::set(
                    state, std::string_view(member.name.GetString(), member.name.GetStringLength()),
                    std::move(placedValue), state.GetAllocator());
            }
            change.world[name] = std::move(state);
        }
    }
    return change;
}

}  // namespace gameserver

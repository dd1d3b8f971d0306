#include "server/world/PlayerFixture.h"

#include "server/world/JsonTools.h"

#include <set>
#include <vector>

namespace gameserver {

namespace {

int64_t userIdOf(const rapidjson::Value& record) {
    const auto* info = JsonTools::member(record, "user_info");
    return info ? JsonTools::integer(*info, "user_id", -1) : -1;
}

// Each record of the fixture with the device text it is stored under, the player first.
std::vector<std::pair<std::string, const rapidjson::Value*>> placedRecords(
    const rapidjson::Value& fixture, const std::string& device) {
    std::vector<std::pair<std::string, const rapidjson::Value*>> placed;
    placed.emplace_back(device, JsonTools::member(fixture, "player"));
    if (const auto* others = JsonTools::member(fixture, "others")) {
        for (const auto& other : others->GetArray()) {
            placed.emplace_back(PlayerStore::kWorldPlayerPrefix + std::to_string(userIdOf(other)),
                                &other);
        }
    }
    return placed;
}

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
    for (const auto& [device, record] : placedRecords(fixture, "")) {
        const int64_t id = userIdOf(*record);
        if (!record->IsObject() || id <= 0) {
            error = "every record needs a user_info with a positive integer user_id";
            return false;
        }
        if (!ids.insert(id).second) {
            error = "the user id " + std::to_string(id) + " is given twice";
            return false;
        }
    }
    return true;
}

std::optional<PlayerStore::Change> PlayerFixture::seat(const rapidjson::Value& fixture,
                                                       const std::string& device,
                                                       const PlayerStore& store,
                                                       std::string& error) {
    if (!check(fixture, error)) return std::nullopt;
    PlayerStore::Change change;
    for (const auto& [key, record] : placedRecords(fixture, device)) {
        const int64_t id = userIdOf(*record);
        const std::string* holder = store.deviceOfUserId(id);
        if (holder && *holder != key) {
            error = "the user id " + std::to_string(id) + " belongs to a stored player already";
            return std::nullopt;
        }
        change.players[key] = copyOf(*record);
    }
    if (const auto* world = JsonTools::member(fixture, "world")) {
        for (const auto& area : world->GetObject()) {
            const std::string name(area.name.GetString(), area.name.GetStringLength());
            rapidjson::Document state = copyOf(store.world(name));
            for (const auto& member : area.value.GetObject()) {
                JsonTools::set(
                    state, std::string_view(member.name.GetString(), member.name.GetStringLength()),
                    rapidjson::Value(member.value, state.GetAllocator()), state.GetAllocator());
            }
            change.world[name] = std::move(state);
        }
    }
    return change;
}

}  // namespace gameserver

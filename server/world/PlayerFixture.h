#pragma once

#include "server/world/PlayerStore.h"

#include <rapidjson/document.h>

#include <optional>
#include <string>

namespace gameserver {

// A saved world to start from: one player, the players around them and the state the areas
// share, as server/data/players/<name>.json holds it:
//   {"player": {record}, "others": [{record}, ...], "world": {"<area>": {...}}}
// A record is a player's stored state (PlayerRecord); every record's user_info carries its
// user_id, which the records use to name each other (clan members, allies, invitations).
class PlayerFixture {
public:
    // Whether `fixture` has that shape, with distinct positive user ids; `error` says why not.
    static bool check(const rapidjson::Value& fixture, std::string& error);

    // The change that makes the fixture's player the device's player, stores the others under
    // PlayerStore::kWorldPlayerPrefix and their id, and sets the world's members the fixture
    // names. With a playerId the device plays that record of the fixture instead, and the
    // fixture's player becomes one of the others (to play the veteran's world as a member of
    // its clan, say). The world's ages become moments before `now`: a member "posted_ago": 600
    // of its state is seated as "posted_at": now - 600. Nothing when the fixture is malformed, has
    // no record of playerId, or one of its ids belongs to a player stored elsewhere (seating the
    // same fixture for the same device again is allowed).
    static std::optional<PlayerStore::Change> seat(const rapidjson::Value& fixture,
                                                   const std::string& device,
                                                   const PlayerStore& store, int64_t now,
                                                   std::string& error, int64_t playerId = 0);
};

}  // namespace gameserver

#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace gameserver {

// The players, one state object per device (keyed by the deciphered device text), kept in
// memory and in "players.json" of the data folder. Every change is written whole to a temporary
// file that then replaces the old one, so a crash leaves either the old or the new file, never a
// torn one; a change whose file could not be written is not kept in memory either.
//
// Not thread-safe: the caller serialises access.
class PlayerStore {
public:
    static constexpr const char* kFileName = "players.json";

    // An empty folder keeps the players in memory only.
    explicit PlayerStore(std::filesystem::path folder);

    // Reads the file when there is one. A file that cannot be read or understood is an error
    // and is left untouched: the server must not start and overwrite it.
    bool load(std::string& error);

    // The device's state, or null.
    const rapidjson::Value* find(const std::string& device) const;
    // The state of the player with this user_id, or null.
    const rapidjson::Value* findByUserId(int64_t userId) const;
    size_t size() const { return m_players.size(); }

    // A new user id; it is kept with the next successful commit.
    int64_t allocateUserId() { return m_nextUserId++; }

    // Makes `state` the device's state (a null value removes the player) once the store has
    // been saved with it. False, and nothing changed, when saving failed.
    bool commit(const std::string& device, rapidjson::Document state, std::string& error);

private:
    bool save(const std::string& device, const rapidjson::Value& state, std::string& error) const;

    std::filesystem::path m_folder;
    std::map<std::string, rapidjson::Document> m_players;
    int64_t m_nextUserId = 1001;
};

}  // namespace gameserver

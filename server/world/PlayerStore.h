#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace gameserver {

// The players, one state object per device (keyed by the deciphered device text), and the
// state the areas share between players (the world, one object per area: clans, events),
// kept in memory and in "players.json" of the data folder. Players that no device plays (the
// other members of a saved world) are kept under a made-up device text (kWorldPlayerPrefix). Every
// change is written whole to a temporary file that then replaces the old one, so a crash leaves
// either the old or the new file, never a torn one; a change whose file could not be written is not
// kept in memory either.
//
// Saving grouped (setGroupedSaving), a commit changes the memory at once and counts a generation;
// StoreSaver then writes every change made so far in one file, and a failed write rolls the
// memory back to the file last written (rollBack), so that every change it held is undone.
//
// Not thread-safe: the caller serialises access.
class PlayerStore {
public:
    static constexpr const char* kFileName = "players.json";
    // The device text under which a player of a saved world that no device plays is stored.
    static constexpr const char* kWorldPlayerPrefix = "world player ";

    // Several changes saved together: all of them or none.
    struct Change {
        // By device text; a null document removes the player.
        std::map<std::string, rapidjson::Document> players;
        // By area name; replaces the area's shared state (a null document removes it).
        std::map<std::string, rapidjson::Document> world;
    };

    // An empty folder keeps the players in memory only.
    explicit PlayerStore(std::filesystem::path folder);

    // Reads the file when there is one. A file that cannot be read or understood is an error
    // and is left untouched: the server must not start and overwrite it.
    bool load(std::string& error);

    // The device's state, or null.
    const rapidjson::Value* find(const std::string& device) const;
    // The state of the player with this user_id, or null.
    const rapidjson::Value* findByUserId(int64_t userId) const;
    // The device text of the player with this user_id, or null.
    const std::string* deviceOfUserId(int64_t userId) const;
    // Every player by device text, in the order of the texts.
    const std::map<std::string, rapidjson::Document>& players() const { return m_players; }
    // The area's shared state; an empty object when the area has stored none.
    const rapidjson::Value& world(const std::string& area) const;
    size_t size() const { return m_players.size(); }

    // A new user id, above every id stored; it is kept with the next successful commit.
    int64_t allocateUserId() { return m_nextUserId++; }

    // Makes `state` the device's state (a null value removes the player) once the store has
    // been saved with it. False, and nothing changed, when saving failed.
    bool commit(const std::string& device, rapidjson::Document state, std::string& error);
    // Makes every change of `change` once the store has been saved with all of them.
    bool commit(Change change, std::string& error);

    // Grouped saving: commit() writes nothing, and generation() counts the commits made.
    void setGroupedSaving(bool grouped) { m_grouped = grouped; }
    // Commits made while saving grouped with a folder (0 while nothing waits to be written).
    uint64_t generation() const { return m_generation; }
    // The file's text for the state in memory.
    std::string text() const { return textWith(Change{}); }
    // Writes `text` as the file, flushed to disk; touches nothing in memory, so that it may run
    // while others change the store.
    bool write(std::string_view text, std::string& error) const;
    // `text` is now the file on disk: the state a rollBack() returns to.
    void keepWritten(std::string text) { m_written = std::move(text); }
    // The state of the file last written (or read); user ids stay allocated.
    void rollBack();

private:
    std::string textWith(const Change& change) const;
    bool read(const std::string& text, const std::filesystem::path& file, std::string& error);
    void noteUserId(const rapidjson::Value& state);

    std::filesystem::path m_folder;
    std::map<std::string, rapidjson::Document> m_players;
    std::map<std::string, rapidjson::Document> m_world;
    int64_t m_nextUserId = 1001;
    bool m_grouped = false;
    uint64_t m_generation = 0;
    // The text of the file as last written or read; empty when there was none.
    std::string m_written;
};

}  // namespace gameserver

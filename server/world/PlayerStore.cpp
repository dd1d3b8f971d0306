/*
 * Holds the players and the world's areas in memory and mirrors them in one JSON file. load()
 * fills the maps through read(); commit() builds the text as it will be after a change, writes it
 * through replaceFile(), and touches the maps once that has succeeded. While a group is open,
 * commit() changes memory alone, and rollBack() returns to m_written, the last text known to match
 * the file. In a change, a null document means removal, for players and areas alike, and both
 * commit() and the text builder honour that.
 */
#include "server/world/PlayerStore.h"

#include "server/world/JsonTools.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace gameserver {

namespace {

// Written by textWith() and compared by read(), which refuses any other number, so changing it
// makes existing files unreadable to this store.
constexpr int kFormat = 1;

// write() may take fewer bytes than offered, so the loop moves on by what was taken; a call
// interrupted by a signal is simply repeated.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Writes `text` to `file` through a temporary file beside it, flushed to disk before the
// rename, so that readers only ever see a whole file.
bool replaceFile(const std::filesystem::path& file, std::string_view text, std::string& error) {
    // Kept in the same folder so that the rename stays within one file system, where it replaces
    // the target in one step.
    const std::filesystem::path temporary = file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write " + temporary.string() + ": " + std::strerror(errno);
        return false;
    }
    // The flush is tried just after a complete write; both must succeed before the old file may be
    // replaced.
    const bool written = writeAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    // Saved first because close() can overwrite errno.
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        error = "cannot write " + temporary.string() + ": " + std::strerror(savedErrno);
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        error = "cannot replace " + file.string() + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place by now, so failing to open the folder does not turn the
    // result into an error.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

// The next free user id once `state` is stored.
int64_t nextUserIdWith(const rapidjson::Value& state, int64_t next) {
    const auto* info = JsonTools::member(state, "user_info");
    // With next = 1001, a stored id of 1500 gives 1501, while an id of 7 leaves 1001: the counter
    // never goes down.
    return info ? std::max(next, JsonTools::integer(*info, "user_id") + 1) : next;
}

}  // namespace

PlayerStore::PlayerStore(std::filesystem::path folder) : m_folder(std::move(folder)) {}

bool PlayerStore::load(std::string& error) {
    m_players.clear();
    m_world.clear();
    m_written.clear();
    // Reset before read(), which takes the maximum with the current value and would otherwise
    // carry over the counter of an earlier load.
    m_nextUserId = 1001;
    // Without a folder the store lives in memory and there is nothing to read.
    if (m_folder.empty()) return true;
    std::error_code code;
    std::filesystem::create_directories(m_folder, code);
    if (code) {
        error = "cannot create " + m_folder.string() + ": " + code.message();
        return false;
    }
    const auto file = m_folder / kFileName;
    // No file yet means a fresh start, not an error; m_written stays empty, which rollBack() takes
    // as an empty store.
    if (!std::filesystem::exists(file, code)) return true;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::ostringstream stream;
    stream << in.rdbuf();
    std::string text = stream.str();
    // m_written is set after a successful read, so it never holds a text that read() refused.
    if (!read(text, file, error)) return false;
    m_written = std::move(text);
    return true;
}

// Replaces the maps with what `text` holds. `file` serves the error messages and is not opened
// here, which lets rollBack() pass a text from memory.
bool PlayerStore::read(const std::string& text, const std::filesystem::path& file,
                       std::string& error) {
    m_players.clear();
    m_world.clear();
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    const auto* players = JsonTools::member(document, "players");
    if (document.HasParseError() || JsonTools::integer(document, "format", -1) != kFormat ||
        !players || !players->IsArray()) {
        error = file.string() + " is not a player file of this server; it was left as it is";
        return false;
    }
    for (const auto& entry : players->GetArray()) {
        const auto* device = JsonTools::member(entry, "device");
        const auto* state = JsonTools::member(entry, "state");
        if (!device || !device->IsString() || !state || !state->IsObject()) {
            error = file.string() + " holds a damaged player entry; it was left as it is";
            // Entries read before the damaged one are dropped, so a failed read does not leave
            // part of the players behind.
            m_players.clear();
            return false;
        }
        // Copied into a document of its own, because the parsed one is freed on return; players
        // can then be replaced one at a time.
        rapidjson::Document copy;
        copy.CopyFrom(*state, copy.GetAllocator());
        m_players[std::string(device->GetString(), device->GetStringLength())] = std::move(copy);
    }
    m_world.clear();
    if (const auto* world = JsonTools::member(document, "world")) {
        if (!world->IsObject()) {
            error = file.string() + " holds a damaged world; it was left as it is";
            m_players.clear();
            return false;
        }
        for (const auto& area : world->GetObject()) {
            rapidjson::Document copy;
            copy.CopyFrom(area.value, copy.GetAllocator());
            m_world[std::string(area.name.GetString(), area.name.GetStringLength())] =
                std::move(copy);
        }
    }
    // The current counter takes part, so rolling back does not lower it. If the text says 1005 and
    // the counter has reached 1008, it stays 1008 and ids given out meanwhile are not reused.
    m_nextUserId =
        std::max<int64_t>({JsonTools::integer(document, "next_user_id", 1001), 1001, m_nextUserId});
    // Guards against a next_user_id that lags behind the ids actually stored.
    for (const auto& [device, state] : m_players) noteUserId(state);
    return true;
}

void PlayerStore::noteUserId(const rapidjson::Value& state) {
    m_nextUserId = nextUserIdWith(state, m_nextUserId);
}

const rapidjson::Value* PlayerStore::find(const std::string& device) const {
    const auto found = m_players.find(device);
    return found == m_players.end() ? nullptr : &found->second;
}

// Searches all players one by one, as the map is keyed by device. The result points into the store
// and must not be used after its player is removed or the store is loaded again.
const rapidjson::Value* PlayerStore::findByUserId(int64_t userId) const {
    for (const auto& [device, state] : m_players) {
        const auto* info = JsonTools::member(state, "user_info");
        if (info && JsonTools::integer(*info, "user_id", -1) == userId) return &state;
    }
    return nullptr;
}

// Points at the map's own key, so copy the text if it is needed beyond the removal of that player.
const std::string* PlayerStore::deviceOfUserId(int64_t userId) const {
    for (const auto& [device, state] : m_players) {
        const auto* info = JsonTools::member(state, "user_info");
        if (info && JsonTools::integer(*info, "user_id", -1) == userId) return &device;
    }
    return nullptr;
}

const rapidjson::Value& PlayerStore::world(const std::string& area) const {
    // One shared object answers for every unknown area, so callers can read members without
    // testing for null.
    static const rapidjson::Value empty(rapidjson::kObjectType);
    const auto found = m_world.find(area);
    return found == m_world.end() ? empty : found->second;
}

bool PlayerStore::commit(const std::string& device, rapidjson::Document state, std::string& error) {
    Change change;
    change.players[device] = std::move(state);
    return commit(std::move(change), error);
}

// Order matters: the text is built while `change` still holds its states, then written, and the
// maps are updated last. A failed write returns with memory and m_written as they were.
bool PlayerStore::commit(Change change, std::string& error) {
    if (m_folder.empty()) {
        // Kept in memory only.
    } else if (m_grouped) {
        // Inside a group nothing is written here; the change just counts as one more step.
        ++m_generation;
    } else if (std::string text = textWith(change); write(text, error)) {
        m_written = std::move(text);
    } else {
        return false;
    }
    for (auto& [device, state] : change.players) {
        if (state.IsNull()) {
            m_players.erase(device);
            continue;
        }
        // Noted before the move, which leaves `state` empty.
        noteUserId(state);
        m_players[device] = std::move(state);
    }
    for (auto& [area, state] : change.world) {
        if (state.IsNull()) {
            m_world.erase(area);
        } else {
            m_world[area] = std::move(state);
        }
    }
    return true;
}

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// The value of `key` after the change: the changed one, or else the stored one (null for none).
template <class Map>
const rapidjson::Value* afterChange(const Map& stored, const Map& changed, const std::string& key) {
    const auto found = changed.find(key);
    // A key present with a null value is a removal, so the stored value must not show through; a
    // key absent from the change falls back to the stored one.
    if (found != changed.end()) return found->second.IsNull() ? nullptr : &found->second;
    const auto kept = stored.find(key);
    return kept == stored.end() ? nullptr : &kept->second;
}

// The keys of both maps, in order, once each.
template <class Map>
std::vector<std::string> keysOfBoth(const Map& stored, const Map& changed) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : stored) keys.push_back(key);
    for (const auto& [key, value] : changed) {
        // Keys in both maps are taken from the first. Stored a, b and changed b, c give a, b, c.
        if (!stored.count(key)) keys.push_back(key);
    }
    // Sorting gives the entries a fixed order in the text, whatever order the changes arrived in.
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

void PlayerStore::rollBack() {
    // No text has been read or written since load(), so the state to return to is an empty one.
    if (m_written.empty()) {
        m_players.clear();
        m_world.clear();
        return;
    }
    std::string error;
    // The text was written by this store, or read by load(): it reads back.
    read(m_written, m_folder / kFileName, error);
}

// Leaves m_written alone; the caller stores the text there once this returns true.
bool PlayerStore::write(std::string_view text, std::string& error) const {
    return replaceFile(m_folder / kFileName, text, error);
}

// Describes the store as it will be with `change` applied, without applying it, so commit() can
// still give up if the write fails.
std::string PlayerStore::textWith(const Change& change) const {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("format");
    writer.Int(kFormat);
    writer.Key("next_user_id");
    // Worked out on a local copy, since the member may move on just after the write has succeeded.
    int64_t nextUserId = m_nextUserId;
    for (const auto& [device, state] : change.players)
        nextUserId = nextUserIdWith(state, nextUserId);
    writer.Int64(nextUserId);
    writer.Key("players");
    writer.StartArray();
    for (const auto& device : keysOfBoth(m_players, change.players)) {
        const auto* state = afterChange(m_players, change.players, device);
        // Null here means the change removes this player, so the entry is left out.
        if (!state) continue;
        writer.StartObject();
        writer.Key("device");
        // The length is passed so that the whole key is written even if it contains a zero
        // character.
        writer.String(device.data(), static_cast<rapidjson::SizeType>(device.size()));
        writer.Key("state");
        state->Accept(writer);
        writer.EndObject();
    }
    writer.EndArray();
    writer.Key("world");
    writer.StartObject();
    for (const auto& area : keysOfBoth(m_world, change.world)) {
        const auto* state = afterChange(m_world, change.world, area);
        if (!state) continue;
        writer.Key(area.data(), static_cast<rapidjson::SizeType>(area.size()));
        state->Accept(writer);
    }
    writer.EndObject();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace gameserver

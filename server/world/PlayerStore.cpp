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

namespace gameserver {

namespace {

constexpr int kFormat = 1;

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
    const std::filesystem::path temporary = file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write " + temporary.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool written = writeAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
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
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

}  // namespace

PlayerStore::PlayerStore(std::filesystem::path folder) : m_folder(std::move(folder)) {}

bool PlayerStore::load(std::string& error) {
    m_players.clear();
    if (m_folder.empty()) return true;
    std::error_code code;
    std::filesystem::create_directories(m_folder, code);
    if (code) {
        error = "cannot create " + m_folder.string() + ": " + code.message();
        return false;
    }
    const auto file = m_folder / kFileName;
    if (!std::filesystem::exists(file, code)) return true;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::ostringstream stream;
    stream << in.rdbuf();
    const std::string text = stream.str();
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
            m_players.clear();
            return false;
        }
        rapidjson::Document copy;
        copy.CopyFrom(*state, copy.GetAllocator());
        m_players[std::string(device->GetString(), device->GetStringLength())] = std::move(copy);
    }
    m_nextUserId = std::max<int64_t>(JsonTools::integer(document, "next_user_id", 1001), 1001);
    for (const auto& [device, state] : m_players) {
        const auto* info = JsonTools::member(state, "user_info");
        if (info) m_nextUserId = std::max(m_nextUserId, JsonTools::integer(*info, "user_id") + 1);
    }
    return true;
}

const rapidjson::Value* PlayerStore::find(const std::string& device) const {
    const auto found = m_players.find(device);
    return found == m_players.end() ? nullptr : &found->second;
}

const rapidjson::Value* PlayerStore::findByUserId(int64_t userId) const {
    for (const auto& [device, state] : m_players) {
        const auto* info = JsonTools::member(state, "user_info");
        if (info && JsonTools::integer(*info, "user_id", -1) == userId) return &state;
    }
    return nullptr;
}

bool PlayerStore::commit(const std::string& device, rapidjson::Document state, std::string& error) {
    if (!save(device, state, error)) return false;
    if (state.IsNull()) {
        m_players.erase(device);
    } else {
        m_players[device] = std::move(state);
    }
    return true;
}

bool PlayerStore::save(const std::string& device, const rapidjson::Value& state,
                       std::string& error) const {
    if (m_folder.empty()) return true;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    const auto writeEntry = [&writer](const std::string& key, const rapidjson::Value& value) {
        writer.StartObject();
        writer.Key("device");
        writer.String(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        writer.Key("state");
        value.Accept(writer);
        writer.EndObject();
    };
    writer.StartObject();
    writer.Key("format");
    writer.Int(kFormat);
    writer.Key("next_user_id");
    writer.Int64(m_nextUserId);
    writer.Key("players");
    writer.StartArray();
    bool written = false;
    for (const auto& [key, value] : m_players) {
        if (key == device) {
            if (!state.IsNull()) writeEntry(key, state);
            written = true;
        } else {
            writeEntry(key, value);
        }
    }
    if (!written && !state.IsNull()) writeEntry(device, state);
    writer.EndArray();
    writer.EndObject();
    return replaceFile(m_folder / kFileName, std::string_view(buffer.GetString(), buffer.GetSize()),
                       error);
}

}  // namespace gameserver

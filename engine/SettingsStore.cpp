/*
 * Holds boolean and integer settings in memory and keeps them in a JSON file. open loads the file,
 * the getters and setters work on m_values alone, and flush writes the whole set back. m_dirty
 * marks changes not yet written, so close writes only when there are some. A missing or corrupt
 * file is logged and gives an empty store.
 */
#include "engine/SettingsStore.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace engine {

SettingsStore& SettingsStore::instance() {
    static SettingsStore store;
    return store;
}

void SettingsStore::open(const std::string& path) {
    // Must run before m_path changes, so that unsaved values go to the old file and don't mix with
    // the new one's.
    close();
    // A relative path is placed under the writable directory; one starting with a slash is used as
    // it is.
    const bool absolute = !path.empty() && path.front() == '/';
    m_path = absolute ? path : FileUtils::instance().writablePath() + path;
    readFile();
}

void SettingsStore::close() {
    if (isOpen() && m_dirty) flush();
    m_values.clear();
    m_path.clear();
    m_dirty = false;
}

void SettingsStore::readFile() {
    const std::optional<std::string> bytes = FileUtils::instance().readFile(m_path);
    if (!bytes) {
        Log::print("settings file missing or unreadable, starting empty: %s", m_path.c_str());
        return;
    }
    rapidjson::Document document;
    // Iterative: a file nested however deep cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(bytes->data(), bytes->size());
    if (document.HasParseError() || !document.IsObject()) {
        Log::print("settings file corrupt, starting empty: %s", m_path.c_str());
        return;
    }
    // Loading doesn't set m_dirty, as these values are already on disk. If a key occurs twice, the
    // last usable value wins.
    for (const auto& member : document.GetObject()) {
        const std::string key(member.name.GetString(), member.name.GetStringLength());
        if (member.value.IsBool()) {
            m_values[key] = member.value.GetBool();
        } else if (member.value.IsInt()) {
            m_values[key] = static_cast<int32_t>(member.value.GetInt());
        } else {
            Log::print("settings file: ignored value of %s", key.c_str());
        }
    }
}

bool SettingsStore::contains(const std::string& key) const {
    return m_values.count(key) != 0;
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) return defaultValue;
    // A value stored as the other type counts as absent: getBool on an integer 1 returns the
    // default, not true.
    const bool* value = std::get_if<bool>(&found->second);
    return value ? *value : defaultValue;
}

int32_t SettingsStore::getInt(const std::string& key, int32_t defaultValue) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) return defaultValue;
    const int32_t* value = std::get_if<int32_t>(&found->second);
    return value ? *value : defaultValue;
}

void SettingsStore::setBool(const std::string& key, bool value) {
    // Replaces whatever the key held, including an integer, so a setting can change its type.
    m_values[key] = value;
    m_dirty = true;
}

void SettingsStore::setInt(const std::string& key, int32_t value) {
    m_values[key] = value;
    m_dirty = true;
}

bool SettingsStore::flush() {
    if (!isOpen()) {
        Log::print("settings not written: no settings file is open");
        return false;
    }
    if (!FileUtils::instance().writeFile(m_path, serialized())) return false;
    // Cleared only after a successful write, so a failed one leaves the changes marked for the
    // next flush or close.
    m_dirty = false;
    return true;
}

std::string SettingsStore::serialized() const {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : m_values) {
        // The length is passed along so that a key containing a zero byte is written whole, just
        // as readFile reads it.
        writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        if (const bool* flag = std::get_if<bool>(&value)) {
            writer.Bool(*flag);
        } else {
            writer.Int(std::get<int32_t>(value));
        }
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace engine

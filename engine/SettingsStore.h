#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

// The stored key-value settings: booleans and 32-bit integers kept in one file under the
// writable directory. A reader passes the default it wants for a key that was never set. Setters
// change the values in memory; flush writes them all to the file at once, replacing it
// atomically. Main thread only.
class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.json";

    static SettingsStore& instance();

    // Reads the store kept in the file at path; a relative path is taken under the writable
    // path, so open(kFileName) is the usual call. A missing file gives an empty store; a corrupt
    // one too, with a log line, and the next flush replaces it. Values set but not flushed in a
    // store open before are written first.
    void open(const std::string& path);
    // Writes what is not flushed yet, then forgets every value.
    void close();
    bool isOpen() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }

    bool contains(const std::string& key) const;
    // The stored value, or defaultValue when the key is unset or holds the other kind.
    bool getBool(const std::string& key, bool defaultValue) const;
    int32_t getInt(const std::string& key, int32_t defaultValue) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int32_t value);

    // Writes every value to the file. False (logged) when no file is open or writing fails.
    bool flush();

private:
    using Stored = std::variant<bool, int32_t>;

    void readFile();
    std::string serialized() const;

    std::map<std::string, Stored> m_values;
    std::string m_path;
    bool m_dirty = false;
};

}  // namespace engine

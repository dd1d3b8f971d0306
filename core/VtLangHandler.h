#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Value.h"

// The localisation table: "lang/<language number>.plist" (7 on a Korean device, 0 otherwise),
// loaded once at first use. A key the table lacks, or whose text is empty, stands for itself, so
// keys double as English fallbacks ("Error", "Network Error", "OK"). Each key asked for that the
// table lacks is reported once in the log ("lang key missing : KEY"), so that a run shows the
// gaps of its language file. Main thread only.
class VtLangHandler {
public:
    static VtLangHandler* getInstance();
    // The text of key. The reference stays valid until unload(): every key asked for is kept
    // with its text, so that asking again (a list asks for the same few keys on every row) is
    // one look-up that makes no string, whether the table has the key or not.
    static const std::string& valueForKey(std::string_view key);

    // Forgets the table so that the next lookup loads the file again (tests).
    static void unload();

private:
    // Hashes a key given as any kind of text, so that a look-up makes no string.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };

    VtLangHandler() = default;
    void load();
    // The text of a key asked for the first time, kept; a key the table lacks is reported.
    const std::string& resolve(std::string_view key);

    engine::ValueMap m_table;
    std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>> m_resolved;
};

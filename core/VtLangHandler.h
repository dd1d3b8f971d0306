#pragma once

#include <array>
#include <cstdint>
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

    using Resolved = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;
    using Entry = Resolved::value_type;

    VtLangHandler() = default;
    void load();
    // The key with its text; a key asked for the first time is kept with its text, and
    // reported when the table lacks it.
    const Entry& resolve(std::string_view key);

    // A key asked for lately, in a slot chosen by where the caller's text lies: a list's rows
    // ask with the same literal every time, so the slot holds it and only its letters are
    // compared. A slot chosen by a text of other letters is simply looked up again.
    struct RecentKey {
        const std::string* key = nullptr;  // both in m_resolved
        const std::string* text = nullptr;
    };
    static constexpr size_t kRecentKeys = 64;
    static size_t recentSlotOf(std::string_view key) {
        return (reinterpret_cast<uintptr_t>(key.data()) >> 2) % kRecentKeys;
    }

    engine::ValueMap m_table;
    Resolved m_resolved;
    std::array<RecentKey, kRecentKeys> m_recent{};
};

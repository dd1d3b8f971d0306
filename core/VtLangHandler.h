#pragma once

#include <string>
#include <unordered_set>

#include "engine/Value.h"

// The localisation table: "lang/<language number>.plist" (7 on a Korean device, 0 otherwise),
// loaded once at first use. A key the table lacks, or whose text is empty, stands for itself, so
// keys double as English fallbacks ("Error", "Network Error", "OK"). Each key asked for that the
// table lacks is reported once in the log ("lang key missing : KEY"), so that a run shows the
// gaps of its language file. Main thread only.
class VtLangHandler {
public:
    static VtLangHandler* getInstance();
    static std::string valueForKey(const std::string& key);

    // Forgets the table so that the next lookup loads the file again (tests).
    static void unload();

private:
    VtLangHandler() = default;
    void load();
    void reportMissing(const std::string& key);

    engine::ValueMap m_table;
    std::unordered_set<std::string> m_reported;
};

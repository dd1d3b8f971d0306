/*
 * Finds the text of a key in three stores tried in order: a small array of recent keys, a map of
 * keys already asked for, and the table read from the language file. A miss in one falls through
 * to the next, and the answer is kept in the first two. The array holds pointers into the map,
 * which is sound because an unordered_map leaves its entries in place when it grows. Deleting the
 * instance drops all three together, so references handed out earlier end there.
 */
#include "core/VtLangHandler.h"

#include "core/SameText.h"
#include "core/VtLibHandler.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

VtLangHandler*& instanceSlot() {
    static VtLangHandler* instance = nullptr;
    return instance;
}

}  // namespace

VtLangHandler* VtLangHandler::getInstance() {
    VtLangHandler*& instance = instanceSlot();
    if (!instance) {
        instance = new VtLangHandler();
        instance->load();
    }
    return instance;
}

void VtLangHandler::unload() {
    VtLangHandler*& instance = instanceSlot();
    delete instance;
    instance = nullptr;
}

void VtLangHandler::load() {
    const std::string path = "lang/" + std::to_string(VtLibHandler::getDeviceLanguage()) + ".plist";
    engine::Log::print("load lang file : %s", path.c_str());
    // A missing or unreadable file gives an empty table: every key then stands for itself.
    m_table = engine::FileUtils::instance().valueMapFromFile(path);
}

const VtLangHandler::Entry& VtLangHandler::resolve(std::string_view key) {
    const auto found = m_resolved.find(key);
    if (found != m_resolved.end()) return *found;
    std::string name(key);
    const auto inTable = m_table.find(name);
    std::string text = inTable == m_table.end() ? std::string() : inTable->second.asString();
    if (text.empty()) {
        engine::Log::print("lang key missing : %s", name.c_str());
        text = name;
    }
    // The name is moved only here, since the log line and the fallback text above still need it.
    return *m_resolved.emplace(std::move(name), std::move(text)).first;
}

const std::string& VtLangHandler::valueForKey(std::string_view key) {
    VtLangHandler* handler = getInstance();
    RecentKey& recent = handler->m_recent[recentSlotOf(key)];
    // Key texts 256 bytes apart share a slot (256 >> 2 is 64, and 64 % 64 is 0), so the letters
    // must match before the kept text counts.
    if (recent.key && sameText(*recent.key, key)) return *recent.text;
    const Entry& entry = handler->resolve(key);
    recent = {&entry.first, &entry.second};
    return entry.second;
}

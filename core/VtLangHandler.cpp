#include "core/VtLangHandler.h"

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

void VtLangHandler::reportMissing(const std::string& key) {
    // Looked up first: a key reported before costs no allocation.
    if (m_reported.contains(key)) return;
    m_reported.insert(key);
    engine::Log::print("lang key missing : %s", key.c_str());
}

std::string VtLangHandler::valueForKey(const std::string& key) {
    VtLangHandler* handler = getInstance();
    auto found = handler->m_table.find(key);
    std::string text = found == handler->m_table.end() ? std::string() : found->second.asString();
    if (!text.empty()) return text;
    handler->reportMissing(key);
    return key;
}

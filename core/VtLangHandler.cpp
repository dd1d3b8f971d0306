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

const std::string& VtLangHandler::resolve(std::string_view key) {
    std::string name(key);
    auto found = m_table.find(name);
    std::string text = found == m_table.end() ? std::string() : found->second.asString();
    if (text.empty()) {
        engine::Log::print("lang key missing : %s", name.c_str());
        text = name;
    }
    return m_resolved.emplace(std::move(name), std::move(text)).first->second;
}

const std::string& VtLangHandler::valueForKey(std::string_view key) {
    VtLangHandler* handler = getInstance();
    const auto found = handler->m_resolved.find(key);
    return found != handler->m_resolved.end() ? found->second : handler->resolve(key);
}

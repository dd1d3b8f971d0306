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

std::string VtLangHandler::valueForKey(const std::string& key) {
    const engine::ValueMap& table = getInstance()->m_table;
    auto found = table.find(key);
    if (found == table.end()) return key;
    std::string text = found->second.asString();
    return text.empty() ? key : text;
}

/*
 * Reads a JSON configuration into a Config and keeps the one the process uses. fromFile loads the
 * bytes and hands them to fromText, which parses them, copies the known text members and then
 * checks the values; the first failure ends the work with a message in error and no Config.
 * Reading installs nothing: a result becomes current only when it is passed to setCurrent, which
 * stores it in the static object that current() returns.
 */
#include "engine/Config.h"

#include "engine/Application.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <fstream>
#include <sstream>

namespace engine {

namespace {

constexpr size_t kCipherBytes = 16;

struct TextMember {
    const char* name;
    std::string Config::*field;
};

// Pairs each JSON name with the field it fills, so reading a further text member takes only a
// field and a row here.
constexpr TextMember kTextMembers[] = {
    {"serverHost", &Config::serverHost},       {"serverContextPath", &Config::serverContextPath},
    {"cipherKey", &Config::cipherKey},         {"cipherIv", &Config::cipherIv},
    {"assetRoot", &Config::assetRoot},         {"writablePath", &Config::writablePath},
    {"language", &Config::language},           {"deviceId", &Config::deviceId},
    {"deviceParam", &Config::deviceParam},     {"pushToken", &Config::pushToken},
    {"imageSizeList", &Config::imageSizeList},
};

bool readTextMembers(const rapidjson::Value& object, Config& config, std::string& error) {
    for (const auto& member : kTextMembers) {
        const auto found = object.FindMember(member.name);
        // An absent member keeps the field's default; names that are not in the table are never
        // looked up.
        if (found == object.MemberEnd()) continue;
        if (!found->value.IsString()) {
            error = std::string("configuration: ") + member.name + " must be a text";
            return false;
        }
        // The explicit length keeps a zero character in the JSON text from cutting the value
        // short.
        config.*member.field =
            std::string(found->value.GetString(), found->value.GetStringLength());
    }
    return true;
}

bool checkCipherText(const std::string& value, const char* name, std::string& error) {
    if (value.empty()) {
        error = std::string("configuration: ") + name +
                " is missing; it must be the game server's 16-character value";
        return false;
    }
    // size() counts bytes, not characters: 15 characters of which one takes two bytes in UTF-8
    // pass, 16 such characters do not.
    if (value.size() != kCipherBytes) {
        error = std::string("configuration: ") + name + " must be exactly 16 bytes";
        return false;
    }
    return true;
}

bool checkValues(const Config& config, std::string& error) {
    if (config.serverHost.empty()) {
        error = "configuration: serverHost is missing";
        return false;
    }
    if (!checkCipherText(config.cipherKey, "cipherKey", error)) return false;
    if (!checkCipherText(config.cipherIv, "cipherIv", error)) return false;
    if (!Application::languageOf(config.language)) {
        error = "configuration: language \"" + config.language + "\" is not a known code";
        return false;
    }
    return true;
}

// Built on first use. setCurrent assigns into this same object, so a reference taken from
// current() stays valid and shows the new values.
Config& currentConfig() {
    static Config config;
    return config;
}

}  // namespace

std::optional<Config> Config::fromFile(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "configuration file cannot be read: " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return fromText(text.str(), error);
}

std::optional<Config> Config::fromText(const std::string& text, std::string& error) {
    rapidjson::Document document;
    // Iterative: a configuration nested however deep cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        error = std::string("configuration is not valid JSON: ") +
                rapidjson::GetParseError_En(document.GetParseError()) + " at offset " +
                std::to_string(document.GetErrorOffset());
        return std::nullopt;
    }
    if (!document.IsObject()) {
        error = "configuration must be a JSON object";
        return std::nullopt;
    }
    Config config;
    if (!readTextMembers(document, config, error) || !checkValues(config, error)) {
        return std::nullopt;
    }
    return config;
}

const Config& Config::current() {
    return currentConfig();
}

void Config::setCurrent(Config config) {
    currentConfig() = std::move(config);
}

}  // namespace engine

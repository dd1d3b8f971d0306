/*
 * Turns JSON text into a checked configuration. load reads a file whole and hands its text to
 * parse, which fills a default ServerConfig member by member and returns it only after validate
 * accepts it. The first problem ends the work: its reason goes into `error`, and the caller gets
 * nullopt or false.
 */
#include "server/ServerConfig.h"

#include "server/http/RequestCipher.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <fstream>
#include <sstream>

namespace gameserver {

namespace {

// Reads a text member; false when it is present but not a text.
bool readText(const rapidjson::Value& object, const char* name, std::string& out,
              std::string& error) {
    const auto member = object.FindMember(name);
    // An absent member is no failure: `out` keeps its value, so the context path stays at its
    // default, while an absent key stays empty until validate refuses it.
    if (member == object.MemberEnd()) return true;
    if (!member->value.IsString()) {
        error = std::string("\"") + name + "\" must be a text";
        return false;
    }
    out.assign(member->value.GetString(), member->value.GetStringLength());
    return true;
}

}  // namespace

std::optional<ServerConfig> ServerConfig::parse(std::string_view json, std::string& error) {
    rapidjson::Document document;
    document.Parse(json.data(), json.size());
    if (document.HasParseError()) {
        error = std::string("not JSON: ") + rapidjson::GetParseError_En(document.GetParseError());
        return std::nullopt;
    }
    // FindMember needs an object, so valid JSON such as [] or 5 has to end here.
    if (!document.IsObject()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    ServerConfig config;
    if (!readText(document, "serverContextPath", config.contextPath, error) ||
        !readText(document, "cipherKey", config.cipherKey, error) ||
        !readText(document, "cipherIv", config.cipherIv, error)) {
        return std::nullopt;
    }
    if (!config.validate(error)) return std::nullopt;
    return config;
}

std::optional<ServerConfig> ServerConfig::load(const std::filesystem::path& file,
                                               std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto config = parse(text.str(), error);
    // parse knows no file name, so the path is put before its reason.
    if (!config) error = file.string() + ": " + error;
    return config;
}

bool ServerConfig::validate(std::string& error) const {
    // The character set alone would let "." and ".." through, which URLs resolve as relative
    // steps; "a/b" fails on its slash.
    if (contextPath.empty() || contextPath == "." || contextPath == ".." ||
        contextPath.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                      "0123456789-_.") != std::string::npos) {
        error = "\"serverContextPath\" must be one path segment of letters, digits, - _ .";
        return false;
    }
    if (cipherKey.empty() || cipherIv.empty()) {
        error = cipherKey.empty() ? "\"cipherKey\" is missing" : "\"cipherIv\" is missing";
        return false;
    }
    // size() counts bytes, so a letter that takes two in UTF-8 counts twice.
    if (cipherKey.size() != RequestCipher::kKeyLength) {
        error = "\"cipherKey\" must be 16 characters";
        return false;
    }
    if (cipherIv.size() != RequestCipher::kBlockLength) {
        error = "\"cipherIv\" must be 16 characters";
        return false;
    }
    return true;
}

}  // namespace gameserver

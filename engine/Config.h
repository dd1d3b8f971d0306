#pragma once

#include <optional>
#include <string>

namespace engine {

// The one configuration file of the host and of the local game server, a JSON object:
//   serverHost (may carry a port), serverContextPath, cipherKey, cipherIv, assetRoot,
//   writablePath, language (two-letter code), deviceId, deviceParam, pushToken, imageSizeList
//   (the size list of ImageSource; none when empty).
// The cipher key and initialisation vector have no default: they must match the game server's.
// Nor has the context path: the program that reads the file gives its own.
class Config {
public:
    std::string serverHost;
    std::string serverContextPath;
    std::string cipherKey;
    std::string cipherIv;
    std::string assetRoot = "assets";
    std::string writablePath = "data/";
    std::string language = "en";
    std::string deviceId;
    std::string deviceParam;
    std::string pushToken;
    std::string imageSizeList;

    // The configuration in the file, or nothing with error saying what is wrong: the file is
    // missing or not JSON, a member is not a text, serverHost is empty, cipherKey or cipherIv is
    // missing or not 16 bytes, or language is not a known code.
    static std::optional<Config> fromFile(const std::string& path, std::string& error);
    static std::optional<Config> fromText(const std::string& text, std::string& error);

    // The configuration the process runs with; empty values until setCurrent.
    static const Config& current();
    static void setCurrent(Config config);
};

}  // namespace engine

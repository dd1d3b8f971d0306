#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

// What the server takes from the configuration file that the game's host reads too: the context
// path and the cipher's key and initialisation vector. Other members of the file are ignored.
struct ServerConfig {
    static constexpr std::string_view kDefaultContextPath = "tarvok2";

    std::string contextPath{kDefaultContextPath};
    std::string cipherKey;
    std::string cipherIv;

    // A missing `serverContextPath` gives the default; `cipherKey` and `cipherIv` are required
    // (there is no built-in key). On failure `error` says why; it never holds a key or IV value.
    static std::optional<ServerConfig> parse(std::string_view json, std::string& error);
    static std::optional<ServerConfig> load(const std::filesystem::path& file, std::string& error);

    // The context path is one URL segment of letters, digits, "-", "_" and "."; key and IV are
    // 16 bytes each.
    bool validate(std::string& error) const;
};

}  // namespace gameserver

#pragma once

#include <optional>
#include <string>

#include "engine/Config.h"
#include "host/HostOptions.h"

// Puts the services the game reads in place before the application delegate launches: the
// configuration, the request cipher's key, the asset and writable directories, the device language,
// the host bridge with the configured identity and the stored settings in the writable directory.
class GameHost {
public:
    // The game server's context path when the configuration names none.
    static constexpr const char* kDefaultContextPath = "tarvok2";

    // The configuration file with the command line's overrides (server, language, writable
    // directory), or nothing with error saying what is wrong. An image size list named relative
    // is taken from the configuration file's folder.
    static std::optional<engine::Config> loadConfig(const HostOptions& options, std::string& error);
    // False with error when the cipher key is refused, the image size list cannot be read or the
    // writable directory cannot be made.
    static bool wireServices(const engine::Config& config, std::string& error);
};

// game_server: the local game server as a program of its own.
//
//   game_server --config FILE [--port N] [--data DIR] [--fixtures DIR] [--seed N]
//               [--player NAME] [--refuse ROUTE]... [--host-clock]
//   game_server --list-routes
//
// --config  the JSON configuration the game's host reads too (serverContextPath, cipherKey,
//           cipherIv are used here)
// --port    the port on 127.0.0.1; 0 picks a free one (default 8801)
// --data    the folder of players.json (default out/server-data)
// --fixtures the world's fixture files (default: the server/data folder of the source tree,
//           found from the current folder or the program's own)
// --seed    seeds every draw of the random source (1 to 4294967295), so that a script's
//           battles, loot and unit boxes come out the same on every run (default: random)
// --player  the saved player that the first device without a player gets at its login:
//           <fixtures>/players/NAME.json (as "veteran": past the tutorial, level 12, a clan)
// --refuse  answers every request of the route ("clan/chat_send") with a refusal, a code and a
//           message, without running its rule, so that nothing changes; may be repeated
// --host-clock the clock stands still and moves only when the game's host moves it (POST
//           <context>/control/clock with seconds=N, which is refused without this option),
//           so that the server's time is the headless game's virtual time
//
// --list-routes prints the name of every route of the route table ("user/main"), one a line, in
// the table's order, and exits; the scripts' route coverage test compares them with the routes
// the scripts' servers answered.
//
// Prints "game_server listening on 127.0.0.1:<port>" once it serves, one line per request
// (method, path, status; never a query or a body), and stops cleanly on SIGINT or SIGTERM.

#include "server/GameServer.h"
#include "server/ServerConfig.h"
#include "server/http/RouteTable.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr uint16_t kDefaultPort = 8801;
constexpr const char* kDefaultDataDir = "out/server-data";
constexpr const char* kFixtureMarker = "server/data/player_template.json";

struct CommandLine {
    std::filesystem::path config;
    uint16_t port = kDefaultPort;
    std::filesystem::path dataDir = kDefaultDataDir;
    std::filesystem::path fixtureDir;
    uint32_t seed = 0;
    std::string player;
    std::vector<std::string> refusedRoutes;
    bool hostClock = false;
};

void printUsage() {
    std::cerr << "usage: game_server --config FILE [--port N] [--data DIR] [--fixtures DIR]"
                 " [--seed N] [--player NAME] [--refuse ROUTE]... [--host-clock]\n"
                 "       game_server --list-routes\n";
}

void printRoutes() {
    for (const auto& route : gameserver::RouteTable::actions()) std::cout << route.name() << '\n';
}

// A decimal number from 0 to `largest`, digits only.
std::optional<uint64_t> parseNumber(std::string_view text, uint64_t largest) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > largest) return std::nullopt;
    return value;
}

// A saved player's name: letters, digits, "-" and "_", so that it names a file of the players
// folder and nothing else.
bool isPlayerName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!allowed) return false;
    }
    return true;
}

std::optional<CommandLine> parseCommandLine(int argc, char** argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--host-clock") {
            line.hostClock = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::cerr << "game_server: " << option << " needs a value\n";
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        if (option == "--config") {
            line.config = value;
        } else if (option == "--port") {
            const auto port = parseNumber(value, 65535);
            if (!port) {
                std::cerr << "game_server: --port takes a number from 0 to 65535\n";
                return std::nullopt;
            }
            line.port = static_cast<uint16_t>(*port);
        } else if (option == "--seed") {
            const auto seed = parseNumber(value, UINT32_MAX);
            if (!seed || *seed == 0) {
                std::cerr << "game_server: --seed takes a number from 1 to 4294967295\n";
                return std::nullopt;
            }
            line.seed = static_cast<uint32_t>(*seed);
        } else if (option == "--player") {
            if (!isPlayerName(value)) {
                std::cerr << "game_server: --player takes the name of a saved player (letters,"
                             " digits, - and _)\n";
                return std::nullopt;
            }
            line.player = value;
        } else if (option == "--refuse") {
            line.refusedRoutes.emplace_back(value);
        } else if (option == "--data") {
            line.dataDir = value;
        } else if (option == "--fixtures") {
            line.fixtureDir = value;
        } else {
            std::cerr << "game_server: unknown option " << option << "\n";
            return std::nullopt;
        }
    }
    if (line.config.empty()) {
        std::cerr << "game_server: --config is required\n";
        return std::nullopt;
    }
    return line;
}

// The server/data folder above `start` (the source tree), or an empty path.
std::filesystem::path findFixtures(std::filesystem::path start) {
    std::error_code code;
    for (auto folder = std::filesystem::absolute(start, code); !folder.empty();
         folder = folder.parent_path()) {
        if (std::filesystem::exists(folder / kFixtureMarker, code)) return folder / "server/data";
        if (folder == folder.parent_path()) break;
    }
    return {};
}

std::filesystem::path defaultFixtures() {
    if (auto found = findFixtures(std::filesystem::current_path()); !found.empty()) return found;
    std::error_code code;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", code);
    return code ? std::filesystem::path() : findFixtures(program.parent_path());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--list-routes") {
        printRoutes();
        return 0;
    }
    const auto line = parseCommandLine(argc, argv);
    if (!line) {
        printUsage();
        return 2;
    }
    std::string error;
    const auto config = gameserver::ServerConfig::load(line->config, error);
    if (!config) {
        std::cerr << "game_server: " << error << "\n";
        return 1;
    }
    const std::filesystem::path fixtures =
        line->fixtureDir.empty() ? defaultFixtures() : line->fixtureDir;
    if (fixtures.empty()) {
        std::cerr << "game_server: cannot find the fixture folder; pass --fixtures DIR\n";
        return 1;
    }

    // The signals are taken by sigwait below; every thread started from here on inherits the
    // mask, so none of them is interrupted by them. A peer that goes away must not end us.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    gameserver::GameServer server({
        .config = *config,
        .fixtureDir = fixtures,
        .dataDir = line->dataDir,
        // Requests are answered on several threads: one line at a time, never two interleaved.
        .logLine =
            [](std::string_view text) {
                static std::mutex outputMutex;
                std::lock_guard lock(outputMutex);
                std::cout << text << std::endl;
            },
        .randomSeed = line->seed,
        .firstPlayer = line->player,
        .refusedRoutes = line->refusedRoutes,
        .hostClock = line->hostClock,
    });
    if (!server.start(line->port)) {
        std::cerr << "game_server: " << server.error() << "\n";
        return 1;
    }
    std::cout << "game_server seed " << server.randomSeed() << std::endl;
    std::cout << "game_server listening on " << server.hostAndPort() << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    std::cout << "game_server stopped" << std::endl;
    return 0;
}

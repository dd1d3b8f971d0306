#pragma once

#include "server/ServerConfig.h"
#include "server/http/RequestCipher.h"
#include "server/http/RequestLogEntry.h"
#include "server/http/ResultCode.h"
#include "server/http/RouteOverride.h"
#include "server/rules/SocialLinks.h"
#include "server/world/ServerClock.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gameserver {

// The local game server: speaks the game's HTTP protocol on 127.0.0.1 only, with the players'
// state in memory and in a JSON file of its data folder. Used in-process by tests and by the
// game_server program.
//
//   GameServer server({.config = config, .fixtureDir = GAME_SOURCE_DIR "/server/data"});
//   server.start();                       // port 0: an ephemeral port
//   settings.serverHost = server.hostAndPort();
//   ... server.requestLog(), server.setOverride("user/main", RouteOverride::serverError()) ...
//   server.stop();
//
// Routes under the context path: POST server_check.php, GET the push registration
// (home/registDeviceAndroid twice), POST <module>/<action> for every game action, GET
// pictures/<file> for the pictures of the fixtures (404 for any other name), and POST
// control/clock, the host's hand on the clock (Options::hostClock). Every other
// request is logged for tests; the output lines (when logLine is set) carry only the method,
// the path and the status, never a query or a body. Bodies above kMaxBodyBytes get 413.
class GameServer {
public:
    static constexpr size_t kMaxBodyBytes = 1024 * 1024;
    // Seconds a connection may stay silent while its request is read.
    static constexpr time_t kReadTimeoutSeconds = 1;
    // Requests served at once: room for the stalled and the deliberately slow answers of a test
    // beside the others.
    static constexpr size_t kWorkers = 64;
    // Connections the kernel queues before they are accepted: a crowd of clients connecting at
    // once waits for none of its SYNs to be retried (the library's own is 5).
    static constexpr int kListenBacklog = 1024;
    // Longest device text accepted; a device parameter beyond it is refused.
    static constexpr size_t kMaxDeviceTextBytes = 1024;
    // The route under the context path by which the host moves the clock (Options::hostClock):
    // POST with seconds=N. It is no game action, so no route or request table holds it, and
    // neither the request log nor the output lines show it.
    static constexpr std::string_view kClockRoute = "control/clock";
    // The most seconds one move of the clock may take.
    static constexpr int64_t kLongestClockMove = INT32_MAX;

    struct Options {
        ServerConfig config;
        // The fixture folder (the repository's server/data).
        std::filesystem::path fixtureDir;
        // Where players.json lives; empty keeps the players in memory only.
        std::filesystem::path dataDir;
        // Receives one line per answered request, and the server's own notices; empty: silent.
        std::function<void(std::string_view)> logLine;
        // Seeds every draw of the random source (battles, loot, unit boxes, support codes), so
        // that the same requests get the same answers; 0 takes a random seed.
        uint32_t randomSeed = 0;
        // The saved player (server/data/players/<name>.json) that the first device without a
        // player gets at its login instead of the new player's road; empty for none.
        std::string firstPlayer;
        // Routes answered with kResultRefused and a message, the rules not run (nothing
        // changes): a script that sends one shows whether the screen proves the action.
        std::vector<std::string> refusedRoutes;
        // The clock stands still from the start and moves only when the host that plays the
        // game moves it (kClockRoute), so that the server's time is the game's virtual time;
        // without it the clock route is refused.
        bool hostClock = false;
    };

    explicit GameServer(Options options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Reads the fixtures and the players, binds 127.0.0.1:`port` (0: a free port) and serves on
    // a thread of its own. False with error() saying why; a player file it cannot read is left
    // untouched.
    bool start(uint16_t port = 0);
    // Stops serving; requests waiting on a delay are let go first. Safe to call twice.
    void stop();
    bool isRunning() const;
    uint16_t port() const;
    // "127.0.0.1:<port>", the client's serverHost.
    std::string hostAndPort() const;
    const std::string& error() const;

    // The clock of every timed rule: the system clock until a test sets or steps it. Usable
    // before start().
    ServerClock& clock();
    // The seed the random source started from (the one given, or the one drawn for 0); valid
    // after start().
    uint32_t randomSeed() const;

    // The server's cipher, with which tests make device parameters and action tokens:
    // cipher().encipherWithBase64("desktop host 1.0").
    const RequestCipher& cipher() const;

    // Files of the players written so far: concurrent requests' changes share one.
    uint64_t storeWrites() const;

    // --- Request log ---
    std::vector<RequestLogEntry> requestLog() const;
    size_t requestCount() const;
    // Waits until `count` requests have arrived since the last clear; false on time-out.
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout) const;
    void clearLog();

    // --- Per-route overrides, by route name: "user/main", "server_check.php",
    // "home/registDeviceAndroid/home/registDeviceAndroid" ---
    void setOverride(const std::string& route, RouteOverride override);
    void clearOverride(const std::string& route);
    // Lets `count` answers of a held route go (RouteOverride::held): those waiting first, then
    // those still to come.
    void release(const std::string& route, unsigned count = 1);
    // Clears every override and lets requests waiting on a delay go.
    void clearOverrides();

    // --- Players, keyed by the deciphered device text ---
    bool hasPlayer(const std::string& device) const;
    // Makes the device's player as user/setUserName does (tutorial_step 1); false when refused,
    // for example for a device whose player is past the first tutorial step.
    bool createPlayer(const std::string& device, std::string_view name = "Tester", int chrType = 1);
    // Seats a saved player as the device's player, whatever the device had: `fixture` is the
    // JSON of server/data/players/*.json ({"player": {...}, "others": [...], "world": {...}}).
    // False with `error` when it is refused (not that shape, or its ids taken by others).
    bool seatPlayer(const std::string& device, std::string_view fixture, std::string& error);
    // The same with the saved player of that name in the fixture folder ("veteran"); with a
    // playerId the device plays that player of the saved world instead (2002: the veteran's
    // elder), and the saved player is one of the others.
    bool seatFixture(const std::string& device, const std::string& name, std::string& error,
                     int64_t playerId = 0);
    // The player's g_user_info as JSON, or nullopt.
    std::optional<std::string> userInfo(const std::string& device) const;
    // Sets g_user_info members from a JSON object (for example {"cash":5,"tutorial_step":4})
    // and saves; false when there is no such player or the text is no JSON object. The player is
    // settled to the clock first (health, energy, stamina, income), and a regeneration or income
    // clock the object sets ({"energy":5,"energy_time":10}) runs from its seconds on.
    bool mergeUserInfo(const std::string& device, std::string_view json);
    // Gives the player exactly these alliance links, oldest first, in place of those it had:
    // invitations received from, alliances with and invitations sent to other stored players,
    // whose records get the other side. False when there is no such player, or an id is the
    // player's own, unknown or named twice.
    bool setAllianceLinks(const std::string& device, const SocialLinks& links);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace gameserver

#pragma once

#include "server/http/ActionAnswer.h"
#include "server/rules/RuleArea.h"
#include "server/rules/SocialLinks.h"
#include "server/world/RandomSource.h"
#include "server/world/StoreSaver.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gameserver {

class Catalogue;
class FormBody;
class PlayerStore;
class ServerClock;
struct ActionRoute;

// Answers the game actions: by the rule an area declares for the route, else with the canned
// answer of the fixtures when there is one, else with {"result_code":0}.
// Thread-safe: one request at a time holds the players; the writes of the requests that changed
// them meanwhile go to disk together (StoreSaver), each answered once its change is there.
class GameRules {
public:
    // The rules' part of the shared world that the seating of saved players keeps.
    static constexpr std::string_view kSeatingArea = "player";
    // The saved players' folder under server/data.
    static constexpr std::string_view kPlayersFolder = "players";

    // `firstPlayer` names the saved player (server/data/players/<name>.json) that the first
    // device without a player gets at its login; empty for none.
    GameRules(const Catalogue& catalogue, PlayerStore& store, const ServerClock& clock,
              uint32_t seed, std::string firstPlayer = {});

    // Every area of the rules, each declared by its own rules file.
    static std::span<const RuleArea> areas();
    // The rule of a route ("user/main"), or null when the route has none yet.
    static const Rule* findRule(std::string_view routeName);
    static bool hasRule(std::string_view routeName) { return findRule(routeName) != nullptr; }

    // Every area's fixture check, every saved player's shape and that the rules could have made
    // it (SavedPlayerCheck), and that the first player named exists; false with `error` saying
    // what is wrong.
    bool checkFixtures(std::string& error) const;

    // One action of a device whose device parameter deciphered to `device`, with its action
    // token deciphered (nullopt when it sent none). `problem` gets a line for the server's log
    // when the change could not be saved.
    ActionAnswer handle(const ActionRoute& route, const FormBody& form, const std::string& device,
                        const std::optional<std::string>& action, std::string& problem);

    // Where the server's own files are fetched, "http://127.0.0.1:<port>/<context>/", once the
    // port is bound; answers that name a picture of the fixtures put it in front.
    void setOwnAddress(std::string address);

    // The answer to server_check.php: the client may run.
    static ActionAnswer serverCheck();

    // Seats a saved player (the form of server/data/players/*.json) as the device's player,
    // whatever the device had; false with `error` when the fixture is refused.
    // With a playerId the device plays that record of the fixture (PlayerFixture::seat).
    bool seatPlayer(const std::string& device, const rapidjson::Value& fixture, std::string& error,
                    int64_t playerId = 0);

    // For tests: makes the device's player as user/setUserName does; false when refused.
    bool createPlayer(const std::string& device, std::string_view name, int chrType,
                      std::string& error);
    // For tests: the device's g_user_info as JSON, or nullopt without a player.
    std::optional<std::string> userInfo(const std::string& device) const;
    // For tests: replaces the g_user_info members that `json` (an object) carries, and saves.
    bool mergeUserInfo(const std::string& device, std::string_view json, std::string& error);
    // For tests: the device's player gets exactly these alliance links (SocialRules::setLinks).
    bool setAllianceLinks(const std::string& device, const SocialLinks& links, std::string& error);

    // Files of the store written so far (one may hold the changes of many requests).
    uint64_t storeWrites() const { return m_saver.writes(); }

private:
    // Runs `work` with the players held; when it changed the store, waits until the change is
    // on disk. False with `error` when it could not be written (and is undone).
    template <class Work>
    bool changing(Work work, std::string& error);
    ActionAnswer handleLocked(const Rule& rule, const std::string& name, const FormBody& form,
                              const std::string& device, const std::optional<std::string>& action,
                              std::string& problem);

    // Seats the first player named at the start when `device` is the first without a player.
    void seatFirstPlayer(const std::string& device, std::string& problem);
    bool seatLocked(const std::string& device, const rapidjson::Value& fixture,
                    std::string_view seatedName, std::string& error, int64_t playerId = 0);

    const Catalogue& m_catalogue;
    PlayerStore& m_store;
    const ServerClock& m_clock;
    std::string m_firstPlayer;
    std::string m_ownAddress;
    mutable std::mutex m_mutex;
    RandomSource m_random;
    StoreSaver m_saver;
};

}  // namespace gameserver

#pragma once

#include "server/http/ActionAnswer.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace gameserver {

class Catalogue;
class FormBody;
class PlayerStore;
struct ActionRoute;

// Answers the game actions: the rules where the client must see an effect, a canned answer from
// the fixtures for the other actions that have one, {"result_code":0} for the rest.
// Thread-safe: one request at a time holds the players.
class GameRules {
public:
    GameRules(const Catalogue& catalogue, PlayerStore& store, uint32_t seed);

    // One action of a device whose device parameter deciphered to `device`. `problem` gets a
    // line for the server's log when the change could not be saved.
    ActionAnswer handle(const ActionRoute& route, const FormBody& form, const std::string& device,
                        std::string& problem);

    // The answer to server_check.php: the client may run.
    static ActionAnswer serverCheck();

    // For tests: makes the device's player as user/setUserName does; false when refused.
    bool createPlayer(const std::string& device, std::string_view name, int chrType,
                      std::string& error);
    // For tests: the device's g_user_info as JSON, or nullopt without a player.
    std::optional<std::string> userInfo(const std::string& device) const;
    // For tests: replaces the g_user_info members that `json` (an object) carries, and saves.
    bool mergeUserInfo(const std::string& device, std::string_view json, std::string& error);

    // Whether an action has a rule of its own (the others answer from fixtures).
    static bool hasRule(std::string_view routeName);

private:
    const Catalogue& m_catalogue;
    PlayerStore& m_store;
    mutable std::mutex m_mutex;
    std::mt19937 m_random;
};

}  // namespace gameserver

#pragma once

#include "server/http/ActionAnswer.h"
#include "server/world/PlayerRecord.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gameserver {

class Catalogue;
class FormBody;
class PlayerStore;
class RandomSource;
class ServerClock;

// What the rules share: the fixtures, the players and the world's state, the clock and the
// random source.
struct RuleWorld {
    const Catalogue& catalogue;
    PlayerStore& store;
    const ServerClock& clock;
    RandomSource& random;
    // Where the server's own files are fetched ("http://127.0.0.1:<port>/<context>/").
    std::string_view ownAddress;
};

// Everything one rule sees of one request: the world, the form and the device. A rule reads
// the caller's record, and any other player's or the world's state it needs, as working copies;
// commit() saves all of them at once, or none.
class RuleContext {
public:
    // `action` is the request's action token deciphered, or nullopt when it sent none.
    RuleContext(const RuleWorld& world, const FormBody& form, const std::string& device,
                std::optional<std::string> action = std::nullopt);

    const Catalogue& catalogue;
    PlayerStore& store;
    RandomSource& random;
    const FormBody& form;
    const std::string& device;
    // RuleWorld::ownAddress: a picture of the fixtures is fetched from here.
    const std::string ownAddress;
    // The clock's time when the request arrived: one moment for everything the rules do with it.
    const int64_t now;

    // The device's stored state brought to `now` (PlayerRecord::settle: health, energy, stamina
    // and the coin as the top bar counts them), or null. Valid until the next commit.
    const rapidjson::Value* storedPlayer() const;

    // The field `name` sent once, as a decimal integer within [min, max]; nullopt otherwise.
    std::optional<int64_t> integerField(std::string_view name, int64_t min, int64_t max) const;
    std::optional<std::string> textField(std::string_view name) const;
    // The deciphered action token split at "::" ("1700000000::buy::2::15::3" gives five
    // fields, the time first); nullopt when the request carried no token.
    std::optional<std::vector<std::string>> actionFields() const;
    // `text` as a decimal integer within [min, max] (a leading "+" or "-" allowed); nullopt
    // otherwise.
    static std::optional<int64_t> integerText(std::string_view text, int64_t min, int64_t max);

    // g_user_info of the record at the request's time.
    rapidjson::Value userInfo(const PlayerRecord& record,
                              rapidjson::Document::AllocatorType& allocator) const;
    // {"result_code":0,"result_msg":"","g_user_info":{...}} for the record.
    rapidjson::Document userAnswer(const PlayerRecord& record) const;

    // A working copy of another player's record, brought to `now` as the caller's, saved by the
    // next commit together with the caller's; null when no player has the id, or it is the
    // caller's. The same id gives the same copy.
    PlayerRecord* otherPlayer(int64_t userId);
    // A working copy of an area's shared state (an object), saved by the next commit.
    rapidjson::Document& world(std::string_view area);
    // The area's shared state to read: the working copy when one is taken, else the stored
    // state itself, not copied (an empty object when the area has stored none).
    const rapidjson::Value& readWorld(std::string_view area) const;

    // Stores the record as the device's player, with every other player and world state taken
    // for change, then answers `answer`; when they cannot be saved nothing changes and the
    // answer is a storage failure. Each record is settled at `now` first, so a figure a rule
    // took below its maximum has its clock running from this request on, as the answer says.
    ActionAnswer commit(PlayerRecord& record, const rapidjson::Value& answer);
    // Removes the device's player (and saves what else was taken for change), then answers.
    ActionAnswer commitRemoval(const rapidjson::Value& answer);

    static ActionAnswer invalidParameter(std::string_view name);
    // A refusal for want of something (health, stamina, coin, cash): the code and message with
    // the player's g_user_info, which the client takes even from a refusal.
    ActionAnswer shortage(const PlayerRecord& record, ResultCode code,
                          std::string_view message) const;

    // Why the last commit failed, for the server's log (empty when none did).
    std::string storageError;

private:
    ActionAnswer commitWith(rapidjson::Document callerState, const rapidjson::Value& answer);

    std::optional<std::string> m_action;
    // The caller's record as storedPlayer() hands it out, settled once per request.
    mutable std::optional<rapidjson::Document> m_caller;
    std::map<std::string, PlayerRecord> m_others;  // by device text
    std::map<std::string, rapidjson::Document, std::less<>> m_world;
};

}  // namespace gameserver

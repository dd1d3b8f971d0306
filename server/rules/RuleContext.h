#pragma once

#include "server/http/ActionAnswer.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace gameserver {

class Catalogue;
class FormBody;
class PlayerRecord;
class PlayerStore;

// Everything one rule sees of one request: the world, the players, the form and the device.
class RuleContext {
public:
    RuleContext(const Catalogue& catalogue, PlayerStore& store, std::mt19937& random,
                const FormBody& form, const std::string& device);

    const Catalogue& catalogue;
    PlayerStore& store;
    std::mt19937& random;
    const FormBody& form;
    const std::string& device;

    // The device's stored state, or null.
    const rapidjson::Value* storedPlayer() const;

    // The field `name` sent once, as a decimal integer within [min, max]; nullopt otherwise.
    std::optional<int64_t> integerField(std::string_view name, int64_t min, int64_t max) const;
    std::optional<std::string> textField(std::string_view name) const;

    // {"result_code":0,"result_msg":"","g_user_info":{...}} for the record.
    rapidjson::Document userAnswer(const PlayerRecord& record) const;

    // Stores the record as the device's player, then answers `answer`; when it cannot be saved
    // nothing changes and the answer is a storage failure.
    ActionAnswer commit(PlayerRecord& record, const rapidjson::Value& answer);
    // Removes the device's player, then answers `answer`.
    ActionAnswer commitRemoval(const rapidjson::Value& answer);

    static ActionAnswer invalidParameter(std::string_view name);

    // Why the last commit failed, for the server's log (empty when none did).
    std::string storageError;
};

}  // namespace gameserver

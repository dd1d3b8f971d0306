#pragma once

#include <rapidjson/document.h>

#include <cstddef>

namespace gameserver {

class PlayerRecord;
class RuleContext;

// What user/main carries for the home screen beside the player: the banner set with the
// addresses of its pictures, the two tickers' entries (the bottom one the world chat's newest
// lines) and the running-event notifications.
class HomeRules {
public:
    // The banner pictures named in user_main.json are the server's own (pictures/...): the
    // answer gives their full address under the server's.
    static constexpr const char* kOwnPicturePrefix = "pictures/";
    // The world chat's lines the bottom ticker takes turns with, the newest first.
    static constexpr size_t kTickerLines = 10;

    // Adds the home screen's members to a user/main answer.
    static void addHomeMembers(RuleContext& context, const PlayerRecord& record,
                               rapidjson::Document& answer);
};

}  // namespace gameserver

#pragma once

#include <rapidjson/document.h>

namespace gameserver {

class PlayerRecord;
class RuleContext;

// What user/main carries for the home screen beside the player: the banner set with the
// addresses of its pictures, the two tickers' entries and the running-event notifications.
class HomeRules {
public:
    // The banner pictures named in user_main.json are the server's own (pictures/...): the
    // answer gives their full address under the server's.
    static constexpr const char* kOwnPicturePrefix = "pictures/";

    // Adds the home screen's members to a user/main answer.
    static void addHomeMembers(RuleContext& context, const PlayerRecord& record,
                               rapidjson::Document& answer);
};

}  // namespace gameserver

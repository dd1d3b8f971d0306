#pragma once

#include <span>
#include <string>
#include <string_view>

namespace gameserver {

// How the client takes an action's answer: stored into one of its documents (yes/no, with the
// request type naming the document) or handed raw to the caller (text, request type 0).
enum class AnswerKind { YesNo, Text };

struct ActionRoute {
    std::string_view module;
    std::string_view action;
    AnswerKind kind;
    int requestType;

    // "module/action", the route's name in overrides and fixtures.
    std::string name() const;
};

// Every game-server action the client sends, under POST /<context>/<module>/<action>, and the two
// special routes.
class RouteTable {
public:
    // The server check: POST /<context>/server_check.php with only the common parameters.
    static constexpr std::string_view kServerCheck = "server_check.php";
    // The push registration: GET /<context>/<this>?device_info=... (the two segments twice).
    static constexpr std::string_view kPushRegistration =
        "home/registDeviceAndroid/home/registDeviceAndroid";

    static std::span<const ActionRoute> actions();
    // The route named "module/action", or null.
    static const ActionRoute* find(std::string_view name);
};

}  // namespace gameserver

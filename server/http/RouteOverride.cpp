/*
 * Builders that start from a default override and set the members their answer needs. The trickled
 * and cut-off forms build on the canned text and then replace its kind, while the delayed and held
 * forms take a finished override by value and add a wait, so they can be nested.
 */
#include "server/http/RouteOverride.h"

namespace gameserver {

RouteOverride RouteOverride::cannedText(std::string text) {
    RouteOverride override;
    override.answer = Answer::kText;
    override.text = std::move(text);
    return override;
}

RouteOverride RouteOverride::trickled(std::string text, std::chrono::milliseconds interval) {
    RouteOverride override = cannedText(std::move(text));
    override.answer = Answer::kTrickle;
    override.byteInterval = interval;
    return override;
}

RouteOverride RouteOverride::cutOff(std::string text, size_t bytesSent) {
    RouteOverride override = cannedText(std::move(text));
    override.answer = Answer::kCutOff;
    override.bytesSent = bytesSent;
    return override;
}

RouteOverride RouteOverride::dropConnection() {
    RouteOverride override;
    override.answer = Answer::kDropConnection;
    return override;
}

RouteOverride RouteOverride::serverError() {
    RouteOverride override;
    override.answer = Answer::kServerError;
    return override;
}

RouteOverride RouteOverride::delayed(std::chrono::milliseconds delay) {
    // A default override has the kind kNormal, so the rules still give the answer.
    return delayed(delay, RouteOverride{});
}

RouteOverride RouteOverride::delayed(std::chrono::milliseconds delay, RouteOverride then) {
    // Replaces a delay already in `then` instead of adding to it: 5 ms around 9 ms leaves 5 ms.
    then.delay = delay;
    return then;
}

RouteOverride RouteOverride::held() {
    return held(RouteOverride{});
}

RouteOverride RouteOverride::held(RouteOverride then) {
    then.heldUntilReleased = true;
    return then;
}

}  // namespace gameserver

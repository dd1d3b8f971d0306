#pragma once

#include <chrono>
#include <string>

namespace gameserver {

// How a test wants one route answered instead of by the rules: after an optional delay or once
// the test lets it go, with a canned text, by closing the connection without an answer, or with
// an HTTP 500 and an HTML page. The request is logged either way, and the rules do not run (no
// state changes) unless the answer is kNormal.
struct RouteOverride {
    enum class Answer { kNormal, kText, kDropConnection, kServerError };

    Answer answer = Answer::kNormal;
    std::string text;  // kText: the body, sent with status 200
    std::chrono::milliseconds delay{0};
    // Waits for GameServer::release of the route (or clearOverrides, or the server's stop).
    bool heldUntilReleased = false;

    static RouteOverride cannedText(std::string text);
    static RouteOverride dropConnection();
    static RouteOverride serverError();
    // Waits `delay` before answering by the rules, or as `then` does.
    static RouteOverride delayed(std::chrono::milliseconds delay);
    static RouteOverride delayed(std::chrono::milliseconds delay, RouteOverride then);
    // Holds each answer until the test releases it, then answers as `then` does: an order of
    // answers that does not depend on the machine's speed.
    static RouteOverride held();
    static RouteOverride held(RouteOverride then);
};

}  // namespace gameserver

#pragma once

#include <chrono>
#include <string>

namespace gameserver {

// How a test wants one route answered instead of by the rules: after an optional delay or once
// the test lets it go, with a canned text (at once, a byte at a time, or cut off part way), by
// closing the connection without an answer, or with an HTTP 500 and an HTML page. The request is
// logged either way, and the rules do not run (no state changes) unless the answer is kNormal.
struct RouteOverride {
    enum class Answer { kNormal, kText, kTrickle, kCutOff, kDropConnection, kServerError };

    Answer answer = Answer::kNormal;
    // kText, kTrickle, kCutOff: the body, sent with status 200 and its length announced.
    std::string text;
    std::chrono::milliseconds delay{0};
    // kTrickle: the pause before each byte.
    std::chrono::milliseconds byteInterval{0};
    // kCutOff: the bytes sent before the connection is closed.
    size_t bytesSent = 0;
    // Waits for GameServer::release of the route (or clearOverrides, or the server's stop).
    bool heldUntilReleased = false;

    static RouteOverride cannedText(std::string text);
    // The text one byte at a time, each after `interval`.
    static RouteOverride trickled(std::string text, std::chrono::milliseconds interval);
    // The first `bytesSent` bytes of the text, then the connection closes mid-answer.
    static RouteOverride cutOff(std::string text, size_t bytesSent);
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

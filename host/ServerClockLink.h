#pragma once

#include <cstdint>
#include <string>

#include "engine/Config.h"
#include "engine/HttpClient.h"
#include "engine/TaskQueue.h"

// The headless host's hand on the game server's clock. A server started with --host-clock
// stands still until told to move (POST <context>/control/clock with seconds=N); the link tells
// it the whole seconds the virtual clock has moved since it last did, so that the server's
// cool-downs, regeneration, income and events keep the game's time. It talks to the server on
// an HTTP client of its own, so the game's requests and their completions never see it.
class ServerClockLink {
public:
    // The control route of the configured server: "http://HOST:PORT/CONTEXT/control/clock".
    static std::string urlFor(const engine::Config& config);

    explicit ServerClockLink(std::string url);

    // Brings the server's clock to `elapsed` seconds of virtual time since the game started
    // (whole seconds; nothing is sent while fewer than one have passed since the last move).
    // Waits for the answer. False with error when the server refuses (it was started without
    // --host-clock) or does not answer.
    bool follow(double elapsed, std::string& error);
    // Whole seconds the server's clock has been moved so far.
    int64_t secondsMoved() const { return m_moved; }

private:
    bool move(int64_t seconds, std::string& error);

    std::string m_url;
    engine::TaskQueue m_completions;
    engine::HttpClient m_client;
    int64_t m_moved = 0;
};

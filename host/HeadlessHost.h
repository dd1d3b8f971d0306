#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Size.h"
#include "engine/headless/HeadlessApp.h"
#include "host/ServerClockLink.h"

// The game without a window, on virtual time: the clock moves in frames of 1/60 s as fast as the
// machine allows, and stands still only while requests are in flight, so a script's waits mean
// the same on a slow and a fast machine and no time-out fires because the server took a moment.
class HeadlessHost {
public:
    // How long one wait for the network may take in real time; the HTTP client's transfer limit
    // (120 s for a game request) ends every request before.
    static constexpr std::chrono::seconds kNetworkLimit{150};

    explicit HeadlessHost(engine::Size windowSize);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // From now on the game server's clock (a server started with --host-clock) keeps this
    // host's virtual time: before each request the game sends and at the end of each advance,
    // the whole seconds passed since the last move are sent to `clockUrl` (ServerClockLink).
    void followServerClock(std::string clockUrl);

    engine::headless::HeadlessApp& app() { return m_app; }

    // Moves the clock on by seconds, rounded to whole frames over the run. Before each frame it
    // waits in real time until no request is in flight. Stops early once the game has quit.
    // False with error when the network does not answer within kNetworkLimit, or when the
    // server's clock, once followed, could not be moved.
    bool advance(double seconds, std::string& error);
    // Virtual time run so far.
    double elapsed() const { return m_app.elapsed(); }

    // The game asked to end (the application's quit hook).
    void quit(int status) { m_quitStatus = status; }
    bool hasQuit() const { return m_quitStatus.has_value(); }
    int quitStatus() const { return m_quitStatus.value_or(0); }

private:
    bool waitForNetwork(std::string& error) const;
    // Moves the followed server clock to the virtual time; the first failure is kept.
    void moveServerClock();

    engine::headless::HeadlessApp m_app;
    double m_timeAsked = 0.0;
    uint64_t m_framesRun = 0;
    std::optional<int> m_quitStatus;
    std::unique_ptr<ServerClockLink> m_serverClock;
    std::string m_serverClockError;
};

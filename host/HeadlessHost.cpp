/*
 * Steps the game frame by frame on virtual time, holding each frame back until the network is
 * idle, and has the followed server clock catch up before requests and after each advance.
 */
#include "host/HeadlessHost.h"

#include <cmath>
#include <thread>

#include "engine/HttpClient.h"

HeadlessHost::HeadlessHost(engine::Size windowSize) : m_app(windowSize) {}

HeadlessHost::~HeadlessHost() {
    // The observer captures this, so a request sent after the host is gone would otherwise call
    // into a destroyed object.
    if (m_serverClock) engine::HttpClient::instance().setSendObserver({});
}

void HeadlessHost::followServerClock(std::string clockUrl) {
    m_serverClock = std::make_unique<ServerClockLink>(std::move(clockUrl));
    m_serverClockError.clear();
    // Whatever a request asks of the server is answered at the game's time.
    engine::HttpClient::instance().setSendObserver(
        [this](const engine::HttpRequest&) { moveServerClock(); });
}

void HeadlessHost::moveServerClock() {
    if (m_serverClock && m_serverClockError.empty()) {
        m_serverClock->follow(elapsed(), m_serverClockError);
    }
}

bool HeadlessHost::advance(double seconds, std::string& error) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0.0)) return true;
    m_timeAsked += seconds;
    const double interval = engine::headless::HeadlessApp::kFrameInterval;
    // Rounds the total asked so far, not each call, so that rounding errors do not add up: ten
    // calls of 0.01 s run 6 frames, where rounding each call would run 10.
    const auto target = static_cast<uint64_t>(std::llround(m_timeAsked / interval));
    while (!hasQuit() && m_framesRun < target && m_serverClockError.empty()) {
        if (!waitForNetwork(error)) return false;
        m_app.stepFrames(1);
        ++m_framesRun;
    }
    moveServerClock();
    if (!m_serverClockError.empty()) {
        error = m_serverClockError;
        return false;
    }
    return true;
}

bool HeadlessHost::waitForNetwork(std::string& error) const {
    const engine::HttpClient& client = engine::HttpClient::instance();
    if (client.requestsInFlight() == 0) return true;
    const auto deadline = std::chrono::steady_clock::now() + kNetworkLimit;
    while (client.requestsInFlight() > 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            error =
                "the network did not answer within " + std::to_string(kNetworkLimit.count()) + " s";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

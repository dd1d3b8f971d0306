/*
 * Keeps the game server's clock in step with the virtual one by posting the seconds it still
 * lacks. follow() works out the difference in whole seconds and move() sends it and blocks until
 * the request has ended, so calls made one after another never overlap.
 */
#include "host/ServerClockLink.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

namespace {

// The server answers a move at once; a longer silence means it is gone.
constexpr std::chrono::seconds kAnswerLimit{20};

}  // namespace

std::string ServerClockLink::urlFor(const engine::Config& config) {
    return "http://" + config.serverHost + "/" + config.serverContextPath + "/control/clock";
}

ServerClockLink::ServerClockLink(std::string url) : m_url(std::move(url)), m_client(m_completions) {
    m_client.setConnectTimeout(kAnswerLimit);
    m_client.setReadTimeout(kAnswerLimit);
    m_client.setTransferLimit(kAnswerLimit);
}

bool ServerClockLink::follow(double elapsed, std::string& error) {
    // Rounded down, so the fraction is carried over to a later call: at 3.7 with 1 second already
    // moved, 2 are sent and 0.7 waits.
    const auto whole = static_cast<int64_t>(std::floor(elapsed));
    if (whole <= m_moved) return true;
    if (!move(whole - m_moved, error)) return false;
    // Counted only after the server agreed; after a failure the next follow() asks for the same
    // seconds again.
    m_moved = whole;
    return true;
}

bool ServerClockLink::move(int64_t seconds, std::string& error) {
    std::optional<engine::HttpResponse> answer;
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = m_url;
    request.body = "seconds=" + std::to_string(seconds);
    // Captures a local by reference, which holds because move() waits for the request and runs its
    // completion before returning.
    request.onResponse = [&answer](const engine::HttpResponse& response) { answer = response; };
    m_client.send(std::move(request));
    // The transfer limit ends it within kAnswerLimit; its completion then waits in our queue.
    while (m_client.requestsInFlight() > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    // The callback runs here, on the calling thread, so answer needs no lock.
    m_completions.runPending();
    if (!answer || !answer->succeeded) {
        error = "the game server did not answer the clock's move (" +
                (answer ? answer->error : std::string("no answer")) + ")";
        return false;
    }
    if (answer->statusCode != 200) {
        error = "the game server refused to move its clock (status " +
                std::to_string(answer->statusCode) + ": " + answer->body +
                "); start it with --host-clock";
        return false;
    }
    return true;
}

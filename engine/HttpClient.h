#pragma once

#include "engine/HttpRequest.h"
#include "engine/TaskQueue.h"

#include <chrono>
#include <functional>
#include <memory>

namespace engine {

// The HTTP client: transfers run on a worker thread of the client's own, several at a time, and
// each request ends in exactly one completion, posted to a task queue that the frame loop runs
// on the main thread. Settings and send are for the main thread.
class HttpClient {
public:
    static HttpClient& instance();

    explicit HttpClient(TaskQueue& completions = TaskQueue::main());
    // Ends the transfers still running; their completions are posted as failed.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // An answer longer than this fails: a server cannot make the game hold more.
    static constexpr size_t kMaxAnswerBytes = 16 * 1024 * 1024;

    // Time-outs stay in force for every later request until they are set again. The connect
    // time-out bounds making the connection. The read time-out ends a request once no byte has
    // gone out or come in for that long (to within a second), however long a steady answer
    // takes; the transfer limit bounds the whole exchange, so that a server trickling its answer
    // cannot hold a request for ever. A zero read time-out or transfer limit means none; a zero
    // connect time-out leaves libcurl's own (300 s).
    void setConnectTimeout(std::chrono::milliseconds timeout) { m_connectTimeout = timeout; }
    void setReadTimeout(std::chrono::milliseconds timeout) { m_readTimeout = timeout; }
    void setTransferLimit(std::chrono::milliseconds limit) { m_transferLimit = limit; }
    std::chrono::milliseconds connectTimeout() const { return m_connectTimeout; }
    std::chrono::milliseconds readTimeout() const { return m_readTimeout; }
    std::chrono::milliseconds transferLimit() const { return m_transferLimit; }

    // Called by send(), on the main thread, before the transfer starts (nothing when empty): a
    // host on virtual time brings a peer's clock to its own there.
    using SendObserver = std::function<void(const HttpRequest& request)>;
    void setSendObserver(SendObserver observer) { m_sendObserver = std::move(observer); }

    // Starts the request at once, beside any others in flight.
    void send(HttpRequest request);
    // Requests sent whose completion has not been posted to the task queue yet. Any thread; a
    // host on virtual time waits for this to reach zero before it moves its clock.
    size_t requestsInFlight() const;

private:
    class Worker;

    std::chrono::milliseconds m_connectTimeout{std::chrono::seconds(20)};
    std::chrono::milliseconds m_readTimeout{std::chrono::seconds(30)};
    std::chrono::milliseconds m_transferLimit{std::chrono::seconds(120)};
    SendObserver m_sendObserver;
    std::unique_ptr<Worker> m_worker;
};

}  // namespace engine

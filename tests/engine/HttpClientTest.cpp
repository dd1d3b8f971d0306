/*
 * Runs the HTTP client against real sockets on the loopback interface and checks what its
 * completions report. A request goes out through send(), a server thread answers it, and the
 * completion comes back through the main task queue, which drain() pumps on the test's own thread.
 * One server scripts slow, broken, oversized and reordered answers by route; a second, written on
 * bare sockets, drops a connection that the client has kept open. Server threads share counters
 * and flags with the test under a mutex or as atomics. The servers are declared before the
 * clients, so the clients are destroyed first.
 */
#include "engine/HttpClient.h"
#include "engine/TaskRunner.h"
#include "tests/support/RefusingPort.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::TaskRunner;
using namespace std::chrono_literals;

// Sizes the server's thread pool as well as the batch that /parallel waits for, so the two stay in
// step.
constexpr int kParallelRequests = 10;

// A real HTTP server on 127.0.0.1 at an ephemeral port, answering from its own threads.
class LoopbackServer {
public:
    LoopbackServer() {
        // Handlers block their thread while they wait. The pool needs more than the ten threads
        // that /parallel holds at once: with fewer, the last request would never arrive and the
        // others would sit out their 5 s.
        m_server.new_task_queue = [] { return new httplib::ThreadPool(kParallelRequests + 4); };
        addRoutes();
        // Binding comes before the thread starts, so m_port is known before url() can be called;
        // the loop below then holds the test back until the server is listening.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(1ms);
    }

    // Wakes the handlers that are still waiting before it stops the server. Without the flag, the
    // join would have to wait for a /silent handler to run out its 10 s.
    ~LoopbackServer() {
        {
            // Set under the mutex, so that a handler between testing its condition and going to
            // sleep cannot miss the notification.
            std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_changed.notify_all();
        m_server.stop();
        m_thread.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    // Returns a copy made under the lock, because /echo writes the string from a server thread.
    std::string lastContentType() {
        std::lock_guard lock(m_mutex);
        return m_lastContentType;
    }

    // Waits until `count` requests for /silent have arrived.
    bool waitForSilent(int count) {
        std::unique_lock lock(m_mutex);
        // Gives up after 10 s and returns false, so a request that never arrives fails the test
        // instead of hanging it.
        return m_changed.wait_for(lock, 10s, [&] { return m_silentArrived >= count; });
    }

private:
    void addRoutes() {
        // Sends the body back unchanged and notes its content type, so a test can check both
        // halves of what was sent.
        m_server.Post("/echo", [this](const httplib::Request& request, httplib::Response& answer) {
            {
                std::lock_guard lock(m_mutex);
                m_lastContentType = request.get_header_value("Content-Type");
            }
            answer.set_content(request.body, "text/plain");
        });
        m_server.Get("/query", [](const httplib::Request& request, httplib::Response& answer) {
            answer.set_content(
                request.get_param_value("name") + "|" + request.get_param_value("level"),
                "text/plain");
        });
        m_server.Get("/empty", [](const httplib::Request&, httplib::Response& answer) {
            answer.status = 200;
        });
        m_server.Get("/missing", [](const httplib::Request&, httplib::Response& answer) {
            answer.status = 404;
            answer.set_content("no such page", "text/html");
        });
        // Promises 100 bytes, sends 10, then drops the connection.
        m_server.Get("/dropped", [](const httplib::Request&, httplib::Response& answer) {
            answer.set_content_provider(100, "text/plain",
                                        [](size_t, size_t, httplib::DataSink& sink) {
                                            sink.write("0123456789", 10);
                                            // Returning false makes httplib abandon the answer
                                            // with 90 of the promised bytes unsent.
                                            return false;
                                        });
        });
        m_server.Get("/silent", [this](const httplib::Request&, httplib::Response& answer) {
            std::unique_lock lock(m_mutex);
            // Counted and announced before the wait, so waitForSilent() returns while the request
            // is still unanswered.
            ++m_silentArrived;
            m_changed.notify_all();
            m_changed.wait_for(lock, 10s, [this] { return m_closing; });
            answer.set_content("too late", "text/plain");
        });
        // Sends `count` bytes, one every `gap` milliseconds.
        m_server.Get(R"(/trickle/(\d+)/(\d+))", [this](const httplib::Request& request,
                                                       httplib::Response& answer) {
            const size_t count = std::stoul(request.matches[1]);
            const auto gap = std::chrono::milliseconds(std::stoi(request.matches[2]));
            // httplib calls the provider again and again with the number of bytes sent so far. For
            // /trickle/10/300 it writes at 0, 1, up to 9 and finishes at 10, after about 3 s.
            answer.set_chunked_content_provider(
                "text/plain", [this, count, gap](size_t sent, httplib::DataSink& sink) {
                    if (sent >= count) {
                        sink.done();
                        return true;
                    }
                    std::unique_lock lock(m_mutex);
                    // Serves as a sleep that closing the server can cut short. The condition keeps
                    // notifications meant for other routes from shortening the gap.
                    if (m_changed.wait_for(lock, gap, [this] { return m_closing; })) return false;
                    sink.write("x", 1);
                    return true;
                });
        });
        // An answer of so many bytes, with its length announced or sent in pieces without it.
        m_server.Get(
            R"(/sized/(\d+))", [](const httplib::Request& request, httplib::Response& answer) {
                answer.set_content(std::string(std::stoul(request.matches[1]), 'z'), "text/plain");
            });
        m_server.Get(
            R"(/pieces/(\d+))", [](const httplib::Request& request, httplib::Response& answer) {
                const size_t total = std::stoul(request.matches[1]);
                answer.set_chunked_content_provider(
                    "text/plain", [total](size_t sent, httplib::DataSink& sink) {
                        if (sent >= total) {
                            sink.done();
                            return true;
                        }
                        // Pieces hold at most 1 << 20 bytes and the last one takes the remainder:
                        // 20 << 20 bytes go out as twenty full pieces.
                        const std::string piece(std::min<size_t>(total - sent, 1 << 20), 'z');
                        // A failed write is passed on, so the provider stops when the client has
                        // hung up on an answer that is too large.
                        return sink.write(piece.data(), piece.size());
                    });
            });
        // Waits until every parallel request has arrived, then answers the last one first.
        m_server.Get(R"(/parallel/(\d+))",
                     [this](const httplib::Request& request, httplib::Response& answer) {
                         const int index = std::stoi(request.matches[1]);
                         std::unique_lock lock(m_mutex);
                         ++m_arrived;
                         m_changed.notify_all();
                         // With ten requests, index 9 goes when none has been answered, index 8
                         // after one, and index 0 after nine. The 5 s limit lets the handlers
                         // finish even if the client never has all ten under way. The counters are
                         // not reset, so one server can play this out only once.
                         m_changed.wait_for(lock, 5s, [&] {
                             return m_closing || (m_arrived == kParallelRequests &&
                                                  m_answered == kParallelRequests - 1 - index);
                         });
                         ++m_answered;
                         m_changed.notify_all();
                         answer.set_content("answer " + std::to_string(index), "text/plain");
                     });
    }

    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    // Guards the flag, the counters and the content type below, which handlers and the test's
    // thread both touch.
    std::mutex m_mutex;
    // One condition serves all the waits, so changes are announced with notify_all() and each
    // waiter tests its own condition.
    std::condition_variable m_changed;
    bool m_closing = false;
    int m_arrived = 0;
    int m_answered = 0;
    int m_silentArrived = 0;
    std::string m_lastContentType;
};

// Collects the completions of one request, with the thread each ran on.
struct Outcome {
    int calls = 0;
    HttpResponse response;
    std::thread::id thread;

    // The completion keeps a pointer to this object, so the Outcome must stay where it is until
    // the completion has run. Calls are counted rather than flagged, so that a second completion
    // shows.
    HttpRequest::Completion recorder() {
        return [this](const HttpResponse& answer) {
            ++calls;
            response = answer;
            thread = std::this_thread::get_id();
        };
    }
};

// Runs the completions until the client has posted the last one; a second completion of a
// request would have been posted by then.
bool drain(HttpClient& client) {
    // Waits for both an idle client and an empty main queue, so a completion that is still queued
    // runs before this returns. The result is false if that takes over 10 s.
    return TaskRunner::runUntil(
        [&] { return client.requestsInFlight() == 0 && engine::TaskQueue::main().empty(); }, 10s);
}

Outcome fetch(HttpClient& client, HttpRequest::Method method, const std::string& url,
              const std::string& body = "") {
    // Safe to hand back by value only after drain(): until then the completion writes to this very
    // object.
    Outcome outcome;
    client.send({method, url, body, outcome.recorder()});
    EXPECT_TRUE(drain(client)) << url;
    return outcome;
}

class HttpClientTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the client goes while the server still runs. Each
    // test gets a fresh pair, and time-outs set in one do not reach the next.
    LoopbackServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, PostSendsTheBodyByteForByteAsAForm) {
    // The 36 characters of the literal and its closing zero make the 37; one more zero and four
    // letters bring the body to 42 bytes. A client that measured it as a C string would lose the
    // tail, and one that encoded it again would change the percent sign.
    const std::string body = std::string("device=A%2BB==&coin=-100&name=\xED\x95\x9C&z=", 37) +
                             std::string(1, '\0') + "tail";
    const Outcome outcome = fetch(client, HttpRequest::Method::Post, server.url("/echo"), body);

    ASSERT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.response.succeeded);
    EXPECT_EQ(outcome.response.statusCode, 200);
    EXPECT_EQ(outcome.response.body, body);
    EXPECT_EQ(server.lastContentType(), "application/x-www-form-urlencoded");
    // Completions run on the thread that pumps the queue, here the test's own, and not on a
    // transfer thread.
    EXPECT_EQ(outcome.thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, GetCarriesItsQuery) {
    const Outcome outcome =
        fetch(client, HttpRequest::Method::Get, server.url("/query?name=tarvok&level=12"));
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.response.succeeded);
    EXPECT_EQ(outcome.response.body, "tarvok|12");
}

TEST_F(HttpClientTest, ErrorPageReachesTheCallerAsText) {
    const Outcome outcome = fetch(client, HttpRequest::Method::Get, server.url("/missing"));
    ASSERT_EQ(outcome.calls, 1);
    // Success means that a whole answer came back, whatever its status; a caller has to look at
    // statusCode to tell a 404 from a page.
    EXPECT_TRUE(outcome.response.succeeded);
    EXPECT_EQ(outcome.response.statusCode, 404);
    EXPECT_EQ(outcome.response.body, "no such page");
}

TEST_F(HttpClientTest, EveryBrokenExchangeEndsInOneCompletionOnTheMainThread) {
    const RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    struct Case {
        const char* name;
        std::string url;
        // Short for the server that never answers only: the others end on their own.
        std::chrono::milliseconds readTimeout;
        bool succeeded;
        long status;
    };
    // Only a finished exchange has a status; the failures report 0. The port in the malformed
    // address, 99999, lies above the largest possible one, 65535.
    const Case cases[] = {
        {"refused", "http://" + refusing.hostAndPort() + "/", 10s, false, 0},
        {"dropped mid-answer", server.url("/dropped"), 10s, false, 0},
        {"never answers", server.url("/silent"), 300ms, false, 0},
        {"empty 200", server.url("/empty"), 10s, true, 200},
        {"malformed address", "http://127.0.0.1:99999/", 10s, false, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Set for each case because the client is shared: the 300 ms of the silent server would
        // otherwise carry over to the cases after it.
        client.setReadTimeout(test.readTimeout);
        const Outcome outcome = fetch(client, HttpRequest::Method::Get, test.url);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.thread, std::this_thread::get_id());
        EXPECT_EQ(outcome.response.succeeded, test.succeeded);
        EXPECT_EQ(outcome.response.statusCode, test.status);
        // The ten bytes that did arrive from /dropped are not handed on: a failed answer has an
        // empty body.
        EXPECT_EQ(outcome.response.body, "");
        EXPECT_EQ(outcome.response.error.empty(), test.succeeded);
    }
}

// The silent server answers only after 10 s (or when it closes), far beyond the time-out: an
// answer that succeeds means the time-out was not in force.
TEST_F(HttpClientTest, TimeOutsStayInForceForLaterRequests) {
    client.setReadTimeout(300ms);
    // The second round is the point: the setting has to hold beyond the first request on the same
    // client.
    for (int request = 0; request < 2; ++request) {
        SCOPED_TRACE(request);
        const Outcome outcome = fetch(client, HttpRequest::Method::Get, server.url("/silent"));
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.response.succeeded);
    }
    // Shows that both requests reached the server, so the failures were time-outs and not refused
    // connections.
    EXPECT_TRUE(server.waitForSilent(2));
}

TEST_F(HttpClientTest, TheReadTimeOutWaitsForSilenceAndTheTransferLimitForTheEnd) {
    client.setReadTimeout(1s);
    // A limit of zero does not cut off a transfer that lasts three seconds.
    client.setTransferLimit(0ms);
    // Ten bytes over three seconds: never a second without one.
    const std::string trickle = server.url("/trickle/10/300");
    const Outcome steady = fetch(client, HttpRequest::Method::Get, trickle);
    EXPECT_TRUE(steady.response.succeeded) << steady.response.error;
    EXPECT_EQ(steady.response.body, "xxxxxxxxxx");

    // Half of the time the trickle needs. The gaps of 300 ms are still far below the read time-out
    // of 1 s, so only the transfer limit can end this one.
    client.setTransferLimit(1500ms);
    EXPECT_FALSE(fetch(client, HttpRequest::Method::Get, trickle).response.succeeded);
}

TEST_F(HttpClientTest, AnAnswerOfUpTo16MegabytesArrivesAndALargerOneFails) {
    const size_t limit = HttpClient::kMaxAnswerBytes;
    // The limit itself still passes and one byte more fails. The answers in pieces announce no
    // length, so there the client has to count what it receives.
    const struct {
        const char* name;
        std::string path;
        bool succeeded;
    } cases[] = {
        {"16 MB announced", "/sized/" + std::to_string(limit), true},
        {"one byte more announced", "/sized/" + std::to_string(limit + 1), false},
        {"16 MB in pieces", "/pieces/" + std::to_string(limit), true},
        {"one byte more in pieces", "/pieces/" + std::to_string(limit + 1), false},
        {"20 MB in pieces", "/pieces/" + std::to_string(20 << 20), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = fetch(client, HttpRequest::Method::Get, server.url(c.path));
        EXPECT_EQ(outcome.response.succeeded, c.succeeded);
        EXPECT_EQ(outcome.response.body.size(), c.succeeded ? limit : 0u);
    }
}

TEST_F(HttpClientTest, ParallelRequestsAnsweredInReverseOrderEachReachTheirOwnCallback) {
    std::map<int, std::vector<std::string>> received;
    for (int index = 0; index < kParallelRequests; ++index) {
        // The callbacks append, so a second completion would leave two entries and a mixed-up one
        // the wrong text. The map needs no lock, because completions run inside drain() on this
        // thread.
        client.send({HttpRequest::Method::Get, server.url("/parallel/" + std::to_string(index)), "",
                     [&received, index](const HttpResponse& response) {
                         received[index].push_back(response.body);
                     }});
    }
    ASSERT_TRUE(drain(client));

    for (int index = 0; index < kParallelRequests; ++index) {
        // Looking up an index that got no completion creates an empty list, which fails the
        // comparison too.
        EXPECT_EQ(received[index], std::vector<std::string>{"answer " + std::to_string(index)});
    }
}

TEST(HttpClientShutdown, RequestsInFlightEndAsFailedWhenTheClientGoes) {
    LoopbackServer server;
    // Lives outside the inner block because the completion runs after the client is gone and still
    // writes to it.
    Outcome outcome;
    {
        HttpClient client;
        client.send({HttpRequest::Method::Get, server.url("/silent"), "", outcome.recorder()});
        ASSERT_TRUE(server.waitForSilent(1));  // the transfer is under way
    }
    // The client's destruction leaves the failed completion to be run from the main queue, so the
    // queue has to be pumped once more.
    EXPECT_TRUE(TaskRunner::runUntil([&] { return outcome.calls > 0; }, 1s));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.response.succeeded);
}

}  // namespace

namespace {

// A bare HTTP/1.1 server on one thread that answers the first request with a keep-alive answer
// and closes every later connection as soon as it has read a request from it, without a word:
// what a server does when it drops an idle connection just as the client reuses it.
class DroppingServer {
public:
    // The address is bound with port 0, which lets the system choose a free one, and getsockname()
    // reads it back. The socket listens before the thread starts, so an early connection waits in
    // the backlog instead of being refused.
    DroppingServer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 4);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // The thread is joined before the listener is closed, since serve() still uses it. A
    // connection being served can sit in recv() until the client closes it, so the client has to
    // go before this server.
    ~DroppingServer() {
        m_stopping = true;
        m_thread.join();
        ::close(m_listener);
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/spend"; }
    int requestsSeen() const { return m_requests; }

private:
    void serve() {
        while (!m_stopping) {
            // The wait of 20 ms bounds how long m_stopping can go unnoticed between connections.
            // It is set up anew on each turn, as is the set, because select() may change both.
            timeval wait{0, 20000};
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(m_listener, &readable);
            if (::select(m_listener + 1, &readable, nullptr, nullptr, &wait) <= 0) continue;
            const int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection >= 0) serveConnection(connection);
        }
    }

    void serveConnection(int connection) {
        while (readRequest(connection)) {
            // The count runs across connections. Request 1 is answered and the loop reads on;
            // request 2, on the same connection or a new one, ends in a close without an answer.
            if (++m_requests > 1) break;
            const std::string answer =
                "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: keep-alive\r\n\r\nok";
            ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        }
        ::close(connection);
    }

    // Reads one request's head and its Content-Length body; false at the end of the stream.
    static bool readRequest(int connection) {
        std::string data;
        char buffer[4096];
        size_t headEnd = std::string::npos;
        // A request may arrive in several parts, so bytes are gathered until the blank line that
        // ends the head.
        while (headEnd == std::string::npos) {
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) return false;
            data.append(buffer, static_cast<size_t>(got));
            headEnd = data.find("\r\n\r\n");
        }
        size_t bodyLength = 0;
        // The name is matched exactly as spelled and must lie within the head; without it the body
        // counts as empty. The number starts 16 characters further on, past the name, the colon
        // and the space.
        const size_t field = data.find("Content-Length: ");
        if (field != std::string::npos && field < headEnd)
            bodyLength = std::stoul(data.substr(field + 16));
        // The 4 is the blank line itself. For "coin=1" the length is 6, so reading goes on until
        // headEnd + 10 bytes are there.
        while (data.size() < headEnd + 4 + bodyLength) {
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) return false;
            data.append(buffer, static_cast<size_t>(got));
        }
        return true;
    }

    int m_listener = -1;
    int m_port = 0;
    // Atomic because the server thread counts while the test's thread reads; m_stopping crosses
    // the other way.
    std::atomic<int> m_requests{0};
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

// A POST spends: it must reach the server once, even when the server drops the connection the
// request went out on. A client that resends on a fresh connection would spend twice.
TEST(HttpClientPost, IsNeverSentTwiceWhenTheServerDropsTheConnection) {
    DroppingServer server;
    HttpClient client;
    // The first POST has to succeed, because its keep-alive answer is what leaves a connection for
    // the second to reuse.
    const Outcome first = fetch(client, HttpRequest::Method::Post, server.url(), "coin=1");
    ASSERT_TRUE(first.response.succeeded);
    const Outcome second = fetch(client, HttpRequest::Method::Post, server.url(), "coin=2");
    EXPECT_FALSE(second.response.succeeded);
    // The transfer has ended: a resend would have reached the server before its completion.
    EXPECT_EQ(server.requestsSeen(), 2);
}

}  // namespace

/*
 * Carries out HTTP requests on one worker thread with libcurl's multi interface. send packs the
 * request and the current time-outs into a Transfer and queues it for the worker, which starts it,
 * drives it and posts its outcome to the task queue. libcurl holds the address of the Transfer, so
 * that must stay alive in one place until its easy handle is released. The task queue must outlive
 * the client, since shutting down still posts completions.
 */
#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace engine {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A request on its way, with what the worker needs to carry it out.
struct Transfer {
    HttpRequest request;
    std::chrono::milliseconds connectTimeout;
    std::chrono::milliseconds readTimeout;
    std::chrono::milliseconds transferLimit;
    std::string received;
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    // The idle clock: the bytes moved so far and when the last of them moved.
    curl_off_t bytesMoved = 0;
    SteadyClock::time_point lastMoved;
    // Why the transfer was stopped here, if it was.
    const char* stoppedBecause = nullptr;
};

// Returning fewer bytes than it was given makes libcurl fail the transfer, and responseOf then
// reports stoppedBecause. An answer of exactly 16,777,216 bytes still fits; one more byte stops
// it.
size_t appendReceived(char* data, size_t size, size_t count, void* raw) {
    auto* transfer = static_cast<Transfer*>(raw);
    const size_t bytes = size * count;
    if (transfer->received.size() + bytes > HttpClient::kMaxAnswerBytes) {
        transfer->stoppedBecause = "the answer is larger than the client takes";
        return 0;
    }
    transfer->received.append(data, bytes);
    return bytes;
}

// libcurl calls this at least once a second for every transfer, and whenever bytes move.
int watchIdle(void* raw, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
    auto* transfer = static_cast<Transfer*>(raw);
    const SteadyClock::time_point now = SteadyClock::now();
    if (received + sent != transfer->bytesMoved) {
        transfer->bytesMoved = received + sent;
        transfer->lastMoved = now;
        return 0;
    }
    // With a 30 s time-out and the last byte at 5 s, calls before 35 s return 0 and the first one
    // from then on ends the transfer.
    if (transfer->readTimeout.count() <= 0 || now - transfer->lastMoved < transfer->readTimeout)
        return 0;
    transfer->stoppedBecause = "no byte came or went within the read time-out";
    return 1;
}

void initialiseCurlOnce() {
    // curl_global_init has to run before other libcurl use, and once is enough for several
    // clients.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

class HttpClient::Worker {
public:
    explicit Worker(TaskQueue& completions) : m_completions(completions) {
        initialiseCurlOnce();
        m_multi = curl_multi_init();
        // Started last, in the body: run() uses members declared after m_thread, which would not
        // be constructed yet in the initialiser list.
        m_thread = std::thread([this] { run(); });
    }

    ~Worker() {
        // The flag goes up before the wake-up, so the thread sees it when the poll returns. The
        // multi handle is cleaned up after the join, when abandonAll has released the running
        // transfers.
        m_stopping = true;
        curl_multi_wakeup(m_multi);
        m_thread.join();
        curl_multi_cleanup(m_multi);
    }

    void add(std::unique_ptr<Transfer> transfer) {
        // Counted before it is queued: the worker could otherwise finish it first and take the
        // unsigned count below zero.
        ++m_inFlight;
        {
            std::lock_guard lock(m_mutex);
            m_waiting.push_back(std::move(transfer));
        }
        curl_multi_wakeup(m_multi);
    }

    size_t inFlight() const { return m_inFlight; }

private:
    void run() {
        while (!m_stopping) {
            startWaiting();
            int running = 0;
            curl_multi_perform(m_multi, &running);
            finishDone();
            // Sleeps for a second at most, less when a socket is ready or a wake-up comes. A
            // wake-up sent before the poll begins still ends it, so a transfer queued after
            // startWaiting is not held up.
            curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
        }
        abandonAll();
    }

    void startWaiting() {
        // Taken out under the lock and started outside it, so add() does not wait for libcurl's
        // set-up.
        std::deque<std::unique_ptr<Transfer>> waiting;
        {
            std::lock_guard lock(m_mutex);
            waiting.swap(m_waiting);
        }
        for (auto& transfer : waiting) start(std::move(transfer));
    }

    void start(std::unique_ptr<Transfer> transfer) {
        CURL* easy = curl_easy_init();
        if (!easy) {
            complete(*transfer, failure("transfer cannot be created"));
            return;
        }
        configure(easy, *transfer);
        if (curl_multi_add_handle(m_multi, easy) != CURLM_OK) {
            curl_easy_cleanup(easy);
            complete(*transfer, failure("transfer cannot be started"));
            return;
        }
        // Moving the pointer leaves the Transfer where it is, so the addresses given to libcurl in
        // configure stay valid.
        m_running.emplace(easy, std::move(transfer));
    }

    static void configure(CURL* easy, Transfer& transfer) {
        const HttpRequest& request = transfer.request;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Addresses may come from server answers: nothing but the web.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(transfer.connectTimeout.count()));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(transfer.transferLimit.count()));
        // libcurl's own low-speed check averages over several seconds and ends a stalled
        // request late; the idle clock ends it when the read time-out has passed.
        transfer.lastMoved = SteadyClock::now();
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &watchIdle);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
        // Refused at once when the server announces the length; stopped on the way otherwise.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(HttpClient::kMaxAnswerBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &appendReceived);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        if (request.method == HttpRequest::Method::Post) {
            transfer.headers = curl_slist_append(transfer.headers,
                                                 "Content-Type: application/x-www-form-urlencoded");
            // No "100 continue" round trip before the body.
            transfer.headers = curl_slist_append(transfer.headers, "Expect:");
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // A POST spends or changes something on the server. On a reused connection that the
            // server has just dropped, libcurl would silently send it again on a new one; a
            // connection of its own, closed afterwards, is never retried.
            curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
            // The explicit size lets the body hold zero bytes. libcurl does not copy POSTFIELDS,
            // so request.body must stay unchanged until the handle is released.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
    }

    void finishDone() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Copied out first: the message is no longer valid once release removes the handle.
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            auto found = m_running.find(easy);
            if (found == m_running.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(found->second);
            m_running.erase(found);
            complete(*transfer, responseOf(easy, result, *transfer));
            release(easy, *transfer);
        }
    }

    static HttpResponse responseOf(CURL* easy, CURLcode result, Transfer& transfer) {
        if (result != CURLE_OK) {
            // stoppedBecause comes first, as libcurl's own text would not give the reason a
            // callback had. An HTTP 404 is no failure here: it arrives as CURLE_OK and gives
            // statusCode 404.
            if (transfer.stoppedBecause) return failure(transfer.stoppedBecause);
            return failure(transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result));
        }
        HttpResponse response;
        response.succeeded = true;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
        response.body = std::move(transfer.received);
        return response;
    }

    static HttpResponse failure(std::string reason) {
        HttpResponse response;
        response.error = std::move(reason);
        return response;
    }

    // The handle leaves the multi handle before it is cleaned up, and the header list is freed
    // last because libcurl refers to it without copying.
    void release(CURL* easy, Transfer& transfer) {
        curl_multi_remove_handle(m_multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer.headers);
        transfer.headers = nullptr;
    }

    void complete(Transfer& transfer, HttpResponse response) {
        // Moves the callback out of the transfer, so complete may be called only once for each.
        m_completions.post(
            [completion = std::move(transfer.request.onResponse), response = std::move(response)] {
                if (completion) completion(response);
            });
        // Lowered after the post, so a reader who sees zero knows that the completions are already
        // in the queue.
        --m_inFlight;
    }

    // Runs on the worker thread after its loop. Waiting transfers have no easy handle yet, so they
    // need a completion but no release.
    void abandonAll() {
        for (auto& [easy, transfer] : m_running) {
            complete(*transfer, failure("the HTTP client was shut down"));
            release(easy, *transfer);
        }
        m_running.clear();
        std::lock_guard lock(m_mutex);
        for (auto& transfer : m_waiting)
            complete(*transfer, failure("the HTTP client was shut down"));
        m_waiting.clear();
    }

    TaskQueue& m_completions;
    CURLM* m_multi = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::atomic<size_t> m_inFlight{0};
    // Guards m_waiting alone; m_running is touched only by the worker thread.
    std::mutex m_mutex;
    std::deque<std::unique_ptr<Transfer>> m_waiting;
    std::map<CURL*, std::unique_ptr<Transfer>> m_running;
};

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient(TaskQueue& completions) : m_worker(std::make_unique<Worker>(completions)) {}

HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest request) {
    if (m_sendObserver) m_sendObserver(request);
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    // Copied now, so later changes of the settings leave this request alone and the worker does
    // not read the client's fields.
    transfer->connectTimeout = m_connectTimeout;
    transfer->readTimeout = m_readTimeout;
    transfer->transferLimit = m_transferLimit;
    m_worker->add(std::move(transfer));
}

size_t HttpClient::requestsInFlight() const {
    return m_worker->inFlight();
}

}  // namespace engine

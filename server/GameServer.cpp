#include "server/GameServer.h"

#include "server/http/ActionAnswer.h"
#include "server/http/ConnectionDropper.h"
#include "server/http/FormBody.h"
#include "server/http/RequestLog.h"
#include "server/http/RouteOverrides.h"
#include "server/http/RouteTable.h"
#include "server/rules/GameRules.h"
#include "server/rules/RuleContext.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerStore.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

namespace gameserver {

namespace {

constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr const char* kHtmlType = "text/html; charset=utf-8";
// HTML on purpose of its use: it is the body of the server-error override and of a connection that
// could not be dropped, where the other answers are JSON.
constexpr const char* kServerErrorPage =
    "<!DOCTYPE html>\n<html><head><title>500 Internal Server Error</title></head>"
    "<body><h1>Internal Server Error</h1></body></html>\n";

// The pause between two looks at whether the library's loop has started; see runLoop().
constexpr std::chrono::milliseconds kStartPoll{1};

enum class RouteKind { kUnknown, kServerCheck, kPushRegistration, kAction, kPicture };

// The pictures the server hands out: GET /<context>/pictures/<file name>.
constexpr std::string_view kPicturesRoute = "pictures/";

// A path for the output lines: printable ASCII only and not too long, so that a hostile
// request cannot forge or flood lines.
std::string printablePath(std::string_view path) {
    constexpr size_t kLongest = 160;
    std::string shown;
    // A space becomes '?' as well, since it separates the fields of an output line. Bytes from
    // 0x80 up fail one of the two comparisons whether char is signed or not. The result has at
    // most 160 + 3 characters.
    for (const char c : path.substr(0, kLongest)) shown.push_back(c > 0x20 && c < 0x7F ? c : '?');
    if (path.size() > kLongest) shown += "...";
    return shown;
}

// What a route of Options::refusedRoutes answers.
RouteOverride refusal() {
    // Only the JSON body is taken over; the HTTP status of the failure does not travel with it.
    return RouteOverride::cannedText(
        ActionAnswer::failure(kResultRefused, "The server refuses this route").body);
}

void sendAnswer(httplib::Response& response, const ActionAnswer& answer) {
    response.status = answer.status;
    response.set_content(answer.body, kJsonType);
}

}  // namespace

struct GameServer::Impl {
    // The initialisers read this->options because the parameter of the same name has already been
    // moved from.
    explicit Impl(Options options)
        : options(std::move(options)),
          cipher(this->options.config.cipherKey, this->options.config.cipherIv),
          store(this->options.dataDir) {}

    // May be called from the library's worker threads as well as from the thread in start(), so
    // the host's function has to cope with that.
    void log(std::string_view line) const {
        if (options.logLine) options.logLine(line);
    }

    RouteKind classify(const std::string& method, const std::string& route) const;
    void serve(const httplib::Request& request, httplib::Response& response);
    RequestLogEntry describe(const httplib::Request& request, RouteKind kind,
                             const std::optional<FormBody>& form) const;
    // True when the override answered (or dropped) the request.
    // A trickled or cut-off answer: its length announced, its bytes sent by the library's
    // writer as the override says.
    void sendSlowly(const RouteOverride& override, httplib::Response& response);
    // True when the answer is settled and serve() must not write another; false lets serve() go on
    // to the normal answer.
    bool applyOverride(const std::string& route, const RouteOverride& override,
                       const httplib::Request& request, httplib::Response& response);
    // The control route's answer: the clock moved by the seconds sent, and where it stands.
    ActionAnswer moveClock(const std::optional<FormBody>& form);
    ActionAnswer answer(RouteKind kind, const std::string& route,
                        const std::optional<FormBody>& form, const RequestLogEntry& entry);
    std::optional<std::string> decipherDevice(std::string_view hex, bool withBase64) const;
    void sendPicture(std::string_view fileName, httplib::Response& response) const;

    // The steps of start(): each false with `error` saying why.
    // The fixtures, the rules and the players, checked before anything is served.
    bool loadWorld();
    // The HTTP server with its limits and handlers, not yet bound.
    void makeHttpServer();
    // The answers of the library's own failures: a malformed or too large request, a request
    // that failed inside the server; and the output line of every answered request.
    void installErrorAnswers();
    // Binds 127.0.0.1:`wanted` (0: a free port) and tells the rules the server's own address.
    bool bind(uint16_t wanted);
    // Serves on a thread of its own, once the library's loop runs.
    bool runLoop();

    // Has to stay declared before cipher and store: members are initialised in the order of
    // declaration, and those two are built from it.
    Options options;
    ServerClock clock;
    RequestCipher cipher;
    Catalogue catalogue;
    PlayerStore store;
    // Null until loadWorld() has built it. stop() leaves it in place, so the player calls still
    // reach it after a stop.
    std::unique_ptr<GameRules> rules;
    RequestLog requestLog;
    RouteOverrides overrides;
    // Exists from makeHttpServer() until stop(), or until binding or starting the loop fails.
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    // Atomic because isRunning() may be asked from a thread other than the one that starts and
    // stops the server.
    std::atomic<bool> running{false};
    uint16_t port = 0;
    // Noted by the socket-options callback while the library creates its socket; bind() needs it
    // to set the backlog.
    socket_t listeningSocket = -1;
    // The seed really in use, also when the options asked for a random one.
    uint32_t seed = 0;
    // Why the last start() failed. The player calls do not write here.
    std::string error;
};

// Method and route must both fit. A known action asked for with GET, for instance, is kUnknown and
// gets the 404 answer.
RouteKind GameServer::Impl::classify(const std::string& method, const std::string& route) const {
    if (method == "POST" && route == RouteTable::kServerCheck) return RouteKind::kServerCheck;
    if (method == "GET" && route == RouteTable::kPushRegistration) {
        return RouteKind::kPushRegistration;
    }
    if (method == "POST" && RouteTable::find(route)) return RouteKind::kAction;
    if (method == "GET" && route.starts_with(kPicturesRoute)) return RouteKind::kPicture;
    return RouteKind::kUnknown;
}

// Gives nothing when the text cannot be deciphered, is empty or is longer than
// kMaxDeviceTextBytes; answer() reports all three alike as an invalid device.
std::optional<std::string> GameServer::Impl::decipherDevice(std::string_view hex,
                                                            bool withBase64) const {
    auto text = withBase64 ? cipher.decipherWithBase64(hex) : cipher.decipher(hex);
    if (!text || text->empty() || text->size() > kMaxDeviceTextBytes) return std::nullopt;
    return text;
}

// Does more than fill the log: the device and action deciphered here are what answer() works with
// later, so a change to the entry changes how requests are answered.
RequestLogEntry GameServer::Impl::describe(const httplib::Request& request, RouteKind kind,
                                           const std::optional<FormBody>& form) const {
    RequestLogEntry entry;
    entry.method = request.method;
    const size_t question = request.target.find('?');
    // Without a '?' the position is npos and substr() takes the whole target. With the context
    // "game", the target "/game/pictures/a.png?x=1" gives the path "/game/pictures/a.png", the
    // query "x=1" and the route "pictures/a.png".
    entry.path = request.target.substr(0, question);
    if (question != std::string::npos) entry.query = request.target.substr(question + 1);
    const std::string prefix = "/" + options.config.contextPath + "/";
    // A path outside the context leaves the route empty.
    if (entry.path.starts_with(prefix)) entry.route = entry.path.substr(prefix.size());
    entry.body = request.body;
    entry.bodyIsForm = form.has_value();
    if (form) entry.fields = form->fields();
    if (kind == RouteKind::kAction && form) {
        if (const auto device = form->unique("device"))
            entry.device = decipherDevice(*device, true);
        if (const auto action = form->unique("action")) {
            // Stays empty when deciphering fails. answer() tells this from an action that was not
            // sent by counting the form's fields.
            entry.action = cipher.decipherWithBase64(*action);
        }
    } else if (kind == RouteKind::kPushRegistration) {
        // This route is a GET, so its device comes from the query string, and it is deciphered
        // without the Base64 step that the form fields use.
        const auto query = FormBody::parse(entry.query);
        const auto info = query ? query->unique("device_info") : std::nullopt;
        if (info) entry.device = decipherDevice(*info, false);
    }
    return entry;
}

void GameServer::Impl::sendSlowly(const RouteOverride& override, httplib::Response& response) {
    response.status = 200;
    const bool trickle = override.answer == RouteOverride::Answer::kTrickle;
    // How many bytes are really sent. A trickled answer sends them all; a cut-off one stops early,
    // and the minimum keeps bytesSent within the text.
    const size_t end =
        trickle ? override.text.size() : std::min(override.bytesSent, override.text.size());
    // The full length is announced in either case. With a text of 100 bytes and bytesSent at 40,
    // the first call writes 40 bytes and the next one, at offset 40, returns false while the
    // client still expects 60. The lambda holds its own copy of the text because the library calls
    // it after this function has returned.
    response.set_content_provider(override.text.size(), kJsonType,
                                  [this, text = override.text, interval = override.byteInterval,
                                   trickle, end](size_t offset, size_t, httplib::DataSink& sink) {
                                      // Closing the connection: the client reads the end of the
                                      // stream mid-answer.
                                      if (offset >= end) return false;
                                      if (trickle) overrides.wait(interval);
                                      // A trickle writes one byte a call, and the library calls
                                      // again with the offset moved on; a cut-off answer writes
                                      // its whole part at once.
                                      return sink.write(text.data() + offset,
                                                        trickle ? 1 : end - offset);
                                  });
}

bool GameServer::Impl::applyOverride(const std::string& route, const RouteOverride& override,
                                     const httplib::Request& request, httplib::Response& response) {
    // The delay and the hold come before the choice of answer, so they also work with kNormal: the
    // request is only slowed down and then answered as usual.
    if (override.delay.count() > 0) overrides.wait(override.delay);
    if (override.heldUntilReleased) overrides.waitForRelease(route);
    switch (override.answer) {
        case RouteOverride::Answer::kNormal:
            return false;
        case RouteOverride::Answer::kText:
            response.status = 200;
            response.set_content(override.text, kJsonType);
            return true;
        case RouteOverride::Answer::kTrickle:
        case RouteOverride::Answer::kCutOff:
            sendSlowly(override, response);
            return true;
        case RouteOverride::Answer::kServerError:
            response.status = 500;
            response.set_content(kServerErrorPage, kHtmlType);
            return true;
        case RouteOverride::Answer::kDropConnection:
            // The pair of ports picks out the connection. When dropping fails the client still
            // gets an error, as an HTTP 500.
            if (!ConnectionDropper::drop(request.local_port, request.remote_port)) {
                log("game_server: could not drop a connection; answering 500 instead");
                response.status = 500;
                response.set_content(kServerErrorPage, kHtmlType);
            }
            return true;
    }
    // Every listed case returns by itself; this is reached only by a value outside them.
    return false;
}

// The checks run in a fixed order: form, then device, then action token. A request with several
// faults is answered for the first one only, and the rules see a request only after all three.
ActionAnswer GameServer::Impl::answer(RouteKind kind, const std::string& route,
                                      const std::optional<FormBody>& form,
                                      const RequestLogEntry& entry) {
    switch (kind) {
        case RouteKind::kUnknown:
        case RouteKind::kPicture:  // served by sendPicture
            return ActionAnswer::failure(kResultUnknownAction, "Unknown action", 404);
        case RouteKind::kPushRegistration:
            if (!entry.device) return ActionAnswer::failure(kResultInvalidDevice, "Invalid device");
            return ActionAnswer::ok();
        case RouteKind::kServerCheck:
            if (!form)
                return ActionAnswer::failure(kResultMalformedRequest, "Malformed request", 400);
            return GameRules::serverCheck();
        case RouteKind::kAction:
            break;
    }
    if (!form) return ActionAnswer::failure(kResultMalformedRequest, "Malformed request", 400);
    if (!entry.device) return ActionAnswer::failure(kResultInvalidDevice, "Invalid device");
    // An action that was sent but cannot be deciphered is refused here. One that was not sent
    // passes on as an empty optional, and the rules decide what to do with it.
    if (form->count("action") > 0 && !entry.action) {
        return ActionAnswer::failure(kResultInvalidAction, "Invalid action token");
    }
    std::string problem;
    auto result =
        rules->handle(*RouteTable::find(route), *form, *entry.device, entry.action, problem);
    // The rules' description of a problem goes to the output lines; the client gets the result as
    // the rules made it.
    if (!problem.empty()) log("game_server: " + problem);
    return result;
}

// Works only when the host controls the clock; otherwise the answer is a refusal with status 403.
ActionAnswer GameServer::Impl::moveClock(const std::optional<FormBody>& form) {
    if (!options.hostClock) {
        return ActionAnswer::failure(kResultRefused,
                                     "The clock follows the system clock: the server was started"
                                     " without --host-clock",
                                     403);
    }
    const auto text = form ? form->unique("seconds") : std::nullopt;
    // The lower limit is 0, so this route cannot turn the clock back. A missing form, a missing
    // field and a number out of range all end in the same 400 answer.
    const auto seconds =
        text ? RuleContext::integerText(*text, 0, kLongestClockMove) : std::nullopt;
    if (!seconds)
        return ActionAnswer::failure(kResultInvalidParameter, "Invalid parameter: seconds", 400);
    clock.advance(*seconds);
    auto answer = JsonTools::answer(kResultOk, "");
    // Read after the move, so the caller learns the time that now holds.
    JsonTools::setInteger(answer, "now", clock.now(), answer.GetAllocator());
    return ActionAnswer::json(answer);
}

// The order of the steps is part of the behaviour: the clock route first, then the log, the
// override, pictures and finally the other answers.
void GameServer::Impl::serve(const httplib::Request& request, httplib::Response& response) {
    const size_t question = request.target.find('?');
    const std::string path = request.target.substr(0, question);
    const std::string prefix = "/" + options.config.contextPath + "/";
    // Empty for a path outside the context, which then matches no route and gets no override.
    const std::string route = path.starts_with(prefix) ? path.substr(prefix.size()) : "";
    std::optional<FormBody> form;
    // Stays empty for a GET and for a body that does not parse; answer() turns the second case
    // into a malformed request where a form is needed.
    if (request.method == "POST") form = FormBody::parse(request.body);
    // Before the log and the overrides: the host's hand on the clock is no request of the game.
    if (request.method == "POST" && route == kClockRoute) {
        sendAnswer(response, moveClock(form));
        return;
    }
    const RouteKind kind = classify(request.method, route);
    RequestLogEntry entry = describe(request, kind, form);
    // Logged before any override runs, so a request that is held, delayed or dropped already
    // counts and waitForRequests() can see it while it is still waiting.
    requestLog.add(entry);

    if (!route.empty()) {
        if (const auto override = overrides.find(route)) {
            if (applyOverride(route, *override, request, response)) return;
        }
    }
    // Comes after the overrides, so a picture can be delayed, refused or replaced like any other
    // route.
    if (kind == RouteKind::kPicture) {
        sendPicture(route.substr(kPicturesRoute.size()), response);
        return;
    }
    sendAnswer(response, answer(kind, route, form, entry));
}

void GameServer::Impl::sendPicture(std::string_view fileName, httplib::Response& response) const {
    // Only the catalogue's own file names are known; nothing of the path reaches the disk.
    const std::string* bytes = catalogue.picture(fileName);
    if (!bytes) {
        sendAnswer(response, ActionAnswer::failure(kResultUnknownAction, "No such picture", 404));
        return;
    }
    response.status = 200;
    // The type follows from the name alone: whatever does not end in ".png" is sent as JPEG.
    response.set_content(*bytes, fileName.ends_with(".png") ? "image/png" : "image/jpeg");
}

GameServer::GameServer(Options options) : m_impl(std::make_unique<Impl>(std::move(options))) {}

GameServer::~GameServer() {
    // Needed before the members go: destroying a thread that is still joinable ends the whole
    // program.
    stop();
}

bool GameServer::Impl::loadWorld() {
    if (!options.config.validate(error) || !cipher.valid()) return false;
    if (!catalogue.load(options.fixtureDir, error)) return false;
    seed = options.randomSeed;
    // 0 asks for a seed of its own. The drawn value is kept, and randomSeed() hands it out so that
    // a run can be repeated with it.
    if (seed == 0) seed = std::random_device{}();
    // From here on the host moves it; until its first move it stands where the start found it.
    if (options.hostClock) clock.set(clock.now());
    rules = std::make_unique<GameRules>(catalogue, store, clock, seed, options.firstPlayer);
    // Bad fixtures stop the start before the data folder is touched.
    if (!rules->checkFixtures(error) || !store.load(error)) {
        // With the rules gone, the player calls report that the server has not started instead of
        // working on a world that failed its checks.
        rules.reset();
        return false;
    }
    overrides.reset();
    // Set after the reset above, which would otherwise undo them. They are ordinary overrides, so
    // the host can clear or replace them later.
    for (const auto& route : options.refusedRoutes) overrides.set(route, refusal());
    return true;
}

void GameServer::Impl::makeHttpServer() {
    http = std::make_unique<httplib::Server>();
    // The library turns a larger body away with status 413 before the handlers run;
    // installErrorAnswers() gives that answer its JSON body.
    http->set_payload_max_length(kMaxBodyBytes);
    // One request a connection: a client's idle keep-alive connection would otherwise hold a
    // worker, and with it stop(), for the whole keep-alive time-out.
    http->set_keep_alive_max_count(1);
    // A client that stalls mid-request (headers sent, body never finished) holds a worker for
    // the read time-out; with the library's defaults a few hundred of them made everyone else
    // wait for minutes.
    http->set_read_timeout(kReadTimeoutSeconds, 0);
    http->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    http->set_socket_options([this](socket_t socket) {
        // Setting a callback replaces the library's own, so its default options have to be applied
        // by hand here.
        httplib::default_socket_options(socket);
        listeningSocket = socket;
    });
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, response);
    };
    // One handler takes every GET and POST whatever the path, because routes are told apart in
    // serve(). Other methods do not reach it.
    http->Post(".*", handler);
    http->Get(".*", handler);
    installErrorAnswers();
}

void GameServer::Impl::installErrorAnswers() {
    http->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // The library calls this for error statuses set by the handlers too, so without the test
        // it would overwrite their bodies.
        if (!response.body.empty()) return;  // an answer of our own, such as the HTML page
        const bool tooLarge = response.status == 413;
        // The status stays as it was and only the body is filled in: 404 becomes an unknown
        // action, 413 "Request too large" and the rest "Bad request".
        const ActionAnswer answer = ActionAnswer::failure(
            response.status == 404 ? kResultUnknownAction : kResultMalformedRequest,
            tooLarge ? "Request too large" : "Bad request", response.status);
        response.set_content(answer.body, kJsonType);
    });
    // The client gets a general text and the output one line; the exception's own message goes to
    // neither.
    http->set_exception_handler([this](const httplib::Request&, httplib::Response& response,
                                       std::exception_ptr) {
        log("game_server: a request failed inside the server");
        sendAnswer(response, ActionAnswer::failure(kResultMalformedRequest, "Server error", 500));
    });
    const std::string clockPath = "/" + options.config.contextPath + "/" + std::string(kClockRoute);
    http->set_logger(
        [this, clockPath](const httplib::Request& request, const httplib::Response& response) {
            // Moves of the clock are left out of the output lines, as serve() leaves them out of
            // the request log.
            if (request.path == clockPath) return;
            log(request.method + " " + printablePath(request.path) + " " +
                std::to_string(response.status));
        });
}

bool GameServer::Impl::bind(uint16_t wanted) {
    // Both ways end in one number: the port that was bound, or -1. For a chosen port the library
    // only says whether it worked, so the wanted number is used.
    const int bound = wanted == 0 ? http->bind_to_any_port("127.0.0.1")
                                  : (http->bind_to_port("127.0.0.1", wanted) ? wanted : -1);
    if (bound <= 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(wanted);
        // Removes the unbound server, so a later start() begins afresh.
        http.reset();
        return false;
    }
    port = static_cast<uint16_t>(bound);
    // The library has no setting for its backlog; listening again on its socket sets ours.
    if (listeningSocket >= 0 && ::listen(listeningSocket, kListenBacklog) != 0) {
        log("game_server: the listen backlog stays the library's");
    }
    rules->setOwnAddress("http://127.0.0.1:" + std::to_string(bound) + "/" +
                         options.config.contextPath + "/");
    return true;
}

bool GameServer::Impl::runLoop() {
    // The library's stop() does nothing until its loop has marked itself running, so stop()
    // right after start() would leave the loop serving and the join waiting for ever: wait
    // here until the loop runs (or has ended at once).
    auto loopEnded = std::make_shared<std::atomic<bool>>(false);
    // The flag is shared and held by value, so it outlives this function together with the thread,
    // which sets it when the loop ends, perhaps much later.
    thread = std::thread([server = http.get(), loopEnded] {
        server->listen_after_bind();
        *loopEnded = true;
    });
    while (!http->is_running() && !*loopEnded) std::this_thread::sleep_for(kStartPoll);
    if (*loopEnded) {
        // Joined before the server is destroyed, since the thread still works with the raw pointer
        // to it.
        thread.join();
        http.reset();
        error = "the server loop ended at once";
        return false;
    }
    return true;
}

// The steps build on each other: the rules before the address they are told, and the handlers
// before the socket that brings requests. A failed step leaves running false, so start() can be
// tried again.
bool GameServer::start(uint16_t port) {
    Impl& impl = *m_impl;
    if (impl.running) {
        impl.error = "already running";
        return false;
    }
    if (!impl.loadWorld()) return false;
    impl.makeHttpServer();
    if (!impl.bind(port) || !impl.runLoop()) return false;
    // Set only once the loop is known to run, because stop() relies on that.
    impl.running = true;
    return true;
}

void GameServer::stop() {
    Impl& impl = *m_impl;
    // Makes a second stop harmless, including the one from the destructor after an explicit stop.
    if (!impl.running) return;
    // First, because a worker waiting in an override would keep the library's loop from ending,
    // and the join below would wait for it.
    impl.overrides.releaseForever();
    impl.http->stop();
    if (impl.thread.joinable()) impl.thread.join();
    // Only after the join: until then the thread is still inside the server object.
    impl.http.reset();
    impl.running = false;
}

bool GameServer::isRunning() const {
    return m_impl->running;
}
uint16_t GameServer::port() const {
    // 0 before the first successful binding; after a stop it still gives the last port.
    return m_impl->port;
}
std::string GameServer::hostAndPort() const {
    return "127.0.0.1:" + std::to_string(port());
}
const std::string& GameServer::error() const {
    // A reference to the live text, which a later failed start() overwrites; copy it to keep it.
    return m_impl->error;
}
ServerClock& GameServer::clock() {
    return m_impl->clock;
}

uint32_t GameServer::randomSeed() const {
    return m_impl->seed;
}

const RequestCipher& GameServer::cipher() const {
    return m_impl->cipher;
}

uint64_t GameServer::storeWrites() const {
    return m_impl->rules ? m_impl->rules->storeWrites() : 0;
}

std::vector<RequestLogEntry> GameServer::requestLog() const {
    // Returned by value, so the host's list does not change while new requests come in.
    return m_impl->requestLog.entries();
}
size_t GameServer::requestCount() const {
    return m_impl->requestLog.count();
}

bool GameServer::waitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    // Counts what serve() has logged, so moves of the clock are not included.
    return m_impl->requestLog.waitForCount(count, timeout);
}

void GameServer::clearLog() {
    m_impl->requestLog.clear();
}

void GameServer::setOverride(const std::string& route, RouteOverride override) {
    // Takes effect for requests that look up the route from now on; one already being answered
    // keeps the override it found.
    m_impl->overrides.set(route, std::move(override));
}

void GameServer::clearOverride(const std::string& route) {
    m_impl->overrides.clear(route);
}
void GameServer::release(const std::string& route, unsigned count) {
    m_impl->overrides.release(route, count);
}
void GameServer::clearOverrides() {
    m_impl->overrides.clearAll();
}

bool GameServer::hasPlayer(const std::string& device) const {
    return m_impl->rules && m_impl->rules->userInfo(device).has_value();
}

bool GameServer::createPlayer(const std::string& device, std::string_view name, int chrType) {
    if (!m_impl->rules) return false;
    std::string error;
    // The reason for a failure is dropped here; the caller learns only that it did not work, as
    // with mergeUserInfo() and setAllianceLinks().
    return m_impl->rules->createPlayer(device, name, chrType, error);
}

bool GameServer::seatPlayer(const std::string& device, std::string_view fixture,
                            std::string& error) {
    if (!m_impl->rules) {
        error = "the server has not started";
        return false;
    }
    // Parsed before the rules are asked, so a text that is not JSON leaves the players untouched.
    const auto document = JsonTools::parse(fixture);
    if (!document) {
        error = "the saved player is not JSON";
        return false;
    }
    return m_impl->rules->seatPlayer(device, *document, error);
}

bool GameServer::seatFixture(const std::string& device, const std::string& name, std::string& error,
                             int64_t playerId) {
    const auto* fixture = m_impl->catalogue.fixture(GameRules::kPlayersFolder, name);
    if (!m_impl->rules || !fixture) {
        // A server that has not started is reported ahead of an unknown name, since without a
        // loaded world no name could be found.
        error = m_impl->rules ? "there is no saved player " + name : "the server has not started";
        return false;
    }
    return m_impl->rules->seatPlayer(device, *fixture, error, playerId);
}

std::optional<std::string> GameServer::userInfo(const std::string& device) const {
    // No value can mean that there are no rules yet as well as an answer of none from the rules;
    // hasPlayer() does not tell the two apart either.
    if (!m_impl->rules) return std::nullopt;
    return m_impl->rules->userInfo(device);
}

bool GameServer::mergeUserInfo(const std::string& device, std::string_view json) {
    if (!m_impl->rules) return false;
    std::string error;
    return m_impl->rules->mergeUserInfo(device, json, error);
}

bool GameServer::setAllianceLinks(const std::string& device, const SocialLinks& links) {
    if (!m_impl->rules) return false;
    std::string error;
    return m_impl->rules->setAllianceLinks(device, links, error);
}

}  // namespace gameserver

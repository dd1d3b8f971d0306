/*
 * Plays many clients against a server on loopback, one thread each, and logs how long answers took
 * and which writes were acknowledged. makePlayers comes first, then play, which kills the server
 * under the running threads and joins them. Each thread writes only to its own entry of m_logs, so
 * the logs need no lock, but they are to be read only after play has returned. The atomic m_killed
 * is what the threads share to tell a request lost to the kill from one the server failed to
 * answer.
 */
#include "bench/server_load/LoadCrowd.h"

#include "bench/server_load/ServerProcess.h"
#include "server/http/RequestCipher.h"

#include <httplib.h>

#include <rapidjson/document.h>

#include <thread>

namespace serverload {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kTail = "device_os=a&device_lang=0&app_version=1.5";

// Gives null for a missing name and also for a value that is no object, on which FindMember may
// not be called. The pointer leads into the document and lasts only as long as it does.
const rapidjson::Value* member(const rapidjson::Value& value, const char* name) {
    if (!value.IsObject()) return nullptr;
    const auto found = value.FindMember(name);
    return found == value.MemberEnd() ? nullptr : &found->value;
}

// Takes null so that a lookup can be passed straight in. A missing or non-integer value gives
// -999, which cannot be mistaken for the success code 0.
int64_t integer(const rapidjson::Value* value) {
    return value && value->IsInt64() ? value->GetInt64() : -999;
}

int64_t resultCode(const std::string& body) {
    rapidjson::Document answer;
    answer.Parse(body.c_str());
    return answer.HasParseError() ? -999 : integer(member(answer, "result_code"));
}

int64_t userId(const std::string& body) {
    rapidjson::Document answer;
    answer.Parse(body.c_str());
    if (answer.HasParseError()) return 0;
    const rapidjson::Value* info = member(answer, "g_user_info");
    return info ? integer(member(*info, "user_id")) : 0;
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

// The cipher is kept by reference and must outlive the crowd. The logs get their final size here,
// so references to entries stay valid while threads run.
LoadCrowd::LoadCrowd(int clients, const gameserver::RequestCipher& cipher, int port)
    : m_cipher(cipher), m_port(port), m_logs(static_cast<size_t>(clients)) {}

// Each client sends two requests, so 200 clients can report up to 400 failures. The login only has
// to be answered with status 200; the naming must also carry result code 0.
int LoadCrowd::makePlayers() {
    std::vector<std::thread> threads;
    std::atomic<int> failed{0};
    for (size_t client = 0; client < m_logs.size(); ++client) {
        threads.emplace_back([this, client, &failed] {
            const std::string device = deviceParameter(static_cast<int>(client));
            if (!post("home/login", device, "")) ++failed;
            const auto named = post("user/setUserName", device,
                                    "username=L" + std::to_string(client) + "&chr_type=1");
            if (!named || resultCode(*named) != 0) ++failed;
        });
    }
    for (auto& thread : threads) thread.join();
    return failed;
}

void LoadCrowd::play(ServerProcess& server, int seconds) {
    std::vector<std::thread> threads;
    const auto started = Clock::now();
    for (size_t client = 0; client < m_logs.size(); ++client) {
        threads.emplace_back([this, client] { playOne(static_cast<int>(client)); });
    }
    std::this_thread::sleep_until(started + std::chrono::seconds(seconds));
    m_measured = Clock::now() - started;
    // Set before the kill: in the other order, a request cut off by it could still be counted as
    // unanswered before the kill.
    m_killed = true;
    server.kill();
    for (auto& thread : threads) thread.join();
}

double LoadCrowd::measuredSeconds() const {
    return std::chrono::duration<double>(m_measured).count();
}

// The closing "end" keeps numbers apart: a search for c3n1end does not match c3n12end.
std::string LoadCrowd::text(int client, int number) {
    return "c" + std::to_string(client) + "n" + std::to_string(number) + "end";
}

std::string LoadCrowd::deviceParameter(int client) const {
    return m_cipher.encipherWithBase64("load client " + std::to_string(client));
}

// Empty when the connection fails, the wait runs out or the status is not 200, so an answer slower
// than the read timeout counts as none.
std::optional<std::string> LoadCrowd::post(const std::string& route, const std::string& device,
                                           const std::string& fields) const {
    httplib::Client client("127.0.0.1", m_port);
    client.set_connection_timeout(10, 0);
    client.set_read_timeout(30, 0);
    std::string body = "device=" + device + "&" + kTail;
    if (!fields.empty()) body += "&" + fields;
    const auto result =
        client.Post(("/tarvok2/" + route).c_str(), body, "application/x-www-form-urlencoded");
    if (!result || result->status != 200) return std::nullopt;
    return result->body;
}

bool LoadCrowd::read(ClientLog& log, const std::string& route, const std::string& device,
                     const std::string& fields, std::string* body) {
    const auto sent = Clock::now();
    const auto answer = post(route, device, fields);
    if (!answer) {
        if (!m_killed) ++log.unansweredBeforeKill;
        return false;
    }
    if (m_killed) return false;  // answered as the kill came: not counted
    log.readMs.push_back(millisecondsSince(sent));
    // A refused read is still timed and returns true, so the client plays on.
    if (resultCode(*answer) != 0) ++log.refused;
    if (body) *body = *answer;
    return true;
}

void LoadCrowd::playOne(int client) {
    ClientLog& log = m_logs[static_cast<size_t>(client)];
    const std::string device = deviceParameter(client);
    std::string main;
    if (!read(log, "user/main", device, "", &main)) return;
    const std::string target = "target_id=" + std::to_string(userId(main));
    // Three requests a round: the last number is 6666, making 19,998 requests and 19,999 with the
    // first read.
    for (int number = 1; number * 3 <= kMaxRequestsPerClient && !m_killed; ++number) {
        // Not sent through read(), which drops answers arriving after the kill; an acknowledged
        // write must be recorded even then.
        const auto sent = Clock::now();
        const auto answer =
            post("news/news_send", device, target + "&msg_type=1&msg=" + text(client, number));
        if (!answer) {
            if (!m_killed) ++log.unansweredBeforeKill;
            return;
        }
        // An answer is an acknowledgement, even one that came as the kill did.
        if (resultCode(*answer) == 0) {
            // Numbers only rise, so this is the latest success: if 5 is accepted and 6 refused, it
            // stays 5.
            log.acknowledged = number;
        } else {
            ++log.refused;
        }
        if (!m_killed) log.writeMs.push_back(millisecondsSince(sent));
        if (!read(log, "news/main", device, "target_id=0&type=1")) return;
        if (!read(log, "user/main", device, "")) return;
    }
}

}  // namespace serverload

// server_load: a crowd of clients against the local game server, on loopback only.
//
//   server_load [--build DIR] [--clients N] [--seconds S]      (from the repository's root)
//
// --build    the build folder holding game_server (default build/release)
// --clients  clients at once, 1 to 1000 (default 200)
// --seconds  how long the crowd plays, 1 to 120 (default 10)
//
// Starts game_server with a fresh data folder (DIR/server-load/), makes a player for every
// client (login and name, a write each), then lets every client read (user/main, news/main)
// and write (news/news_send to itself, a numbered text) in turn, each a fresh connection, until
// the time is up or it has sent kMaxRequestsPerClient requests. With the crowd still playing
// the server is killed with SIGKILL; then the saved file must hold the last text that every
// client saw acknowledged. Prints the requests a second and the answer times of the reads and
// the writes; the exit status is 1 when a request went unanswered before the kill or an
// acknowledged write is missing from the file.

#include "server/ServerConfig.h"
#include "server/http/RequestCipher.h"

#include <httplib.h>

#include <rapidjson/document.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kConfig = "config/example.json";
constexpr const char* kTail = "device_os=a&device_lang=0&app_version=1.5";
constexpr int kMaxClients = 1000;
constexpr int kMaxSeconds = 120;
constexpr int kMaxRequestsPerClient = 20000;

struct Options {
    std::filesystem::path build = "build/release";
    int clients = 200;
    int seconds = 10;
};

std::optional<int> number(std::string_view text, int largest) {
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > largest) return std::nullopt;
    return value;
}

std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        const std::string_view value = argv[i + 1];
        if (option == "--build") {
            options.build = value;
        } else if (option == "--clients") {
            const auto clients = number(value, kMaxClients);
            if (!clients) return std::nullopt;
            options.clients = *clients;
        } else if (option == "--seconds") {
            const auto seconds = number(value, kMaxSeconds);
            if (!seconds) return std::nullopt;
            options.seconds = *seconds;
        } else {
            return std::nullopt;
        }
    }
    if (argc % 2 == 0) return std::nullopt;
    return options;
}

// game_server on a free loopback port, its output read until it says where it listens.
struct ServerProcess {
    pid_t pid = -1;
    int port = 0;

    bool start(const Options& options, const std::filesystem::path& data) {
        int output[2];
        if (::pipe(output) != 0) return false;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(output[1], STDOUT_FILENO);
            ::close(output[0]);
            ::close(output[1]);
            const std::string program = (options.build / "game_server").string();
            const std::string folder = data.string();
            // The server's own line per request goes to the pipe, which is read to the end.
            ::execl(program.c_str(), program.c_str(), "--config", kConfig, "--port", "0", "--data",
                    folder.c_str(), "--fixtures", "server/data", "--seed", "7",
                    static_cast<char*>(nullptr));
            std::perror("server_load: cannot start game_server");
            ::_exit(127);
        }
        ::close(output[1]);
        if (pid < 0) return false;
        FILE* lines = ::fdopen(output[0], "r");
        char line[512];
        while (port == 0 && std::fgets(line, sizeof line, lines)) {
            const std::string_view text(line);
            constexpr std::string_view kListening = "game_server listening on 127.0.0.1:";
            if (text.starts_with(kListening)) port = std::atoi(line + kListening.size());
        }
        // Drained on a thread of its own, so that the server never blocks on a full pipe.
        std::thread([lines] {
            char rest[4096];
            while (std::fgets(rest, sizeof rest, lines)) {
            }
            std::fclose(lines);
        }).detach();
        return port > 0;
    }

    void kill() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
    }
};

// What one client did.
struct ClientLog {
    std::vector<double> readMs;
    std::vector<double> writeMs;
    int acknowledged = 0;  // the number of its last acknowledged text
    int unansweredBeforeKill = 0;
    int refused = 0;
};

class Crowd {
public:
    Crowd(const Options& options, const gameserver::RequestCipher& cipher, int port)
        : m_options(options), m_cipher(cipher), m_port(port), m_logs(options.clients) {}

    // Every client makes its player; the number of requests that failed.
    int makePlayers() {
        std::vector<std::thread> threads;
        std::atomic<int> failed{0};
        for (int client = 0; client < m_options.clients; ++client) {
            threads.emplace_back([this, client, &failed] {
                const std::string device = deviceParameter(client);
                if (!post("home/login", device, "")) ++failed;
                const auto named = post("user/setUserName", device,
                                        "username=L" + std::to_string(client) + "&chr_type=1");
                if (!named || resultCode(*named) != 0) ++failed;
            });
        }
        for (auto& thread : threads) thread.join();
        return failed;
    }

    // The crowd plays until the time is up; the server is killed while it still does.
    void play(ServerProcess& server) {
        std::vector<std::thread> threads;
        m_started = Clock::now();
        const auto end = m_started + std::chrono::seconds(m_options.seconds);
        for (int client = 0; client < m_options.clients; ++client) {
            threads.emplace_back([this, client] { playOne(client); });
        }
        std::this_thread::sleep_until(end);
        m_measured = Clock::now() - m_started;
        m_killed = true;
        server.kill();
        for (auto& thread : threads) thread.join();
    }

    const std::vector<ClientLog>& logs() const { return m_logs; }
    double measuredSeconds() const { return std::chrono::duration<double>(m_measured).count(); }

    static std::string text(int client, int number) {
        return "c" + std::to_string(client) + "n" + std::to_string(number) + "end";
    }

private:
    std::string deviceParameter(int client) const {
        return m_cipher.encipherWithBase64("load client " + std::to_string(client));
    }

    std::optional<std::string> post(const std::string& route, const std::string& device,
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

    static int64_t resultCode(const std::string& body) {
        rapidjson::Document answer;
        answer.Parse(body.c_str());
        if (answer.HasParseError() || !answer.IsObject() || !answer.HasMember("result_code") ||
            !answer["result_code"].IsInt64()) {
            return -999;
        }
        return answer["result_code"].GetInt64();
    }

    static int64_t userId(const std::string& body) {
        rapidjson::Document answer;
        answer.Parse(body.c_str());
        if (answer.HasParseError() || !answer.IsObject() || !answer.HasMember("g_user_info"))
            return 0;
        const auto& info = answer["g_user_info"];
        return info.IsObject() && info.HasMember("user_id") && info["user_id"].IsInt64()
                   ? info["user_id"].GetInt64()
                   : 0;
    }

    // One timed request; false when it went unanswered.
    bool timed(ClientLog& log, bool write, const std::string& route, const std::string& device,
               const std::string& fields, std::string* body = nullptr) {
        const auto sent = Clock::now();
        const auto answer = post(route, device, fields);
        if (!answer) {
            if (!m_killed) ++log.unansweredBeforeKill;
            return false;
        }
        if (m_killed) return false;  // answered as the kill came: not measured
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
        (write ? log.writeMs : log.readMs).push_back(ms);
        if (resultCode(*answer) != 0) ++log.refused;
        if (body) *body = *answer;
        return true;
    }

    void playOne(int client) {
        ClientLog& log = m_logs[static_cast<size_t>(client)];
        const std::string device = deviceParameter(client);
        std::string main;
        if (!timed(log, false, "user/main", device, "", &main)) return;
        const std::string target = "target_id=" + std::to_string(userId(main));
        for (int number = 1; number * 3 <= kMaxRequestsPerClient && !m_killed; ++number) {
            const auto sent = Clock::now();
            const auto answer =
                post("news/news_send", device, target + "&msg_type=1&msg=" + text(client, number));
            if (!answer) {
                if (!m_killed) ++log.unansweredBeforeKill;
                return;
            }
            // An answer is an acknowledgement, even one that came as the kill did.
            if (resultCode(*answer) == 0) {
                log.acknowledged = number;
            } else {
                ++log.refused;
            }
            if (!m_killed) {
                log.writeMs.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
            }
            if (!timed(log, false, "news/main", device, "target_id=0&type=1")) return;
            if (!timed(log, false, "user/main", device, "")) return;
        }
    }

    const Options& m_options;
    const gameserver::RequestCipher& m_cipher;
    const int m_port;
    std::vector<ClientLog> m_logs;
    std::atomic<bool> m_killed{false};
    Clock::time_point m_started;
    Clock::duration m_measured{};
};

double percentile(std::vector<double> values, double part) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(part * values.size()))];
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: server_load [--build DIR] [--clients 1..1000] [--seconds 1..120]\n";
        return 2;
    }
    std::string error;
    const auto config = gameserver::ServerConfig::load(kConfig, error);
    if (!config) {
        std::cerr << "server_load: " << error << " (run it from the repository's root)\n";
        return 2;
    }
    const gameserver::RequestCipher cipher(config->cipherKey, config->cipherIv);
    const auto work = options->build / "server-load";
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    std::signal(SIGPIPE, SIG_IGN);

    ServerProcess server;
    if (!server.start(*options, work / "data")) {
        std::cerr << "server_load: game_server did not start\n";
        server.kill();
        return 1;
    }
    Crowd crowd(*options, cipher, server.port);
    const auto madeFrom = Clock::now();
    if (const int failed = crowd.makePlayers(); failed > 0) {
        std::cerr << "server_load: " << failed << " requests failed while the clients made their"
                  << " players\n";
        server.kill();
        return 1;
    }
    const double making = std::chrono::duration<double>(Clock::now() - madeFrom).count();
    crowd.play(server);

    std::vector<double> reads;
    std::vector<double> writes;
    int unanswered = 0;
    int refused = 0;
    int missing = 0;
    const std::string saved = readFile(work / "data" / "players.json");
    for (size_t client = 0; client < crowd.logs().size(); ++client) {
        const ClientLog& log = crowd.logs()[client];
        reads.insert(reads.end(), log.readMs.begin(), log.readMs.end());
        writes.insert(writes.end(), log.writeMs.begin(), log.writeMs.end());
        unanswered += log.unansweredBeforeKill;
        refused += log.refused;
        if (log.acknowledged > 0 &&
            saved.find(Crowd::text(static_cast<int>(client), log.acknowledged)) ==
                std::string::npos) {
            ++missing;
        }
    }
    const double seconds = crowd.measuredSeconds();
    std::printf("server_load: %d clients; %d players made in %.1f s (%.0f writes/s)\n",
                options->clients, options->clients, making, 2 * options->clients / making);
    std::printf("server_load: %.1f s: %zu reads (%.0f/s), %zu writes (%.0f/s), %.0f requests/s\n",
                seconds, reads.size(), reads.size() / seconds, writes.size(),
                writes.size() / seconds, (reads.size() + writes.size()) / seconds);
    std::printf("server_load: reads answered in %.1f ms (p50), %.1f ms (p99)\n",
                percentile(reads, 0.5), percentile(reads, 0.99));
    std::printf("server_load: writes answered in %.1f ms (p50), %.1f ms (p99)\n",
                percentile(writes, 0.5), percentile(writes, 0.99));
    std::printf(
        "server_load: %d requests unanswered before the kill, %d refused; after "
        "SIGKILL %d of %d clients' acknowledged writes missing from the file\n",
        unanswered, refused, missing, options->clients);
    return unanswered == 0 && refused == 0 && missing == 0 ? 0 : 1;
}

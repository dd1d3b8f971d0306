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

#include "bench/server_load/LoadCrowd.h"
#include "bench/server_load/ServerProcess.h"
#include "server/ServerConfig.h"
#include "server/http/RequestCipher.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kConfig = "config/example.json";
constexpr int kMaxClients = 1000;
constexpr int kMaxSeconds = 120;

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
    if (argc % 2 == 0) return std::nullopt;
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
    return options;
}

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

// The figures of a played crowd; 0 when nothing went unanswered or missing, else 1.
int report(const serverload::LoadCrowd& crowd, const std::string& saved, int clients,
           double making) {
    std::vector<double> reads;
    std::vector<double> writes;
    int unanswered = 0;
    int refused = 0;
    int missing = 0;
    for (size_t client = 0; client < crowd.logs().size(); ++client) {
        const auto& log = crowd.logs()[client];
        reads.insert(reads.end(), log.readMs.begin(), log.readMs.end());
        writes.insert(writes.end(), log.writeMs.begin(), log.writeMs.end());
        unanswered += log.unansweredBeforeKill;
        refused += log.refused;
        const std::string last =
            serverload::LoadCrowd::text(static_cast<int>(client), log.acknowledged);
        if (log.acknowledged > 0 && saved.find(last) == std::string::npos) ++missing;
    }
    const double seconds = crowd.measuredSeconds();
    std::printf("server_load: %d clients; %d players made in %.1f s (%.0f writes/s)\n", clients,
                clients, making, 2 * clients / making);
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
        unanswered, refused, missing, clients);
    return unanswered == 0 && refused == 0 && missing == 0 ? 0 : 1;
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

    serverload::ServerProcess server;
    if (!server.start(options->build, work / "data")) {
        std::cerr << "server_load: game_server did not start\n";
        return 1;
    }
    serverload::LoadCrowd crowd(options->clients, cipher, server.port());
    const auto madeFrom = std::chrono::steady_clock::now();
    if (const int failed = crowd.makePlayers(); failed > 0) {
        std::cerr << "server_load: " << failed << " requests failed while the clients made their"
                  << " players\n";
        return 1;
    }
    const double making =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - madeFrom).count();
    crowd.play(server, options->seconds);
    return report(crowd, readFile(work / "data" / "players.json"), options->clients, making);
}

#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {
class RequestCipher;
}

namespace serverload {

class ServerProcess;

// The clients of the load test, one thread each, every request on a fresh connection: each makes
// its player, then reads (user/main, news/main) and writes (news/news_send to itself, a numbered
// text) in turn until the server is killed under it.
class LoadCrowd {
public:
    static constexpr int kMaxRequestsPerClient = 20000;

    // What one client did.
    struct ClientLog {
        std::vector<double> readMs;
        std::vector<double> writeMs;
        int acknowledged = 0;  // the number of its last acknowledged text
        int unansweredBeforeKill = 0;
        int refused = 0;
    };

    LoadCrowd(int clients, const gameserver::RequestCipher& cipher, int port);

    // Every client makes its player at once; the number of requests that failed.
    int makePlayers();
    // The crowd plays for `seconds`; then the server is killed while it still does.
    void play(ServerProcess& server, int seconds);

    const std::vector<ClientLog>& logs() const { return m_logs; }
    double measuredSeconds() const;
    // The text of a client's numbered write, found in the saved file once it is written.
    static std::string text(int client, int number);

private:
    std::string deviceParameter(int client) const;
    std::optional<std::string> post(const std::string& route, const std::string& device,
                                    const std::string& fields) const;
    // One read, timed while the server runs; false when it went unanswered.
    bool read(ClientLog& log, const std::string& route, const std::string& device,
              const std::string& fields, std::string* body = nullptr);
    void playOne(int client);

    const gameserver::RequestCipher& m_cipher;
    const int m_port;
    std::vector<ClientLog> m_logs;
    std::atomic<bool> m_killed{false};
    std::chrono::steady_clock::duration m_measured{};
};

}  // namespace serverload

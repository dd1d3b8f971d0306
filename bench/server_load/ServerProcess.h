#pragma once

#include <sys/types.h>

#include <filesystem>

namespace serverload {

// game_server as a child process on a free loopback port, with the repository's fixtures and
// config/example.json, seeded 7; its output is read until it says where it listens, and drained
// from then on so that it never blocks on a full pipe.
class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess() { kill(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts DIR/game_server with its players in `data`; false when it does not listen.
    bool start(const std::filesystem::path& build, const std::filesystem::path& data);
    // SIGKILL, and waits for its end. Nothing when it does not run.
    void kill();
    int port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace serverload

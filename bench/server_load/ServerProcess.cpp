/*
 * Forks and execs the game server with its standard output on a pipe, and learns the port from the
 * line it prints there. start blocks until that line or end of file, then hands the stream to a
 * detached thread. m_pid tells kill whether a child remains to be ended.
 */
#include "bench/server_load/ServerProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace serverload {

namespace {

constexpr std::string_view kListening = "game_server listening on 127.0.0.1:";

}  // namespace

bool ServerProcess::start(const std::filesystem::path& build, const std::filesystem::path& data) {
    int output[2];
    if (::pipe(output) != 0) return false;
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        const std::string program = (build / "game_server").string();
        const std::string folder = data.string();
        ::execl(program.c_str(), program.c_str(), "--config", "config/example.json", "--port", "0",
                "--data", folder.c_str(), "--fixtures", "server/data", "--seed", "7",
                static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit then ends the child without flushing stdio buffers
        // copied from the parent.
        std::perror("server_load: cannot start game_server");
        ::_exit(127);
    }
    ::close(output[1]);
    if (m_pid < 0) {
        ::close(output[0]);
        return false;
    }
    FILE* lines = ::fdopen(output[0], "r");
    char line[512];
    // With the parent's write end closed, a server that exits early gives end of file here,
    // leaving m_port 0.
    while (m_port == 0 && std::fgets(line, sizeof line, lines)) {
        if (std::string_view(line).starts_with(kListening))
            m_port = std::atoi(line + kListening.size());
    }
    // The server's line per request goes to the pipe, which is read to its end.
    std::thread([lines] {
        char rest[4096];
        while (std::fgets(rest, sizeof rest, lines)) {
        }
        std::fclose(lines);
    }).detach();
    return m_port > 0;
}

void ServerProcess::kill() {
    // Passing -1 on to ::kill would signal every process this user may signal.
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
}

}  // namespace serverload

#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// A program run as a process of its own, its standard output and error going to files. The
// process is ended (by its id) when the object goes, if it still runs.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 std::string outPath, std::string errPath)
        : m_outPath(std::move(outPath)), m_errPath(std::move(errPath)) {
        std::vector<std::string> words{program};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, m_outPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, m_errPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        m_error = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (m_error != 0) m_pid = 0;
    }

    ~ChildProcess() {
        if (!running()) return;
        ::kill(m_pid, SIGTERM);
        if (!waitFor(std::chrono::seconds(10))) {
            ::kill(m_pid, SIGKILL);
            waitFor(std::chrono::seconds(10));
        }
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid != 0 || m_status.has_value(); }
    int spawnError() const { return m_error; }
    bool running() const { return m_pid != 0 && !m_status; }

    // The exit status once the process has ended within timeout (128 + signal when a signal
    // ended it), else nothing.
    std::optional<int> waitFor(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (running()) {
            int status = 0;
            const pid_t ended = ::waitpid(m_pid, &status, WNOHANG);
            if (ended == m_pid) {
                m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return m_status;
    }

    // Asks the process to end (SIGTERM) and waits for it.
    std::optional<int> stop(std::chrono::milliseconds timeout) {
        if (running()) ::kill(m_pid, SIGTERM);
        return waitFor(timeout);
    }

    std::string out() const { return readFile(m_outPath); }
    std::string err() const { return readFile(m_errPath); }

    // Waits until the standard output holds text; false on time-out or when the process ended.
    bool waitForOutput(const std::string& text, std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            if (out().find(text) != std::string::npos) return true;
            if (waitFor(std::chrono::milliseconds(0))) return out().find(text) != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    static std::string readFile(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    std::string m_outPath;
    std::string m_errPath;
    pid_t m_pid = 0;
    int m_error = 0;
    std::optional<int> m_status;
};

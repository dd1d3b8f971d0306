#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The engine's log: printf-style lines to standard error, to a file, or to a sink that tests
// install. Safe to call from any thread; a line is delivered whole.
class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    static void print(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Sends lines to sink; an empty sink means standard error. Returns the sink it replaces.
    static Sink setSink(Sink sink);
    // Appends lines to the file at path. Returns false (and keeps the current sink) when the
    // file cannot be opened.
    static bool toFile(const std::string& path);
    static void toStandardError();

    // Collects every line printed while it lives, then puts the previous sink back.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        std::vector<std::string> lines() const;
        // True when some line contains text.
        bool contains(const std::string& text) const;

    private:
        struct Lines;
        std::shared_ptr<Lines> m_lines;
        Sink m_previous;
    };
};

}  // namespace engine

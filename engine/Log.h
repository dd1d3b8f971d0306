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

    // Sends lines to sink; an empty sink means the output (standard error or the file). Returns
    // the sink it replaces.
    static Sink setSink(Sink sink);
    // Appends lines to the file at path. Returns false (and keeps the current output) when the
    // file cannot be opened.
    static bool toFile(const std::string& path);
    static void toStandardError();

    // From now on, lines for the output are kept in memory and written in one go by flush(),
    // which the frame loop calls once a frame, and when the memory is full; also at exit and
    // when the process dies of a fatal signal (segmentation fault, bus error, illegal
    // instruction, arithmetic error, abort), so that the last lines before a crash are never
    // lost. The signal then takes its course as before. For the host, once, at start; false
    // writes what is kept and goes back to a write per line.
    static void bufferOutput(bool buffered = true);
    // Writes the lines kept in memory; nothing when the output is not buffered.
    static void flush();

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

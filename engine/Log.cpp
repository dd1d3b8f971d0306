#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {

namespace {

std::mutex& sinkMutex() {
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}

Log::Sink& currentSink() {
    static Log::Sink* sink = new Log::Sink();
    return *sink;
}

std::string formatLine(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    std::string line(static_cast<size_t>(length), '\0');
    std::vsnprintf(line.data(), line.size() + 1, format, args);
    return line;
}

}  // namespace

void Log::print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = formatLine(format, args);
    va_end(args);

    std::lock_guard lock(sinkMutex());
    if (currentSink()) {
        currentSink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard lock(sinkMutex());
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

bool Log::toFile(const std::string& path) {
    std::FILE* raw = std::fopen(path.c_str(), "a");
    if (!raw) {
        print("log file cannot be opened: %s", path.c_str());
        return false;
    }
    std::shared_ptr<std::FILE> file(raw, &std::fclose);
    setSink([file](const std::string& line) {
        std::fprintf(file.get(), "%s\n", line.c_str());
        std::fflush(file.get());
    });
    return true;
}

void Log::toStandardError() {
    setSink(nullptr);
}

struct Log::Capture::Lines {
    std::mutex mutex;
    std::vector<std::string> lines;
};

Log::Capture::Capture() : m_lines(std::make_shared<Lines>()) {
    m_previous = setSink([lines = m_lines](const std::string& line) {
        std::lock_guard lock(lines->mutex);
        lines->lines.push_back(line);
    });
}

Log::Capture::~Capture() {
    setSink(std::move(m_previous));
}

std::vector<std::string> Log::Capture::lines() const {
    std::lock_guard lock(m_lines->mutex);
    return m_lines->lines;
}

bool Log::Capture::contains(const std::string& text) const {
    std::lock_guard lock(m_lines->mutex);
    for (const auto& line : m_lines->lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine

#include "engine/Log.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_LOG_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_LOG_SANITIZED 1
#endif
#endif
#ifdef ENGINE_LOG_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace engine {

namespace {

constexpr size_t kBufferBytes = 64 * 1024;
constexpr std::array<int, 5> kFatalSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Where lines go. The buffer is a plain array with an atomic fill mark, so that the fatal-signal
// handler can write it out without taking the lock or touching the allocator.
struct Output {
    std::mutex mutex;
    Log::Sink sink;
    std::atomic<int> descriptor{STDERR_FILENO};
    std::atomic<bool> buffered{false};
    std::atomic<size_t> used{0};
    char buffer[kBufferBytes];
};

Output& output() {
    static Output* const instance = new Output();
    return *instance;
}

void writeAll(int descriptor, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written <= 0) return;
        data += written;
        size -= static_cast<size_t>(written);
    }
}

// With the lock held.
void writeBuffer(Output& out) {
    writeAll(out.descriptor, out.buffer, out.used);
    out.used = 0;
}

// With the lock held.
void deliver(Output& out, std::string_view line) {
    if (!out.buffered) {
        char newline = '\n';
        iovec parts[2] = {{const_cast<char*>(line.data()), line.size()}, {&newline, 1}};
        static_cast<void>(::writev(out.descriptor, parts, 2));
        return;
    }
    if (out.used + line.size() + 1 > kBufferBytes) writeBuffer(out);
    if (line.size() + 1 > kBufferBytes) {
        writeAll(out.descriptor, line.data(), line.size());
        writeAll(out.descriptor, "\n", 1);
        return;
    }
    const size_t used = out.used;
    std::memcpy(out.buffer + used, line.data(), line.size());
    out.buffer[used + line.size()] = '\n';
    out.used = used + line.size() + 1;
}

std::array<struct sigaction, kFatalSignals.size()>& previousActions() {
    static std::array<struct sigaction, kFatalSignals.size()> actions{};
    return actions;
}

// Without the lock and the allocator: the process may have died inside either.
void writeBufferAsItIs() {
    Output& out = output();
    writeAll(out.descriptor, out.buffer, out.used);
    out.used = 0;
}

void flushOnFatalSignal(int signal, siginfo_t* info, void*) {
    writeBufferAsItIs();
    for (size_t i = 0; i < kFatalSignals.size(); ++i) {
        if (kFatalSignals[i] == signal) sigaction(signal, &previousActions()[i], nullptr);
    }
    // A fault happens again when the handler returns, now taken as before; a signal that was
    // sent (abort() raises one) is sent again.
    if (info == nullptr || info->si_code <= 0) raise(signal);
}

// The handler must run on a stack of its own when the fault is a stack overflow.
void ensureSignalStack() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
    static char* const memory = new char[kBufferBytes];
    stack_t own{};
    own.ss_sp = memory;
    own.ss_size = kBufferBytes;
    sigaltstack(&own, nullptr);
}

void flushAtExit() {
    Log::flush();
}

void installFlushOnExitAndCrash() {
    std::atexit(flushAtExit);
#ifdef ENGINE_LOG_SANITIZED
    // A sanitizer's report ends the process without a signal or the exit handlers.
    __sanitizer_set_death_callback(writeBufferAsItIs);
#endif
    ensureSignalStack();
    for (size_t i = 0; i < kFatalSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_sigaction = flushOnFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(kFatalSignals[i], &action, &previousActions()[i]);
    }
}

void setDescriptor(Output& out, int descriptor) {
    std::lock_guard lock(out.mutex);
    if (out.buffered) writeBuffer(out);
    const int previous = out.descriptor.exchange(descriptor);
    if (previous != STDERR_FILENO) ::close(previous);
    out.sink = nullptr;
}

}  // namespace

void Log::print(const char* format, ...) {
    // Most lines fit the first try.
    char small[256];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string large;
    std::string_view line;
    if (length > 0 && static_cast<size_t>(length) >= sizeof small) {
        large.resize(static_cast<size_t>(length));
        std::vsnprintf(large.data(), large.size() + 1, format, again);
        line = large;
    } else if (length > 0) {
        line = std::string_view(small, static_cast<size_t>(length));
    }
    va_end(again);

    Output& out = output();
    std::lock_guard lock(out.mutex);
    if (out.sink) {
        out.sink(std::string(line));
    } else {
        deliver(out, line);
    }
}

Log::Sink Log::setSink(Sink sink) {
    Output& out = output();
    std::lock_guard lock(out.mutex);
    Sink previous = std::move(out.sink);
    out.sink = std::move(sink);
    return previous;
}

bool Log::toFile(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        print("log file cannot be opened: %s", path.c_str());
        return false;
    }
    setDescriptor(output(), descriptor);
    return true;
}

void Log::toStandardError() {
    setDescriptor(output(), STDERR_FILENO);
}

void Log::bufferOutput(bool buffered) {
    static std::once_flag once;
    if (buffered) std::call_once(once, installFlushOnExitAndCrash);
    Output& out = output();
    std::lock_guard lock(out.mutex);
    writeBuffer(out);
    out.buffered = buffered;
}

void Log::flush() {
    Output& out = output();
    if (!out.buffered) return;
    std::lock_guard lock(out.mutex);
    writeBuffer(out);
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

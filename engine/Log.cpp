#include "engine/Log.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <charconv>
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

// The conversions the plain writer below takes: a decimal integer of int, long, long long or
// size_t, or a string; no flags, width or precision.
enum class Conversion {
    kNone,
    kInt,
    kLong,
    kLongLong,
    kUnsigned,
    kUnsignedLong,
    kUnsignedLongLong,
    kSize,
    kSignedSize,
    kString,
    kPercent
};

// The conversion at `at` (just after a '%'), and how many characters it takes.
Conversion conversionAt(const char* at, size_t& used) {
    const bool isLong = at[0] == 'l' && at[1] != 'l';
    const bool isLongLong = at[0] == 'l' && at[1] == 'l';
    const bool isSize = at[0] == 'z';
    const size_t modifier = isLongLong ? 2 : (isLong || isSize) ? 1 : 0;
    const char kind = at[modifier];
    used = modifier + 1;
    const bool isSigned = kind == 'd' || kind == 'i';
    if (!isSigned && kind != 'u') {
        if (modifier != 0) return Conversion::kNone;
        if (kind == 's') return Conversion::kString;
        if (kind == '%') return Conversion::kPercent;
        return Conversion::kNone;
    }
    if (isSize) return isSigned ? Conversion::kSignedSize : Conversion::kSize;
    if (isLongLong) return isSigned ? Conversion::kLongLong : Conversion::kUnsignedLongLong;
    if (isLong) return isSigned ? Conversion::kLong : Conversion::kUnsignedLong;
    return isSigned ? Conversion::kInt : Conversion::kUnsigned;
}

// Writes what vsnprintf writes for a plain format into out, without the locale and stream
// machinery of the C library: most lines are a fixed text with a number or a name or two.
// False when the line does not fit (nothing is known about out then).
class PlainWriter {
public:
    PlainWriter(char* out, size_t room) : m_out(out), m_room(room) {}
    size_t length() const { return m_used; }

    bool text(std::string_view part) {
        if (part.size() > m_room - m_used) return false;
        std::memcpy(m_out + m_used, part.data(), part.size());
        m_used += part.size();
        return true;
    }
    template <class Integer>
    bool number(Integer value) {
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, value);
        return text(std::string_view(digits, static_cast<size_t>(written.ptr - digits)));
    }

private:
    char* m_out;
    size_t m_room;
    size_t m_used = 0;
};

bool writeArgument(PlainWriter& out, Conversion conversion, va_list& args) {
    switch (conversion) {
        case Conversion::kInt:
            return out.number(va_arg(args, int));
        case Conversion::kLong:
            return out.number(va_arg(args, long));
        case Conversion::kLongLong:
            return out.number(va_arg(args, long long));
        case Conversion::kUnsigned:
            return out.number(va_arg(args, unsigned));
        case Conversion::kUnsignedLong:
            return out.number(va_arg(args, unsigned long));
        case Conversion::kUnsignedLongLong:
            return out.number(va_arg(args, unsigned long long));
        case Conversion::kSize:
            return out.number(va_arg(args, size_t));
        case Conversion::kSignedSize:
            return out.number(va_arg(args, ssize_t));
        case Conversion::kString: {
            const char* text = va_arg(args, const char*);
            return out.text(text ? std::string_view(text) : std::string_view("(null)"));
        }
        case Conversion::kPercent:
            return out.text("%");
        case Conversion::kNone:
            break;
    }
    return false;
}

// The line of a plain format, written into out; false when the format is not plain (nothing is
// known about out or args then) or the line does not fit.
bool writePlain(const char* format, va_list& args, PlainWriter& out) {
    const char* run = format;
    for (const char* at = std::strchr(run, '%'); at; at = std::strchr(run, '%')) {
        if (!out.text(std::string_view(run, static_cast<size_t>(at - run)))) return false;
        size_t used = 0;
        if (!writeArgument(out, conversionAt(at + 1, used), args)) return false;
        run = at + 1 + used;
    }
    return out.text(run);
}

}  // namespace

void Log::print(const char* format, ...) {
    // Most lines fit the first try.
    char small[256];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    std::string large;
    std::string_view line;
    PlainWriter plain(small, sizeof small);
    if (writePlain(format, args, plain)) {
        line = std::string_view(small, plain.length());
    } else {
        va_list formatted;
        va_copy(formatted, again);
        const int length = std::vsnprintf(small, sizeof small, format, formatted);
        va_end(formatted);
        if (length > 0 && static_cast<size_t>(length) >= sizeof small) {
            large.resize(static_cast<size_t>(length));
            std::vsnprintf(large.data(), large.size() + 1, format, again);
            line = large;
        } else if (length > 0) {
            line = std::string_view(small, static_cast<size_t>(length));
        }
    }
    va_end(again);
    va_end(args);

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

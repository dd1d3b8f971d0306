#include "engine/Log.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/Director.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using engine::Log;

std::string contentsOf(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Memory that faults when touched (a page that cannot be read or written).
void* inaccessiblePage() {
    return mmap(nullptr, static_cast<size_t>(sysconf(_SC_PAGESIZE)), PROT_NONE,
                MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
}

// Recurses until the stack runs out.
int recurseForEver(int depth) {
    volatile char frame[512];
    frame[depth % sizeof frame] = static_cast<char>(depth);
    if (depth >= 0) return recurseForEver(depth + 1) + frame[0];
    return 0;
}

// The prefix of the death tests' log files. A dying process runs the test again from its start,
// so it must find the same files as the test that spawned it: the first process names them by
// its own pid and hands the name down in the environment. The pid keeps test runs of other
// builds on the same machine from sharing a file.
std::string deathLogPrefix() {
    constexpr const char* kVariable = "GAME_LOG_TEST_PREFIX";
    if (const char* inherited = std::getenv(kVariable)) return inherited;
    const std::string prefix = ::testing::TempDir() + "game-log-test-" + std::to_string(getpid());
    setenv(kVariable, prefix.c_str(), 1);
    return prefix;
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    void TearDown() override {
        Log::bufferOutput(false);
        Log::toStandardError();
    }

    ScratchDirectory directory;
    const std::string path = directory.file("game.log");
};

TEST_F(LogTest, BufferedLinesWaitForTheEndOfTheFrameAndComeOutWholeAndInOrder) {
    ASSERT_TRUE(Log::toFile(path));
    Log::bufferOutput();
    Log::print("first %d", 1);
    Log::print("%s", std::string(300, 'x').c_str());
    EXPECT_EQ(contentsOf(path), "");

    engine::Director::getInstance()->step(1.0f / 60);
    EXPECT_EQ(contentsOf(path), "first 1\n" + std::string(300, 'x') + "\n");
}

TEST_F(LogTest, LinesThatFillTheBufferAreWrittenAtOnce) {
    ASSERT_TRUE(Log::toFile(path));
    Log::bufferOutput();
    const std::string line(1000, 'y');
    for (int i = 0; i < 100; ++i) Log::print("%s", line.c_str());
    EXPECT_GE(contentsOf(path).size(), 60000u);
    Log::flush();
    EXPECT_EQ(contentsOf(path).size(), 100 * (line.size() + 1));
}

// The last lines before the process ends are written, whatever ends it.
TEST_F(LogTest, TheLastLinesSurviveEveryWayThePlayEnds) {
    const struct {
        const char* name;
        std::function<void()> end;
    } ends[] = {
        {"exit", [] { std::exit(3); }},
        {"abort", [] { std::abort(); }},
        {"a fault", [] { *static_cast<volatile int*>(inaccessiblePage()) = 1; }},
        {"a raised fault", [] { std::raise(SIGSEGV); }},
        {"a stack overflow", [] { recurseForEver(0); }},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.name);
        const std::string log = deathLogPrefix() + "-" + end.name + ".log";
        std::remove(log.c_str());
        EXPECT_DEATH(
            {
                Log::toFile(log);
                Log::bufferOutput();
                Log::print("last words before %s", end.name);
                end.end();
            },
            "");
        EXPECT_EQ(contentsOf(log), std::string("last words before ") + end.name + "\n");
        std::remove(log.c_str());
    }
}

// What the C library would write, to compare each line with.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatted(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char line[1024];
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

// Plain integers and strings are written without the C library; every other conversion, and a
// line too long for the first try, still goes through it. Either way the line is the same.
TEST(LogFormatTest, LinesComeOutAsTheCLibraryWritesThem) {
    const std::string longName(300, 'n');
    const size_t count = 18446744073709551615u;
    struct Case {
        std::string expected;
        std::function<void()> print;
    };
    const Case cases[] = {
        {formatted("new type: %d", -7), [] { Log::print("new type: %d", -7); }},
        {formatted("%i|%u|%d", INT32_MIN, 4294967295u, 0),
         [] { Log::print("%i|%u|%d", INT32_MIN, 4294967295u, 0); }},
        {formatted("%ld %lu %lld %llu", -5L, 6UL, -9223372036854775807LL - 1,
                   18446744073709551615ULL),
         [] {
             Log::print("%ld %lu %lld %llu", -5L, 6UL, -9223372036854775807LL - 1,
                        18446744073709551615ULL);
         }},
        {formatted("%zu of %zd: 100%%", count, static_cast<ssize_t>(-3)),
         [&] { Log::print("%zu of %zd: 100%%", count, static_cast<ssize_t>(-3)); }},
        {formatted("playEffect : %s", "sound/effect/click.mp3"),
         [] { Log::print("playEffect : %s", "sound/effect/click.mp3"); }},
        {formatted("%s|%s", "", "tail"), [] { Log::print("%s|%s", "", "tail"); }},
        {formatted("[%5d] [%-3s] %.2f %x", 42, "a", 1.5, 255),
         [] { Log::print("[%5d] [%-3s] %.2f %x", 42, "a", 1.5, 255); }},
        {formatted("%s = %d", longName.c_str(), 12),
         [&] { Log::print("%s = %d", longName.c_str(), 12); }},
        {formatted("no conversion at all"), [] { Log::print("no conversion at all"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Log::Capture capture;
        c.print();
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines().front(), c.expected);
    }
}

}  // namespace

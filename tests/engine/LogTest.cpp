#include "engine/Log.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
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

}  // namespace

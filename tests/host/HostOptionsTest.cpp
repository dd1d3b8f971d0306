/*
 * Pins down the command line grammar of HostOptions::parse and the wording of its refusals. A good
 * line gives an options value; a bad one gives none and fills the error text. Settings that a
 * configuration can also supply stay empty when not given, so that a caller can tell "not given"
 * from a value. The server address rule is checked twice, through --server and directly through
 * isServerAddress.
 */
#include "host/HostOptions.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

TEST(HostOptionsTest, ReadsEveryOption) {
    std::string error;
    // The flags --dump and --server-clock take no value, so the argument after --dump must be read
    // as the next option and not swallowed.
    const auto options = HostOptions::parse(
        {"--config", "c.json", "--server", "127.0.0.1:8801", "--lang", "ko", "--data", "out/d",
         "--script", "s.txt", "--dump", "--size", "720x1280", "--server-clock"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->configPath, "c.json");
    EXPECT_EQ(options->serverHost, "127.0.0.1:8801");
    EXPECT_EQ(options->language, "ko");
    EXPECT_EQ(options->dataDir, "out/d");
    EXPECT_EQ(options->scriptPath, "s.txt");
    EXPECT_TRUE(options->dump);
    EXPECT_EQ(options->windowSize, engine::Size(720, 1280));
    EXPECT_TRUE(options->serverClock);
    EXPECT_FALSE(options->help);
}

TEST(HostOptionsTest, LeavesWhatIsNotGivenToTheConfiguration) {
    std::string error;
    const auto options = HostOptions::parse({"--config", "c.json"}, error);
    ASSERT_TRUE(options) << error;
    // An empty optional lets the configuration's value stand. The window size differs: it has a
    // default of its own, 640x960.
    EXPECT_FALSE(options->serverHost);
    EXPECT_FALSE(options->language);
    EXPECT_FALSE(options->dataDir);
    EXPECT_FALSE(options->scriptPath);
    EXPECT_FALSE(options->dump);
    EXPECT_FALSE(options->serverClock);
    EXPECT_EQ(options->windowSize, engine::Size(640, 960));
}

// The same parser refuses an empty line for lack of --config, so --help has to lift that
// requirement.
TEST(HostOptionsTest, HelpNeedsNoConfiguration) {
    std::string error;
    const auto options = HostOptions::parse({"--help"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->help);
    EXPECT_NE(HostOptions::usage().find("--server HOST:PORT"), std::string::npos);
}

// errorHolds is a part of the expected message, not the whole, so a case can check just the stable
// beginning.
struct RefusedCase {
    Args args;
    const char* errorHolds;
};

// The cases cover --config itself, unknown or doubled options, and values out of form. Language
// names are case-sensitive, as "EN" fails where "en" is accepted. Ports 0 and 65536 lie just
// outside the accepted range, and "+80" fails although a lenient number reader would take it as
// 80. Sizes need two positive numbers with an upper limit: 720 by 1280 passes, a height of 99999
// does not.
TEST(HostOptionsTest, RefusesWhatItCannotTake) {
    const RefusedCase cases[] = {
        {{}, "--config FILE is required"},
        {{"--dump"}, "--config FILE is required"},
        {{"--config"}, "--config needs a value: FILE"},
        {{"--config", "a", "--config", "b"}, "--config is given twice"},
        {{"--config", "a", "--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"--config", "a", "extra"}, "unknown option \"extra\""},
        {{"--config", "a", "--lang", "fr"}, "--lang takes en or ko, not \"fr\""},
        {{"--config", "a", "--lang", "EN"}, "--lang takes en or ko"},
        {{"--config", "a", "--server", "localhost"}, "--server takes HOST:PORT"},
        {{"--config", "a", "--server", "127.0.0.1:0"}, "--server takes HOST:PORT"},
        {{"--config", "a", "--server", "127.0.0.1:65536"}, "--server takes HOST:PORT"},
        {{"--config", "a", "--server", ":8801"}, "--server takes HOST:PORT"},
        {{"--config", "a", "--server", "host/x:80"}, "--server takes HOST:PORT"},
        {{"--config", "a", "--server", "evil.example:80/x?"}, "--server takes HOST:PORT"},
        {{"--config", "a", "--server", "user@host:80"}, "--server takes HOST:PORT"},
        {{"--config", "a", "--server", "host:+80"}, "--server takes HOST:PORT"},
        {{"--config", "a", "--size", "640"}, "--size takes WIDTHxHEIGHT"},
        {{"--config", "a", "--size", "0x960"}, "--size takes WIDTHxHEIGHT"},
        {{"--config", "a", "--size", "640x-1"}, "--size takes WIDTHxHEIGHT"},
        {{"--config", "a", "--size", "640x99999"}, "--size takes WIDTHxHEIGHT"},
        {{"--config", "a", "--script"}, "--script needs a value: FILE"},
    };
    for (const auto& refused : cases) {
        std::string error;
        std::string joined;
        // Joined only for the failure message, to show which row of the table went wrong.
        for (const auto& arg : refused.args) joined += arg + " ";
        EXPECT_FALSE(HostOptions::parse(refused.args, error)) << joined;
        EXPECT_NE(error.find(refused.errorHolds), std::string::npos) << joined << "-> " << error;
    }
}

// Ports 1 and 65535 are the accepted ends of the range. A hyphen is allowed inside a host name but
// not at its start, and a second colon is refused, which also rules out bracketed IPv6 addresses.
// Port text must be digits throughout: "8o" does not pass as 8.
TEST(HostOptionsTest, ServerAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"127.0.0.1:8801", true}, {"localhost:1", true}, {"game-1.example.org:65535", true},
        {"127.0.0.1:", false},    {"127.0.0.1", false},  {"127.0.0.1:80:81", false},
        {"-host:80", false},      {"ho st:80", false},   {"host:8o", false},
        {"[::1]:80", false},      {"", false},
    };
    for (const auto& [text, accepted] : cases)
        EXPECT_EQ(HostOptions::isServerAddress(text), accepted) << text;
}

}  // namespace

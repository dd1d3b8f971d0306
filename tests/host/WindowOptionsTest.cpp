/*
 * Checks the options that decide between a window and a headless run, by parsing argument lists
 * and asking the result. The display is passed to wantsWindow as a plain flag, so the tests need
 * no real one.
 */
#include <gtest/gtest.h>

#include "host/HostOptions.h"

namespace {

// The window is the default only where a display is there and nothing asks for a headless run.
TEST(WindowOptionsTest, TheWindowIsChosenByFlagOrByDisplay) {
    struct Case {
        std::vector<std::string> args;
        // Whether a display is there; window is the expected choice.
        bool display;
        bool window;
    };
    const Case cases[] = {
        {{}, false, false},
        {{}, true, true},
        {{"--window"}, false, true},
        {{"--script", "s.steps"}, true, false},
        {{"--dump"}, true, false},
        {{"--screenshot", "shot.png"}, true, false},
        {{"--server-clock"}, true, false},
    };
    for (const Case& c : cases) {
        // A config file goes in front of each case, so the row holds just the arguments that
        // matter.
        std::vector<std::string> args = {"--config", "c.json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string error;
        const auto options = HostOptions::parse(args, error);
        // Guards the use of options below. The empty row shows both defaults: no window without a
        // display, a window with one.
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->wantsWindow(c.display), c.window) << ::testing::PrintToString(c.args);
    }
}

TEST(WindowOptionsTest, AScreenshotNeedsAFileAndTheWindowNoHeadlessOption) {
    std::string error;
    const auto shot = HostOptions::parse({"--config", "c.json", "--screenshot", "out.png"}, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->screenshotPath, "out.png");

    EXPECT_FALSE(HostOptions::parse({"--config", "c.json", "--screenshot"}, error));
    EXPECT_EQ(error, "--screenshot needs a value: FILE");
    for (const char* headless : {"--dump", "--script", "--server-clock"}) {
        std::vector<std::string> args = {"--config", "c.json", "--window", headless};
        // The script option takes a value, so without one the parse could fail for that reason and
        // not for the clash with the window.
        if (std::string(headless) == "--script") args.push_back("s.steps");
        EXPECT_FALSE(HostOptions::parse(args, error)) << headless;
        EXPECT_NE(error.find("--window plays in real time"), std::string::npos) << error;
    }
}

}  // namespace

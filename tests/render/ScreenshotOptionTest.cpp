/*
 * Runs the built game as a child process with a short wait script and a screenshot path, then
 * judges the run from outside by its exit status, its two output streams and the picture file.
 * ScreenshotRun does the whole run in its constructor, so a test only picks the path and reads the
 * results. One test covers a picture that gets written, the other a path that cannot be written.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "tests/host/ChildProcess.h"
#include "tests/render/RenderTestFixture.h"

namespace engine::sdl::test {

namespace {

// `game --screenshot FILE` after a script that waits for the title; no display, no server (the
// start scenes before the title's tap ask it nothing).
struct ScreenshotRun {
    // An empty path selects shot.png in the run's own scratch directory; any other path goes to
    // the program unchanged.
    explicit ScreenshotRun(const std::string& shot) {
        std::ofstream(dir.file("title.steps")) << "wait 24\n";
        ChildProcess game(GAME_HOST_PROGRAM,
                          {"--config", GAME_SOURCE_DIR "/config/example.json", "--data",
                           dir.file("data"), "--script", dir.file("title.steps"), "--screenshot",
                           shot.empty() ? dir.file("shot.png") : shot, "--dump"},
                          dir.file("out.txt"), dir.file("err.txt"));
        // The wait comes before the output is read, so the texts belong to a finished run. An
        // empty status equals neither 0 nor 1 and so fails both tests.
        status = game.waitFor(std::chrono::seconds(60));
        out = game.out();
        err = game.err();
    }
    ScratchDirectory dir;
    std::optional<int> status;
    std::string out;
    std::string err;
};

}  // namespace

TEST(ScreenshotOptionTest, TheProgramDrawsTheTitleIntoAPng) {
    ScreenshotRun run("");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("text=\"TAP TO START\""), std::string::npos) << run.out;
    SDL_Surface* shot = IMG_Load(run.dir.file("shot.png").c_str());
    ASSERT_TRUE(shot) << IMG_GetError();
    EXPECT_EQ(shot->w, 640);
    EXPECT_EQ(shot->h, 960);
    SDL_FreeSurface(shot);
}

TEST(ScreenshotOptionTest, AShotThatCannotBeWrittenFailsTheRunAndSaysWhy) {
    // The directory is missing, so creating the file fails however well the drawing went.
    ScreenshotRun run("/nonexistent-dir/shot.png");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("game: cannot write /nonexistent-dir/shot.png"), std::string::npos)
        << run.err;
}

}  // namespace engine::sdl::test

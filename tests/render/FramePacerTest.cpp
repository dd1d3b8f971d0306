#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/FramePacer.h"

namespace engine::sdl::test {

namespace {

// A clock that moves only when the pacer sleeps or the test says the frame's work took time.
struct FakeTime {
    double now = 100.0;
    std::vector<double> sleeps;
    FramePacer pacer{1.0 / 60.0, [this] { return now; },
                     [this](double seconds) {
                         sleeps.push_back(seconds);
                         now += seconds;
                     }};
};

}  // namespace

TEST(FramePacerTest, FramesComeAtTheIntervalAndStepByTheRealTime) {
    FakeTime time;
    double total = 0.0;
    for (int frame = 0; frame < 60; ++frame) {
        time.now += 0.004;  // the frame's work
        total += time.pacer.nextFrame();
    }
    EXPECT_NEAR(total, 1.0, 1e-9);
    EXPECT_NEAR(time.now, 100.0 + 1.0, 1e-9);
    for (double sleep : time.sleeps) EXPECT_NEAR(sleep, 1.0 / 60.0 - 0.004, 1e-9);
}

TEST(FramePacerTest, SlowFramesTakeLongerStepsWithoutWaiting) {
    FakeTime time;
    time.now += 0.05;  // three frames' worth of work
    EXPECT_NEAR(time.pacer.nextFrame(), 0.05, 1e-9);
    EXPECT_TRUE(time.sleeps.empty());
    // The schedule starts again from now: the next frame waits a full interval, no burst.
    EXPECT_NEAR(time.pacer.nextFrame(), 1.0 / 60.0, 1e-9);
}

TEST(FramePacerTest, AStallIsCappedRatherThanReplayed) {
    FakeTime time;
    time.now += 30.0;
    EXPECT_DOUBLE_EQ(time.pacer.nextFrame(), FramePacer::kLongestStep);
    EXPECT_NEAR(time.pacer.nextFrame(), 1.0 / 60.0, 1e-9);
}

}  // namespace engine::sdl::test

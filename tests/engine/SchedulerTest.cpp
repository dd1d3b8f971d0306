/*
 * Steps the director through frames and checks when a node's timers fire, how often, and what
 * pauses or ends them. A Ticker placed in the scene counts its own calls; a test schedules a
 * member function or a keyed lambda on it, moves time forward with stepFor and compares the
 * counters. Many checks sit 0.02 s before and after a due time, which leaves room for whole frames
 * and float rounding.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SceneTestFixture.h"
#include "engine/Layer.h"

namespace engine::test {
namespace {

// A node with a member-function timer, as screens have.
class Ticker : public Node {
public:
    // Ticker has no init step that can fail, so success is passed as a constant. The caller holds
    // no reference: a parent or a RefPtr has to keep the node.
    static Ticker* create() { return autoreleaseIfInitialized(new Ticker, true); }
    void tick(float dt) {
        ++ticks;
        lastDt = dt;
    }
    void other(float) { ++otherTicks; }
    void tickThenStop(float) {
        ++ticks;
        // The entry is taken out while its own callback runs, so the scheduler's loop must cope
        // with losing the current entry.
        unschedule(&Ticker::tickThenStop);
    }
    void tickThenRemoveSelf(float) {
        ++ticks;
        removeFromParent();
        setTag(ticks);  // the node is still alive inside its own tick
    }
    int ticks = 0;
    int otherTicks = 0;
    float lastDt = 0.0f;
};

class SchedulerTest : public SceneTest {
protected:
    // The scene's reference is what keeps the ticker, so a test that removes it and then reads it
    // holds a RefPtr of its own.
    Ticker* addTicker() {
        Ticker* ticker = Ticker::create();
        scene->addChild(ticker);
        return ticker;
    }
};

TEST_F(SchedulerTest, FirstTickComesOneIntervalAfterScheduling) {
    const struct {
        float interval;
        float delay;
        float before;  // no tick yet
        float after;   // first tick done
    } cases[] = {
        {1.0f, 0.0f, 0.98f, 1.02f},
        {0.5f, 0.0f, 0.48f, 0.52f},
        {1.0f, 2.0f, 1.98f, 2.02f},  // a delay replaces the first interval
        {0.0f, 0.0f, 0.0f, kFrame},  // every frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("interval " + std::to_string(c.interval) + " delay " +
                     std::to_string(c.delay));
        Ticker* ticker = addTicker();
        ticker->schedule(&Ticker::tick, c.interval, kRepeatForever, c.delay);
        stepFor(c.before);
        EXPECT_EQ(ticker->ticks, 0);
        // With interval 1 and delay 2 the first tick is due at 2.0, not at 3.0: none at 1.98, one
        // at 2.02.
        stepFor(c.after - c.before);
        EXPECT_EQ(ticker->ticks, 1);
        ticker->removeFromParent();
    }
}

TEST_F(SchedulerTest, TicksKeepTheirIntervalAndReportIt) {
    Ticker* ticker = addTicker();
    ticker->schedule(&Ticker::tick, 1.0f);
    // Lateness of one tick must not carry into the next, or the tenth would fall after 10.02.
    stepFor(10.02f);
    EXPECT_EQ(ticker->ticks, 10);
    // The callback gets the interval itself, not the length of the frame that ran it.
    EXPECT_FLOAT_EQ(ticker->lastDt, 1.0f);
}

TEST_F(SchedulerTest, RepeatCountsTheTicksAfterTheFirst) {
    const struct {
        unsigned repeat;
        int ticks;
    } cases[] = {{0, 1}, {1, 2}, {4, 5}};
    for (const auto& c : cases) {
        Ticker* ticker = addTicker();
        // Repeat 4 means one tick and four more, at 0.5 to 2.5 s; the rest of the 10 s shows that
        // no sixth follows.
        ticker->schedule(&Ticker::tick, 0.5f, c.repeat, 0.0f);
        stepFor(10.0f);
        EXPECT_EQ(ticker->ticks, c.ticks) << "repeat " << c.repeat;
        EXPECT_FALSE(ticker->isScheduled(&Ticker::tick));
        ticker->removeFromParent();
    }
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAfterItsDelay) {
    Ticker* ticker = addTicker();
    ticker->scheduleOnce(&Ticker::tick, 0.3f);
    stepFor(0.28f);
    EXPECT_EQ(ticker->ticks, 0);
    stepFor(5.0f);
    EXPECT_EQ(ticker->ticks, 1);
}

TEST_F(SchedulerTest, SchedulingTheSameFunctionAgainOnlyChangesItsInterval) {
    Ticker* ticker = addTicker();
    ticker->schedule(&Ticker::tick, 1.0f);
    ticker->schedule(&Ticker::other, 1.0f);
    stepFor(0.5f);
    ticker->schedule(&Ticker::tick, 0.25f);  // elapsed 0.5 is kept: ticks at once next frame
    stepFrames(1);
    EXPECT_EQ(ticker->ticks, 1);
    // Four more quarter seconds bring tick to 5, while other, about 1.5 s old, has passed its 1 s
    // interval once.
    stepFor(1.0f);
    EXPECT_EQ(ticker->ticks, 5);
    EXPECT_EQ(ticker->otherTicks, 1);
}

TEST_F(SchedulerTest, NoTicksWhileTheFrameLoopIsStopped) {
    Ticker* ticker = addTicker();
    ticker->schedule(&Ticker::tick, 1.0f);
    Director::getInstance()->stopAnimation();
    stepFor(5.0f);
    EXPECT_EQ(ticker->ticks, 0);
    Director::getInstance()->startAnimation();
    stepFor(0.98f);
    EXPECT_EQ(ticker->ticks, 0);
    stepFor(0.04f);
    EXPECT_EQ(ticker->ticks, 1);
}

TEST_F(SchedulerTest, NoTicksAfterCleanupEvenWhenAddedAgain) {
    RefPtr<Ticker> ticker = addTicker();
    ticker->schedule(&Ticker::tick, 0.5f);
    stepFor(0.52f);
    ASSERT_EQ(ticker->ticks, 1);
    ticker->removeFromParent();  // with cleanup
    stepFor(2.0f);
    scene->addChild(ticker.get());
    stepFor(2.0f);
    EXPECT_EQ(ticker->ticks, 1);
    EXPECT_FALSE(ticker->isScheduled(&Ticker::tick));
}

TEST_F(SchedulerTest, CleanupReachesTheSchedulesOfDescendants) {
    Layer* screen = Layer::create();
    scene->addChild(screen);
    Ticker* row = Ticker::create();
    screen->addChild(row);
    row->schedule(&Ticker::tick, 0.5f);
    RefPtr<Ticker> keep(row);
    screen->removeFromParent();
    EXPECT_FALSE(row->isScheduled(&Ticker::tick));
}

TEST_F(SchedulerTest, RemovalWithoutCleanupPausesAndKeepsTheSchedule) {
    RefPtr<Ticker> ticker = addTicker();
    ticker->schedule(&Ticker::tick, 1.0f);
    stepFor(0.5f);
    ticker->removeFromParentAndCleanup(false);
    stepFor(5.0f);
    EXPECT_EQ(ticker->ticks, 0);
    scene->addChild(ticker.get());
    // 0.5 s before the removal and 0.52 s now make 1.02 s; the 5 s outside do not count, and the
    // first half is not lost.
    stepFor(0.52f);
    EXPECT_EQ(ticker->ticks, 1);
}

TEST_F(SchedulerTest, ScheduleMadeBeforeEnteringStartsWhenTheNodeEnters) {
    RefPtr<Ticker> ticker = Ticker::create();
    ticker->schedule(&Ticker::tick, 1.0f);
    stepFor(3.0f);
    EXPECT_EQ(ticker->ticks, 0);
    scene->addChild(ticker.get());
    stepFor(0.98f);
    EXPECT_EQ(ticker->ticks, 0);
    stepFor(0.04f);
    EXPECT_EQ(ticker->ticks, 1);
}

TEST_F(SchedulerTest, ScheduleThatUnschedulesItselfRunsClean) {
    Ticker* ticker = addTicker();
    ticker->schedule(&Ticker::tickThenStop, 0.1f);
    stepFor(1.0f);
    EXPECT_EQ(ticker->ticks, 1);
    EXPECT_FALSE(ticker->isScheduled(&Ticker::tickThenStop));
}

TEST_F(SchedulerTest, NodeRemovedByItsOwnScheduleRunsClean) {
    Ticker* ticker = addTicker();  // only the scene owns it
    ticker->schedule(&Ticker::tickThenRemoveSelf, 0.1f);
    stepFor(1.0f);  // ASan reports any use after the node is gone
    // The ticker pointer dangles by now, so only the scene can be asked.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SchedulerTest, ScheduleMadeInsideATickStartsCountingNextFrame) {
    Ticker* ticker = addTicker();
    int late = 0;
    ticker->scheduleOnce([&](float) { ticker->schedule([&](float) { ++late; }, "late", 0.5f); },
                         0.1f, "starter");
    stepFor(0.1f);
    ASSERT_TRUE(ticker->isScheduled("late"));
    // Counting starts after the starter's tick: 0.48 s later nothing is due, 0.52 s later the
    // first is.
    stepFor(0.48f);
    EXPECT_EQ(late, 0);
    stepFor(0.04f);
    EXPECT_EQ(late, 1);
}

TEST_F(SchedulerTest, UnscheduleAllEndsEveryScheduleOfTheNode) {
    Ticker* ticker = addTicker();
    ticker->schedule(&Ticker::tick, 0.1f);
    ticker->schedule([](float) {}, "lambda", 0.1f);
    ticker->unscheduleAllCallbacks();
    EXPECT_FALSE(ticker->isScheduled(&Ticker::tick));
    EXPECT_FALSE(ticker->isScheduled("lambda"));
    stepFor(1.0f);
    EXPECT_EQ(ticker->ticks, 0);
}

}  // namespace
}  // namespace engine::test

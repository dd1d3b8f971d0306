/*
 * Drives the shared Director frame by frame and checks how it changes scenes, runs tasks and
 * schedules, releases autoreleased nodes and returns to its starting state. LoggingScene writes
 * its entering, leaving and touches to the fixture's log, so the order of a whole change is
 * compared as one list. A scene given to replaceScene waits for a later step; when a duration is
 * given too, a TransitionFade becomes the running scene until the change is complete. Time moves
 * only through step, so a test must step after asking for a replacement before it can see the
 * effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestFixture.h"
#include "engine/AutoreleasePool.h"
#include "engine/Layer.h"
#include "engine/TaskQueue.h"
#include "engine/TouchListener.h"
#include "engine/TransitionFade.h"

namespace engine::test {
namespace {

using Log = std::vector<std::string>;
constexpr int kRootTag = 7777;

// A scene with a root layer (tag 7777) that claims every touch, logging its life and touches.
class LoggingScene : public Scene {
public:
    static LoggingScene* create(const std::string& name, Log& log) {
        auto* scene = new LoggingScene(name, log);
        return autoreleaseIfInitialized(scene, scene->init());
    }
    bool init() override {
        if (!Scene::init()) return false;
        Layer* root = Layer::create();
        TouchListener* listener = TouchListener::create();
        // Returning true claims the touch, which keeps it active, so a cancel that comes later
        // reaches this listener.
        listener->onTouchBegan = [this](const Touch&) {
            m_log.push_back(m_name + " touched");
            return true;
        };
        listener->onTouchCancelled = [this](const Touch&) {
            m_log.push_back(m_name + " touch cancelled");
        };
        root->addTouchListener(listener);
        addChild(root, 0, kRootTag);
        return true;
    }
    void onEnter() override {
        // The base class enters first, so the line is logged once its part is done; onExit keeps
        // the same order.
        Scene::onEnter();
        m_log.push_back(m_name + " enter");
    }
    void onExit() override {
        Scene::onExit();
        m_log.push_back(m_name + " exit");
    }

private:
    LoggingScene(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
    std::string m_name;
    // Held by reference, so the log must outlive the scene. The fixture owns it and resets the
    // director in TearDown, before its members are destroyed.
    Log& m_log;
};

class DirectorTest : public ::testing::Test {
protected:
    // The director is a single instance shared by the tests, so state left by an earlier one is
    // cleared before a test as well as after it.
    void SetUp() override { director->reset(); }
    void TearDown() override { director->reset(); }
    void stepFor(float seconds) {
        // Adding 0.5 before the cut to int rounds to the nearest whole frame. With frames of 1/60
        // s, 0.18 s is 10.8 frames and steps 11 times, while 0.04 s is 2.4 frames and steps twice.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) director->step(kFrame);
    }
    bool rootLayerFound() const {
        Scene* running = director->getRunningScene();
        // During a fade the running scene is the TransitionFade, which has no child with this tag,
        // so the answer is false even though both logging scenes have their root layers.
        return running && running->getChildByTag(kRootTag);
    }

    Director* director = Director::getInstance();
    Log log;
};

TEST_F(DirectorTest, FirstSceneEntersAtOnce) {
    LoggingScene* a = LoggingScene::create("a", log);
    director->runWithScene(a);
    EXPECT_EQ(director->getRunningScene(), a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(log, (Log{"a enter"}));
}

TEST_F(DirectorTest, ReplaceAtOnceHappensAtTheNextStepOutgoingExitFirst) {
    director->runWithScene(LoggingScene::create("a", log));
    LoggingScene* b = LoggingScene::create("b", log);
    director->replaceScene(b);
    // The request is only noted here. The swap is made by the step below, with a leaving before b
    // enters.
    EXPECT_NE(director->getRunningScene(), b);
    director->step(kFrame);
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_EQ(log, (Log{"a enter", "a exit", "b enter"}));
}

TEST_F(DirectorTest, FadeReplacesTheSceneAtItsEndAndDropsTouchesMeanwhile) {
    // The RefPtr keeps a alive after the director has let it go, so that isRunning can still be
    // asked at the end.
    RefPtr<LoggingScene> a = LoggingScene::create("a", log);
    director->runWithScene(a.get());
    LoggingScene* b = LoggingScene::create("b", log);
    director->replaceScene(b, 0.5f, Color3B::WHITE);
    // The fade lasts 0.5 s, so the last two moments lie just before and just after its end. With
    // frames of 1/60 s they fall on frames 29 (0.483 s) and 31 (0.517 s).
    const struct {
        float at;
        bool inTransition;
        Log logged;  // what a tap at that moment adds
    } checkpoints[] = {
        {0.1f, true, {}},
        {0.3f, true, {}},
        {0.48f, true, {}},
        {0.52f, false, {"b touched"}},
    };
    float now = 0.0f;
    for (const auto& point : checkpoints) {
        SCOPED_TRACE(point.at);
        stepFor(point.at - now);
        now = point.at;
        EXPECT_EQ(director->isInTransition(), point.inTransition);
        EXPECT_EQ(rootLayerFound(), !point.inTransition);
        // Cleared before each tap, so the comparison sees only what this tap adds and not the
        // enter and exit lines.
        log.clear();
        director->getEventDispatcher().dispatchTouchBegan(Vec2(10, 10));
        director->getEventDispatcher().dispatchTouchEnded(Vec2(10, 10));
        EXPECT_EQ(log, point.logged);
    }
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_FALSE(a->isRunning());
}

TEST_F(DirectorTest, FadeEntersTheIncomingSceneAtItsStartAndExitsTheOutgoingAtItsEnd) {
    director->runWithScene(LoggingScene::create("a", log));
    director->replaceScene(LoggingScene::create("b", log), 0.5f, Color3B::WHITE);
    stepFor(kFrame);
    // One frame into the fade both scenes are entered at once: b is already in, and a has not yet
    // left.
    EXPECT_EQ(log, (Log{"a enter", "b enter"}));
    auto* fade = dynamic_cast<TransitionFade*>(director->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getVisibleScene(), fade->getOutgoingScene());
    stepFor(0.3f);
    // About 0.3 s into a fade of 0.5 s, past its middle, the incoming scene is the one shown. The
    // outgoing one still exits only at the end, as the last log shows.
    EXPECT_EQ(fade->getVisibleScene(), fade->getIncomingScene());
    stepFor(0.3f);
    EXPECT_EQ(log, (Log{"a enter", "b enter", "a exit"}));
}

TEST_F(DirectorTest, TouchHeldWhenAFadeStartsIsCancelled) {
    director->runWithScene(LoggingScene::create("a", log));
    director->getEventDispatcher().dispatchTouchBegan(Vec2(10, 10));
    director->replaceScene(LoggingScene::create("b", log), 0.5f, Color3B::WHITE);
    director->step(kFrame);
    // The scene that claimed the touch is told of the cancel before b enters, and the touch is no
    // longer counted as active, so b does not inherit a finger it never saw go down.
    EXPECT_EQ(log, (Log{"a enter", "a touched", "a touch cancelled", "b enter"}));
    EXPECT_EQ(director->getEventDispatcher().activeTouchCount(), 0u);
}

TEST_F(DirectorTest, ReplacementAskedDuringAFadeIsDoneWhenItEnds) {
    const struct {
        const char* what;
        bool secondFades;
        // Counted from the first fade's start. A swap at once needs little more than the first 0.5
        // s; a second fade adds another 0.5 s, hence 1.1.
        float settled;  // time after the first fade's start by which c runs
        // The two lives differ in their last two entries: a swap at once exits b before c enters,
        // while a fade enters c first and exits b at its end.
        Log life;
    } cases[] = {
        {"at once", false, 0.55f, {"a enter", "b enter", "a exit", "b exit", "c enter"}},
        {"through a fade", true, 1.1f, {"a enter", "b enter", "a exit", "c enter", "b exit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director->reset();
        log.clear();
        director->runWithScene(LoggingScene::create("a", log));
        director->replaceScene(LoggingScene::create("b", log), 0.5f, Color3B::WHITE);
        stepFor(0.2f);
        // The answer of a fast server arrives while the fade is still on screen.
        LoggingScene* next = LoggingScene::create("c", log);
        if (c.secondFades)
            director->replaceScene(next, 0.5f, Color3B::BLACK);
        else
            director->replaceScene(next);
        // Brings the time to 0.45 s, still inside the first fade, so c has to wait as the pending
        // scene instead of cutting the fade short.
        stepFor(0.25f);
        EXPECT_TRUE(director->isInTransition());
        EXPECT_EQ(director->getPendingScene(), next);
        stepFor(c.settled - 0.45f);
        EXPECT_EQ(director->getRunningScene(), next);
        EXPECT_EQ(log, c.life);
    }
}

TEST_F(DirectorTest, LatestOfSeveralPendingReplacementsWins) {
    director->runWithScene(LoggingScene::create("a", log));
    director->replaceScene(LoggingScene::create("b", log));
    LoggingScene* c = LoggingScene::create("c", log);
    director->replaceScene(c);
    director->step(kFrame);
    EXPECT_EQ(director->getRunningScene(), c);
    // b was replaced while still pending, so it neither enters nor exits.
    EXPECT_EQ(log, (Log{"a enter", "a exit", "c enter"}));
}

TEST_F(DirectorTest, StoppedLoopStepsNothingAndRunsNoTask) {
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    int tasks = 0;
    TaskQueue::main().post([&] { ++tasks; });
    director->stopAnimation();
    director->step(kFrame);
    // A step while stopped does not count as a frame, and the posted task stays queued. It runs in
    // the first step after startAnimation.
    EXPECT_EQ(tasks, 0);
    EXPECT_EQ(director->getFrameCount(), 0u);
    director->startAnimation();
    director->step(kFrame);
    EXPECT_EQ(tasks, 1);
    EXPECT_EQ(director->getFrameCount(), 1u);
}

TEST_F(DirectorTest, TasksRunAtTheStartOfTheFrameBeforeSchedules) {
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    // With an interval of 0 the schedule is due in the very next step, so the task and the tick
    // fall in the same frame and their order can be compared.
    scene->schedule([this](float) { log.push_back("tick"); }, "tick", 0.0f);
    TaskQueue::main().post([this] { log.push_back("task"); });
    director->step(kFrame);
    EXPECT_EQ(log, (Log{"task", "tick"}));
}

// Reports its destruction.
class Tracked : public Node {
public:
    explicit Tracked(bool& destroyed) : m_destroyed(destroyed) {}
    ~Tracked() override { m_destroyed = true; }

private:
    bool& m_destroyed;
};

TEST_F(DirectorTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrame) {
    director->runWithScene(Scene::create());
    bool dropped = false, kept = false;
    // Nothing but the pool holds this node, so the drain at the end of the step destroys it. The
    // other node is also held by its parent and survives the same drain.
    autoreleaseIfInitialized(new Tracked(dropped), true);
    Tracked* child = autoreleaseIfInitialized(new Tracked(kept), true);
    director->getRunningScene()->addChild(child);
    EXPECT_FALSE(dropped);
    director->step(kFrame);
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(kept);
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
    // The kept node goes with its scene, here and not after the flag it reports to is gone.
    director->reset();
    EXPECT_TRUE(kept);
}

TEST_F(DirectorTest, ResetLeavesACleanState) {
    director->runWithScene(LoggingScene::create("a", log));
    director->replaceScene(LoggingScene::create("b", log), 0.5f, Color3B::WHITE);
    // One step puts the fade on screen with both scenes entered, so reset has to take down a
    // change that is half done.
    director->step(kFrame);
    director->setDisplayStats(true);
    director->setAnimationInterval(0.5);
    director->setWindowSize(Size(100, 100));
    director->stopAnimation();
    director->reset();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_FALSE(director->isInTransition());
    EXPECT_EQ(director->getPendingScene(), nullptr);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(director->getWindowSize(), Director::kDefaultWindowSize);
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(director->getScheduler().size(), 0u);
    EXPECT_EQ(director->getActionManager().size(), 0u);
    // Reset exits both scenes of the unfinished fade, the incoming one first.
    EXPECT_EQ(log, (Log{"a enter", "b enter", "b exit", "a exit"}));
}

TEST_F(DirectorTest, SafeAreaIsTheWindowUnlessSet) {
    director->setWindowSize(Size(1080, 1920));
    EXPECT_EQ(director->getSafeArea(), Rect(0, 0, 1080, 1920));
    // Once set, the area no longer equals the window: 1800 of the 1920 units of height remain,
    // with 40 left out at one end and 80 at the other.
    director->setSafeArea(Rect(0, 40, 1080, 1800));
    EXPECT_EQ(director->getSafeArea(), Rect(0, 40, 1080, 1800));
}

}  // namespace
}  // namespace engine::test

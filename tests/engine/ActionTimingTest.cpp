/*
 * Pins down when the engine's actions start, advance, finish and stop. A test builds an action,
 * hands it to a node with runAction and moves the clock with stepFor or stepFrames; the node's
 * properties, its count of running actions and a log filled by call backs then show what happened.
 * Many checks sit 0.02 s on either side of a due time, so that the rounding of frames does not
 * decide them. Nodes are owned by the scene, so a test that looks at one after its removal has to
 * hold it in a RefPtr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestFixture.h"
#include "engine/Actions.h"

namespace engine::test {
namespace {

class ActionTimingTest : public SceneTest {
protected:
    // The scene owns the node, so the plain pointer is good only while the node stays in it.
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    // Runs `action` and records `mark` in `log` from a call back placed right after it.
    static FiniteTimeAction* thenMark(FiniteTimeAction* action, std::vector<std::string>& log,
                                      const std::string& mark) {
        // The log is captured by reference and must outlive the action; the mark is copied,
        // because the argument is often a temporary made from a literal.
        return Sequence::create(action, CallBack::create([&log, mark] { log.push_back(mark); }));
    }
};

// Whether a delay of `duration` seconds has fired once `elapsed` seconds have been stepped.
struct BoundaryCase {
    float duration;
    float elapsed;
    bool fired;
};

TEST_F(ActionTimingTest, DelayFiresOnlyOnceItsTimeHasPassed) {
    // Besides the two sides of 1.0 and 0.5 s, a delay stepped for exactly its length has fired,
    // and one of no length fires within the first frame.
    const BoundaryCase cases[] = {
        {1.0f, 0.98f, false}, {1.0f, 1.02f, true}, {0.5f, 0.48f, false},
        {0.5f, 0.52f, true},  {1.0f, 1.0f, true},  {0.0f, kFrame, true},
    };
    for (const BoundaryCase& c : cases) {
        SCOPED_TRACE("delay " + std::to_string(c.duration) + " after " + std::to_string(c.elapsed));
        std::vector<std::string> log;
        Node* node = addNode();
        node->runAction(thenMark(Delay::create(c.duration), log, "fired"));
        stepFor(c.elapsed);
        EXPECT_EQ(log.size(), c.fired ? 1u : 0u);
        // Also ends a delay that has not fired yet. Left running, it would fire during a later
        // case and write to a log that no longer exists.
        node->removeFromParent();
    }
}

TEST_F(ActionTimingTest, SequenceStepsAreCumulative) {
    // Marks after 0.5 s, then 0.5 + 1.0 s, then 0.5 + 1.0 + 0.25 s.
    std::vector<std::string> log;
    // Keeps only the pointer to the mark, which is enough because the marks are string literals.
    auto mark = [&log](const char* m) { return CallBack::create([&log, m] { log.push_back(m); }); };
    addNode()->runAction(Sequence::create(Delay::create(0.5f), mark("a"), Delay::create(1.0f),
                                          mark("b"), Delay::create(0.25f), mark("c")));
    // Times from the start, on either side of 0.5, 1.5 and 1.75 s.
    const struct {
        float at;
        size_t marks;
    } checkpoints[] = {{0.48f, 0}, {0.52f, 1}, {1.48f, 1}, {1.52f, 2}, {1.73f, 2}, {1.77f, 3}};
    float now = 0.0f;
    for (const auto& point : checkpoints) {
        // Steps only the difference, as from 0.48 to 0.52, so the whole table runs through one
        // sequence without restarting it.
        stepFor(point.at - now);
        now = point.at;
        EXPECT_EQ(log.size(), point.marks) << "at " << point.at;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ActionTimingTest, InstantsDueTogetherRunInOrderWithinOneFrame) {
    std::vector<std::string> log;
    Node* node = addNode();
    node->runAction(Sequence::create(CallBack::create([&] { log.push_back("1"); }),
                                     Place::create(Vec2(5, 6)), Hide::create(),
                                     CallBack::create([&] { log.push_back("2"); })));
    // None of the four steps takes time, so one frame must run them all and finish the sequence; a
    // step per frame would leave the node visible here.
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, RemoveSelfLetsTheFollowingInstantsRunThenEndsTheNodesActions) {
    Node* parent = addNode();
    // Holds the node past its removal, so that its parent and action count can still be read.
    RefPtr<Node> node = Node::create();
    parent->addChild(node.get());
    std::vector<std::string> log;
    node->runAction(Sequence::create(Delay::create(0.5f), RemoveSelf::create(),
                                     CallBack::create([&] { log.push_back("after remove"); }),
                                     Delay::create(1.0f),
                                     CallBack::create([&] { log.push_back("too late"); })));
    // A second action, with no end of its own, shows that the removal ends everything on the node
    // and not just the sequence that asked for it.
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
    stepFor(0.48f);
    EXPECT_EQ(node->getParent(), parent);
    stepFor(0.04f);
    EXPECT_EQ(node->getParent(), nullptr);
    // The call back next to RemoveSelf ran in the same frame; the delay after it was the first
    // step that needed time and was dropped.
    EXPECT_EQ(log, (std::vector<std::string>{"after remove"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Well past the 1 s delay, so a sequence that had survived would have logged "too late" by
    // now.
    stepFor(2.0f);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ActionTimingTest, NodeRemovedByItsOwnCallBackIsKeptAliveUntilItReturns) {
    // Not held by a RefPtr on purpose: the scene is the only owner, and the call back takes the
    // node out of it. The pointer must not be used after the stepping below, so the checks read
    // only `ran` and the scene.
    Node* node = addNode();
    bool ran = false;
    node->runAction(Sequence::create(Delay::create(0.1f), CallBack::create([&](Node* self) {
                                         self->removeFromParent();       // drops the last owner
                                         self->setPosition(Vec2(1, 1));  // still alive here
                                         ran = true;
                                     })));
    stepFor(0.2f);
    EXPECT_TRUE(ran);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTimingTest, StopAllActionsFromACallBackEndsEverythingSafely) {
    Node* node = addNode();
    int ticks = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(Delay::create(0.1f), CallBack::create([&](Node* self) {
                             ++ticks;
                             self->stopAllActions();
                         }))));
    node->runAction(MoveBy::create(5.0f, Vec2(100, 0)));
    // Long enough for about ten rounds of 0.1 s, yet the count must stay at 1. The unrelated move
    // of 5 s has to end with it.
    stepFor(1.0f);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, ActionOnANodeOutsideTheRunningSceneWaitsUntilItEnters) {
    RefPtr<Node> node = Node::create();
    std::vector<std::string> log;
    node->runAction(thenMark(Delay::create(1.0f), log, "fired"));
    node->runAction(MoveTo::create(1.0f, Vec2(100, 0)));
    // Three times the length of both actions passes, but no time counts for them; they stay on the
    // node, waiting.
    stepFor(3.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(node->getPosition(), Vec2());
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);

    scene->addChild(node.get());
    // Time is counted from the entry: nothing has fired after 0.98 s, and at 1.02 s both actions
    // are done.
    stepFor(0.98f);
    EXPECT_TRUE(log.empty());
    stepFor(0.04f);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(ActionTimingTest, ActionsPauseWhileTheNodeIsOutOfTheSceneWithoutCleanup) {
    RefPtr<Node> node = addNode();
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    stepFor(0.5f);
    // Without cleanup the actions stay with the node and stand still: the x of 30, half of 60,
    // must survive the 5 s outside, and the other half follows once the node is back.
    node->removeFromParentAndCleanup(false);
    stepFor(5.0f);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 0.01f);
    scene->addChild(node.get());
    stepFor(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(ActionTimingTest, CleanupEndsActionsAndTheyDoNotRestartWhenAddedAgain) {
    RefPtr<Node> node = addNode();
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    // Removal cleans up by default, which drops the move for good; the RefPtr keeps the node so
    // that it can be added again.
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    scene->addChild(node.get());
    stepFor(1.0f);
    EXPECT_EQ(node->getPosition(), Vec2());
}

TEST_F(ActionTimingTest, IntervalActionsReachTheirEndValues) {
    // `make` builds a new action for the node of its case, and `check` looks at that node after
    // the time is up.
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        std::function<void(Node*)> check;
    };
    // The relative cases count from the start values set below, (1, 2) and 10 degrees: a move by
    // (-10, 5) ends at (-9, 7), a turn of 90 at 100, five repeats of 1 at x = 6. The fade in
    // follows a fade out, to have something to come back from.
    const Case cases[] = {
        {"move to", [] { return MoveTo::create(0.5f, Vec2(30, 40)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(30, 40)); }},
        {"move by", [] { return MoveBy::create(0.5f, Vec2(-10, 5)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-9, 7)); }},
        {"jump to", [] { return JumpTo::create(0.5f, Vec2(50, 2), 80.0f, 3); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(50, 2)); }},
        {"jump by", [] { return JumpBy::create(0.5f, Vec2(10, 0), 80.0f, 2); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(11, 2)); }},
        {"scale to", [] { return ScaleTo::create(0.5f, 2.0f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 2.0f);
             EXPECT_EQ(n->getScaleY(), 2.0f);
         }},
        {"scale to per axis", [] { return ScaleTo::create(0.5f, 0.5f, -1.0f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 0.5f);
             EXPECT_EQ(n->getScaleY(), -1.0f);
         }},
        {"rotate by", [] { return RotateBy::create(0.5f, 90.0f); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 100.0f); }},
        {"fade out", [] { return FadeOut::create(0.5f); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"fade to", [] { return FadeTo::create(0.5f, 77); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 77); }},
        {"fade in", [] { return Sequence::create(FadeOut::create(0.2f), FadeIn::create(0.3f)); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"blink restores visibility", [] { return Blink::create(0.5f, 3); },
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"spawn",
         [] {
             return Spawn::create(MoveTo::create(0.5f, Vec2(3, 3)), ScaleTo::create(0.25f, 3.0f));
         },
         [](Node* n) {
             EXPECT_EQ(n->getPosition(), Vec2(3, 3));
             EXPECT_EQ(n->getScale(), 3.0f);
         }},
        {"repeat", [] { return Repeat::create(MoveBy::create(0.1f, Vec2(1, 0)), 5); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 6.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->setPosition(Vec2(1, 2));
        node->setRotation(10.0f);
        node->runAction(c.make());
        // Longer than the longest action, 0.5 s, so each one must have finished and left the node.
        stepFor(0.6f);
        c.check(node);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTimingTest, MoveIsHalfWayAtHalfTime) {
    Node* node = addNode();
    node->runAction(MoveTo::create(1.0f, Vec2(120, 0)));
    // 120 * 0.5 = 60; the tolerance allows for the rounding of many small frames.
    stepFor(0.5f);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 0.01f);
}

TEST_F(ActionTimingTest, EasingsStartAtTheStartAndEndAtTheEnd) {
    struct Case {
        const char* name;
        std::function<ActionEase*(FiniteTimeAction*)> wrap;
    };
    const Case cases[] = {
        {"elastic out 0.3", [](FiniteTimeAction* a) { return EaseElasticOut::create(a); }},
        {"elastic out 1.2", [](FiniteTimeAction* a) { return EaseElasticOut::create(a, 1.2f); }},
        {"bounce out", [](FiniteTimeAction* a) { return EaseBounceOut::create(a); }},
        {"ease in 2", [](FiniteTimeAction* a) { return EaseIn::create(a, 2.0f); }},
        {"ease in 0.5", [](FiniteTimeAction* a) { return EaseIn::create(a, 0.5f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held because the same object is first asked for its curve directly and then run on a
        // node.
        RefPtr<ActionEase> ease = c.wrap(MoveTo::create(1.0f, Vec2(100, 0)));
        EXPECT_FLOAT_EQ(ease->ease(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(ease->ease(1.0f), 1.0f);
        Node* node = addNode();
        node->runAction(ease.get());
        stepFrames(1);
        // The first frame must not jump to the target. The absolute value is taken since an
        // elastic curve may swing to either side.
        EXPECT_LT(std::abs(node->getPositionX()), 100.0f);
        stepFor(1.0f);
        EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    }
}

// The curves are asked directly, without a node; the inner delays only supply something to wrap.
// An ease in of rate 2 squares the time, so 0.5 gives 0.25, while the bounce must stay between 0
// and 1.
TEST_F(ActionTimingTest, EasingShapes) {
    RefPtr<ActionEase> elastic = EaseElasticOut::create(Delay::create(1.0f), 0.3f);
    RefPtr<ActionEase> easeIn = EaseIn::create(Delay::create(1.0f), 2.0f);
    RefPtr<ActionEase> bounce = EaseBounceOut::create(Delay::create(1.0f));
    EXPECT_GT(elastic->ease(0.2f), 1.0f);  // overshoots
    EXPECT_FLOAT_EQ(easeIn->ease(0.5f), 0.25f);
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
        EXPECT_GE(bounce->ease(t), 0.0f);
        EXPECT_LE(bounce->ease(t), 1.0f);
    }
}

TEST_F(ActionTimingTest, RepeatForeverKeepsItsRhythm) {
    Node* node = addNode();
    int ticks = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(Delay::create(0.25f), CallBack::create([&] { ++ticks; }))));
    stepFor(0.98f);
    EXPECT_EQ(ticks, 3);
    stepFor(0.04f);
    EXPECT_EQ(ticks, 4);
    stepFor(10.0f);
    // 11 s of 0.25 s rounds make 44. Time left over at the end of a round has to carry into the
    // next, or a little would be lost each round and the count would fall behind.
    EXPECT_EQ(ticks, 44);
}

TEST_F(ActionTimingTest, StopOneActionByHandleOrTag) {
    Node* node = addNode();
    Action* move = node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    Action* fade = node->runAction(FadeOut::create(1.0f));
    // The tag may be given after the action has started.
    fade->setTag(7);
    stepFor(0.5f);
    node->stopAction(move);
    EXPECT_EQ(node->getActionByTag(7), fade);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Somewhere on the way; a further second must not change it.
    const float x = node->getPositionX();
    stepFor(1.0f);
    EXPECT_EQ(node->getPositionX(), x);
}

// A missing part makes create return null instead of a composite that would fail while running.
// The null is tried both last and first in a list, and runAction takes a null action without
// adding anything.
TEST_F(ActionTimingTest, BadCompositesAreRefused) {
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_EQ(Sequence::create({Delay::create(1.0f), nullptr}), nullptr);
    EXPECT_EQ(Spawn::create({nullptr, Delay::create(1.0f)}), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2.0f), nullptr);
    EXPECT_EQ(addNode()->runAction(nullptr), nullptr);
}

}  // namespace
}  // namespace engine::test

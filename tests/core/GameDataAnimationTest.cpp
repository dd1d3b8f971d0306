/*
 * Checks two visual helpers of GameData: the elastic entrance move of a node and the particle
 * colours chosen by attack type. The move tests put a node into a running scene and step the
 * shared director by hand in frames of a sixtieth of a second, so what they see depends on the
 * number of frames and not on the clock. The colour test needs no scene and compares a fresh
 * particle system with a table.
 */
#include "core/GameData.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Color4F.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"

namespace {

using engine::Color4F;
using engine::Director;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;

// A running scene on a clean director; time moves only when the test steps it.
class EnterAniVerticalTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        scene = engine::Scene::create();
        Director::getInstance()->runWithScene(scene);
        node = engine::Node::create();
        node->setPosition(Vec2(320, -200));
        scene->addChild(node);
    }
    void TearDown() override { Director::getInstance()->reset(); }

    static void stepFor(float seconds) {
        // Adding a half rounds to the nearest frame, so an inexact quotient does not lose one: 0.1
        // seconds gives 6 frames, and 0.48 gives 29, about 0.483 seconds.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) Director::getInstance()->step(kFrame);
    }
    // Must name the same position as SetUp. The comparison is exact, so the smallest move counts.
    bool hasLeftStart() const { return node->getPosition() != Vec2(320, -200); }

    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;
};

TEST_F(EnterAniVerticalTest, WithoutDelayTheElasticMoveStartsAtOnceAndSettlesOnTheTarget) {
    GameData::enterAniVertical(node, Vec2(320, 100), 0.0f, 1.0f, 1.0f);
    stepFor(0.1f);
    EXPECT_TRUE(hasLeftStart());
    // Brings the total to 63 frames, or 1.05 seconds, just past the duration of 1.
    stepFor(0.95f);
    EXPECT_EQ(node->getPosition(), Vec2(320, 100));
    // A finished move must also be gone from the node, not merely stand still.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(EnterAniVerticalTest, APositiveDelayHoldsTheNodeUntilItHasPassed) {
    GameData::enterAniVertical(node, Vec2(320, 100), 0.5f, 1.0f, 0.3f);
    // Stops shortly before the delay of 0.5 ends; the next 6 frames carry the time past it.
    stepFor(0.48f);
    EXPECT_FALSE(hasLeftStart());
    stepFor(0.1f);
    EXPECT_TRUE(hasLeftStart());
    stepFor(1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(320, 100));
}

TEST_F(EnterAniVerticalTest, ElasticEasingOvershootsTheTarget) {
    // With period 0.3 the move passes the target once before it settles.
    GameData::enterAniVertical(node, Vec2(320, 100), 0.0f, 1.0f, 0.3f);
    // Lies below the start height of -200, so the first frame already replaces it.
    float highest = -1000.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Director::getInstance()->step(kFrame);
        highest = std::max(highest, node->getPosition().y);
    }
    EXPECT_GT(highest, 100.0f);
    EXPECT_EQ(node->getPosition(), Vec2(320, 100));
}

TEST_F(EnterAniVerticalTest, ANullNodeIsIgnored) {
    GameData::enterAniVertical(nullptr, Vec2(0, 0), 0.0f, 1.0f, 1.0f);
    stepFor(0.1f);
    // The scene's own node was not passed, and must stay where it was.
    EXPECT_FALSE(hasLeftStart());
}

TEST(SetAtkColor, StartAndEndColoursByAttackTypeWithRedToYellowForTheRest) {
    // Types 2 to 6 have colours of their own and fade to an alpha of 0. The other values tried,
    // negative ones included, share red to yellow and keep an alpha of 1.
    const struct {
        int32_t attackType;
        Color4F start;
        Color4F end;
    } cases[] = {
        {2, {0, 0, 1, 1}, {0, 1, 1, 0}},
        {3, {0, 1, 1, 1}, {1, 1, 1, 0}},
        {4, {0.64f, 0.3f, 0.3f, 1}, {0.6f, 0.45f, 0, 0}},
        {5, {0.8f, 0.3f, 1, 1}, {0.24f, 0.17f, 0, 0}},
        {6, {1, 0.95f, 0.27f, 1}, {1, 1, 1, 0}},
        {1, {1, 0, 0, 1}, {1, 1, 0, 1}},
        {7, {1, 0, 0, 1}, {1, 1, 0, 1}},
        {0, {1, 0, 0, 1}, {1, 1, 0, 1}},
        {-1, {1, 0, 0, 1}, {1, 1, 0, 1}},
    };
    // The eight components all differ, so a cleared, swapped or overwritten variance shows up.
    const Color4F startVariance{0.1f, 0.2f, 0.3f, 0.4f};
    const Color4F endVariance{0.5f, 0.6f, 0.7f, 0.8f};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attackType);
        engine::ParticleSystem* particles = engine::ParticleSystem::create("particle/fire1.plist");
        ASSERT_NE(particles, nullptr);
        particles->setStartColorVar(startVariance);
        particles->setEndColorVar(endVariance);

        GameData::setAtkColor(particles, c.attackType);
        EXPECT_EQ(particles->getStartColor(), c.start);
        EXPECT_EQ(particles->getEndColor(), c.end);
        // The variances stay as loaded.
        EXPECT_EQ(particles->getStartColorVar(), startVariance);
        EXPECT_EQ(particles->getEndColorVar(), endVariance);
    }
    GameData::setAtkColor(nullptr, 2);  // ignored
}

}  // namespace

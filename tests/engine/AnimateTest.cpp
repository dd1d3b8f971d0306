/*
 * Checks which picture a sprite shows while a frame animation runs on it. Each test puts a list of
 * file names and a time per frame into an Animation, runs it through Animate and steps the clock,
 * then reads the file the sprite shows. The last picture stays after the end, unless the animation
 * is repeated.
 */
#include <gtest/gtest.h>

#include "engine/Animate.h"
#include "engine/RepeatForever.h"
#include "engine/Sprite.h"
#include "tests/engine/WidgetTestFixture.h"

namespace engine::test {
namespace {

class AnimateTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        sprite = Sprite::create("top_01.png");
        scene->addChild(sprite);
    }
    Sprite* sprite = nullptr;
};

// Frames 1, 1, 2, 3 at 0.5 s each: picture 1 is held for 1 s.
TEST_F(AnimateTest, EachFrameShowsFromItsStartTime) {
    Animation* animation =
        Animation::create({"top_01.png", "top_01.png", "top_02.png", "top_03.png"}, 0.5f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 2.0f);
    sprite->runAction(Animate::create(animation));
    // The steps add up to 0.02, 0.98, 1.02, 1.48, 1.52 and 3.0 s, on either side of the changes at
    // 1.0 and 1.5 s and well past the end at 2.0.
    const struct {
        double step;
        const char* file;
    } checks[] = {{0.02, "top_01.png"}, {0.96, "top_01.png"}, {0.04, "top_02.png"},
                  {0.46, "top_02.png"}, {0.04, "top_03.png"}, {1.48, "top_03.png"}};
    for (const auto& check : checks) {
        app->step(check.step);
        EXPECT_EQ(sprite->getFile(), check.file) << "at " << app->elapsed();
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RepeatedForEverStartsOverAtTheFirstFrame) {
    sprite->runAction(RepeatForever::create(
        Animate::create(Animation::create({"top_01.png", "top_02.png"}, 0.5f))));
    app->step(0.9);
    EXPECT_EQ(sprite->getFile(), "top_02.png");
    // 1.1 s in all, which is 0.1 s into the second round.
    app->step(0.2);
    EXPECT_EQ(sprite->getFile(), "top_01.png");
}

TEST_F(AnimateTest, UnreadableFrameKeepsThePreviousImageAndNonSpritesAreLeftAlone) {
    ImageSource::instance().setUnreadable("bad.png");
    sprite->runAction(Animate::create(Animation::create({"top_02.png", "bad.png"}, 0.1f)));
    Node* plain = Node::create();
    scene->addChild(plain);
    plain->runAction(Animate::create(Animation::create({"top_02.png"}, 0.1f)));
    app->step(0.5);
    EXPECT_EQ(sprite->getFile(), "top_02.png");
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine::test

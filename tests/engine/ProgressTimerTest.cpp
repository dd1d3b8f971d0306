/*
 * Checks how a bar-shaped progress timer turns a percentage into the part of its sprite that is
 * shown. Every test starts from the same 200 x 20 bar filling from the left, then varies the
 * percentage, or the midpoint and change rate. The shown rectangle is what gets compared, in the
 * sprite's own units.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "tests/engine/WidgetTestFixture.h"

namespace engine::test {
namespace {

class ProgressTimerTest : public WidgetTest {
protected:
    ProgressTimer* leftFilling() {
        // The size is listed before the sprite is created, so the bar measures 200 x 20.
        ImageSource::instance().setListedSize("bar.png", {200, 20});
        ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
        bar->setType(ProgressTimer::Type::Bar);
        bar->setMidpoint({0, 0.5f});
        // A rate of 1 across and 0 upwards lets only the width follow the percentage; the height
        // stays full.
        bar->setBarChangeRate({1, 0});
        return bar;
    }
};

// NaN must come out as 0. Each comparison with it is false, so a clamp made of plain less-than and
// greater-than tests would let it through. Within the range the width is in proportion: 37.5 shows
// 75 of 200.
TEST_F(ProgressTimerTest, PercentageOutsideTheRangeShowsAsItsEnd) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct {
        float set;
        float shown;
    } cases[] = {{kNaN, 0},  {-5, 0},        {-kInf, 0}, {0, 0},     {37.5f, 37.5f},
                 {100, 100}, {100.01f, 100}, {250, 100}, {kInf, 100}};
    ProgressTimer* bar = leftFilling();
    for (const auto& c : cases) {
        bar->setPercentage(c.set);
        EXPECT_FLOAT_EQ(bar->getPercentage(), c.shown) << "set " << c.set;
        EXPECT_FLOAT_EQ(bar->getShownRect().size.width, 200 * c.shown / 100) << "set " << c.set;
    }
}

// The space left over is shared out by the midpoint. At 30 percent the width is 60, leaving 140:
// midpoint 1 starts at 140, 0.5 at 70 and 0 at 0. Upwards, 30 percent of 20 gives 6.
TEST_F(ProgressTimerTest, BarGrowsFromItsMidpointAlongItsChangeRate) {
    const struct {
        const char* name;
        Vec2 midpoint;
        Vec2 rate;
        Rect shown;
    } cases[] = {
        {"from the left", {0, 0.5f}, {1, 0}, {0, 0, 60, 20}},
        {"from the right", {1, 0.5f}, {1, 0}, {140, 0, 60, 20}},
        {"from the centre", {0.5f, 0.5f}, {1, 0}, {70, 0, 60, 20}},
        {"from the bottom", {0.5f, 0}, {0, 1}, {0, 0, 200, 6}},
    };
    ProgressTimer* bar = leftFilling();
    // The percentage is set once, ahead of the loop, so a later change of midpoint or rate must
    // take effect without setting it again.
    bar->setPercentage(30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        const Rect shown = bar->getShownRect();
        EXPECT_NEAR(shown.origin.x, c.shown.origin.x, 1e-3);
        EXPECT_NEAR(shown.origin.y, c.shown.origin.y, 1e-3);
        EXPECT_NEAR(shown.size.width, c.shown.size.width, 1e-3);
        EXPECT_NEAR(shown.size.height, c.shown.size.height, 1e-3);
    }
}

TEST_F(ProgressTimerTest, TakesItsSizeFromTheSpriteAndNeedsOne) {
    ProgressTimer* bar = leftFilling();
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    EXPECT_EQ(bar->getSprite()->getFile(), "bar.png");
    // Without a sprite there is nothing to take a size from, so creation gives null.
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine::test

/*
 * Turns a value and its goal into a whole percentage and draws a bar filled to a percentage handed
 * in.
 */
#include "social/ProfileBar.h"

#include <algorithm>

#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "ui/Common.h"

namespace {

constexpr engine::Vec2 kBarPosition{3.0f, 3.0f};

}  // namespace

// For example 45 of 120 is 4500 / 120 = 37, and 150 of 100 is cut to 100.
int32_t ProfileBar::percentOf(int64_t value, int64_t goal) {
    if (goal <= 0) return 0;
    // Within int64: |value| < 2^63 / 100 for every 32-bit figure.
    const int64_t percent = std::clamp<int64_t>(value, INT32_MIN, INT32_MAX) * 100 / goal;
    return static_cast<int32_t>(std::clamp<int64_t>(percent, 0, 100));
}

engine::Sprite* ProfileBar::progressBar(int32_t percent) {
    engine::Sprite* background = spriteOrPlaceholder(kBarBackgroundImage);
    engine::ProgressTimer* bar = engine::ProgressTimer::create(spriteOrPlaceholder(kBarImage));
    // Without the timer the caller still gets the background, so it has a node to place.
    if (!bar) return background;
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setMidpoint(engine::Vec2(0.0f, 0.5f));
    bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    bar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    bar->setPosition(kBarPosition);
    bar->setPercentage(static_cast<float>(percent));
    background->addChild(bar, 1, kBarTag);
    return background;
}

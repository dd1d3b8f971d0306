#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"

namespace engine {

namespace {

float clampFraction(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// The shown span [low, high] of one axis, as fractions of the sprite: a window of the given
// length centred on the midpoint, pushed back inside 0..1 when it sticks out.
void spanOf(float midpoint, float length, float& low, float& high) {
    low = midpoint - length * 0.5f;
    high = midpoint + length * 0.5f;
    if (low < 0.0f) {
        high -= low;
        low = 0.0f;
    }
    if (high > 1.0f) {
        low -= high - 1.0f;
        high = 1.0f;
    }
    low = clampFraction(low);
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer;
    return autoreleaseIfInitialized(timer, timer->initWithSprite(sprite));
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite || !Node::init()) return false;
    m_sprite = sprite;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(sprite->getContentSize());
    return true;
}

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    m_midpoint = Vec2(clampFraction(midpoint.x), clampFraction(midpoint.y));
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    m_changeRate = Vec2(clampFraction(rate.x), clampFraction(rate.y));
}

void ProgressTimer::setPercentage(float percentage) {
    if (std::isnan(percentage)) percentage = 0.0f;
    m_percentage = std::clamp(percentage, 0.0f, 100.0f);
}

Rect ProgressTimer::getShownRect() const {
    const float alpha = m_percentage / 100.0f;
    // An axis that does not change is shown whole (length 1); one that does, by the percentage.
    const float lengthX = (1.0f - m_changeRate.x) + alpha * m_changeRate.x;
    const float lengthY = (1.0f - m_changeRate.y) + alpha * m_changeRate.y;
    float x0, x1, y0, y1;
    spanOf(m_midpoint.x, lengthX, x0, x1);
    spanOf(m_midpoint.y, lengthY, y0, y1);
    const Size size = getContentSize();
    return {x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height};
}

NodeDescription ProgressTimer::describe() const {
    return {"ProgressTimer", m_sprite ? m_sprite->getFile() : ""};
}

}  // namespace engine

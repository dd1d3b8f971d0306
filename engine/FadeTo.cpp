/*
 * Moves a node's opacity in a straight line from the value captured at the start.
 */
#include "engine/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleaseIfInitialized(new FadeTo(duration, opacity), true);
}

FadeTo::FadeTo(float duration, uint8_t opacity) : FiniteTimeAction(duration), m_to(opacity) {}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float progress) {
    // From 200 to 100 at progress 0.25 gives 175. Easings can overshoot, so the result is clamped
    // before narrowing.
    const float value = m_from + (static_cast<float>(m_to) - m_from) * progress;
    m_target->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

}  // namespace engine

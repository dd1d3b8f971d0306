/*
 * Adds a parabolic lift to a straight displacement, measuring each position from the start that
 * startWithTarget records, so that call must come before update.
 */
#include "engine/JumpBy.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return autoreleaseIfInitialized(new JumpBy(duration, delta, height, jumps), true);
}

JumpBy::JumpBy(float duration, Vec2 delta, float height, int jumps)
    : FiniteTimeAction(duration), m_delta(delta), m_height(height), m_jumps(std::max(jumps, 1)) {}

void JumpBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_start = target->getPosition();
}

void JumpBy::update(float progress) {
    // Each hop is a parabola that peaks at m_height halfway through it.
    float hop = std::fmod(progress * static_cast<float>(m_jumps), 1.0f);
    // Progress beyond the end must not lift the node again: at 1.1 with 2 jumps, fmod gives 0.2.
    if (progress >= 1.0f) hop = 0.0f;
    const float lift = m_height * 4.0f * hop * (1.0f - hop);
    m_target->setPosition(m_start + m_delta * progress + Vec2(0.0f, lift));
}

}  // namespace engine

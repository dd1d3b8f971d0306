/*
 * Turns elapsed seconds into progress: step adds the frame time, advanceTo stores it and calls
 * update.
 */
#include "engine/FiniteTimeAction.h"

#include <algorithm>

namespace engine {

FiniteTimeAction::FiniteTimeAction(float duration) : m_duration(std::max(duration, 0.0f)) {}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.0f;
}

void FiniteTimeAction::step(float dt) {
    advanceTo(m_elapsed + dt);
}

void FiniteTimeAction::advanceTo(float elapsed) {
    m_elapsed = elapsed;
    // With duration and elapsed both 0 this holds, so update gets 1 and nothing is divided by
    // zero.
    const bool atEnd = elapsed + kTimeTolerance >= m_duration;
    update(atEnd ? 1.0f : std::clamp(elapsed / m_duration, 0.0f, 1.0f));
}

bool FiniteTimeAction::isDone() const {
    return m_elapsed + kTimeTolerance >= m_duration;
}

}  // namespace engine

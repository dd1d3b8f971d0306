/*
 * Moves a node along a straight line, computing each position from the recorded start so that
 * steps do not add up rounding errors.
 */
#include "engine/MoveBy.h"

#include "engine/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return autoreleaseIfInitialized(new MoveBy(duration, delta), true);
}

MoveBy::MoveBy(float duration, Vec2 delta) : FiniteTimeAction(duration), m_delta(delta) {}

void MoveBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveBy::update(float progress) {
    // From (10, 0) with delta (100, 0), progress 0.25 gives (35, 0).
    m_target->setPosition(m_start + m_delta * progress);
}

}  // namespace engine

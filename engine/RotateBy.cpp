/*
 * Writes the rotation read at the start plus m_delta times progress, not a per-frame increment:
 * from 30 with a delta of 90, progress 0.5 gives 75.
 */
#include "engine/RotateBy.h"

#include "engine/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    return autoreleaseIfInitialized(new RotateBy(duration, deltaDegrees), true);
}

RotateBy::RotateBy(float duration, float delta) : FiniteTimeAction(duration), m_delta(delta) {}

void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float progress) {
    m_target->setRotation(m_start + m_delta * progress);
}

}  // namespace engine

/*
 * Moves each axis in a straight line from the scale found at the start to the given end. The start
 * is read in startWithTarget, so each start begins from the target's scale at that moment.
 */
#include "engine/ScaleTo.h"

#include "engine/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleaseIfInitialized(new ScaleTo(duration, scaleX, scaleY), true);
}

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY)
    : FiniteTimeAction(duration), m_endX(scaleX), m_endY(scaleY) {}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

// From 1 to 3, progress 0.25 gives 1.5.
void ScaleTo::update(float progress) {
    m_target->setScaleX(m_startX + (m_endX - m_startX) * progress);
    m_target->setScaleY(m_startY + (m_endY - m_startY) * progress);
}

}  // namespace engine

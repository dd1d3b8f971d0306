/*
 * Reuses the relative move by working out the displacement when the action starts.
 */
#include "engine/MoveTo.h"

#include "engine/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return autoreleaseIfInitialized(new MoveTo(duration, position), true);
}

MoveTo::MoveTo(float duration, Vec2 position) : MoveBy(duration, Vec2()), m_end(position) {}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs m_start, which the base call has just recorded.
    m_delta = m_end - m_start;
}

}  // namespace engine

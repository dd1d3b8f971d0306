/*
 * Reuses JumpBy's motion for a fixed destination by working out the displacement at each start.
 */
#include "engine/JumpTo.h"

#include "engine/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return autoreleaseIfInitialized(new JumpTo(duration, position, height, jumps), true);
}

JumpTo::JumpTo(float duration, Vec2 position, float height, int jumps)
    : JumpBy(duration, Vec2(), height, jumps), m_end(position) {}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Must follow the base call, which sets m_start: from (10, 0) to (30, 5) gives (20, 5).
    m_delta = m_end - m_start;
}

}  // namespace engine

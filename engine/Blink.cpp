/*
 * Switches a node's visibility as progress advances and puts the starting visibility back on stop.
 */
#include "engine/Blink.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

Blink* Blink::create(float duration, int blinks) {
    return autoreleaseIfInitialized(new Blink(duration, blinks), true);
}

Blink::Blink(float duration, int blinks)
    : FiniteTimeAction(duration), m_blinks(std::max(blinks, 1)) {}

void Blink::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::update(float progress) {
    // Each blink: hidden for its first half, shown for its second.
    const float slice = 1.0f / static_cast<float>(m_blinks);
    // With 2 blinks a slice is 0.5: progress 0.6 leaves 0.1, not above 0.25, so hidden; 0.9 leaves
    // 0.4, so shown.
    const float within = std::fmod(progress, slice);
    m_target->setVisible(within > slice * 0.5f);
}

void Blink::stop() {
    // The last update may leave the target hidden, so the end relies on this restore.
    if (m_target) m_target->setVisible(m_originalVisible);
    FiniteTimeAction::stop();
}

}  // namespace engine

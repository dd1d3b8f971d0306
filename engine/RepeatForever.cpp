/*
 * Restarts an inner action each time its round ends and carries the surplus time into the next
 * round, so a long frame may complete several rounds in one step.
 */
#include "engine/RepeatForever.h"

#include <algorithm>

#include "engine/SceneWarning.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        sceneWarning("RepeatForever: null action refused");
        return nullptr;
    }
    return autoreleaseIfInitialized(new RepeatForever(action), true);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.0f;
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    Node* target = m_target;
    const float round = m_inner->getDuration();
    if (round <= 0.0f) {  // once a frame, never in a tight loop
        // The loop below could not end with a zero round, as subtracting it would leave the
        // elapsed time unchanged.
        m_inner->advanceTo(0.0f);
        m_inner->stop();
        m_inner->startWithTarget(target);
        return;
    }
    m_elapsed += dt;
    while (m_elapsed + FiniteTimeAction::kTimeTolerance >= round) {
        m_inner->advanceTo(round);
        m_inner->stop();
        // With 1-second rounds, 2.25 elapsed runs the loop twice and leaves 0.25. The lower bound
        // matters when the tolerance ends a round slightly early, which would otherwise leave a
        // negative time.
        m_elapsed = std::max(m_elapsed - round, 0.0f);
        m_inner->startWithTarget(target);
    }
    m_inner->advanceTo(m_elapsed);
}

}  // namespace engine

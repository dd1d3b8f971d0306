/*
 * Plays an inner action back to back by mapping the total elapsed time onto the current round.
 * Both step and update end in advanceTo, which starts, advances and stops the inner action through
 * as many rounds as the time covers.
 */
#include "engine/Repeat.h"

#include <algorithm>

#include "engine/SceneWarning.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        sceneWarning("Repeat: null action refused");
        return nullptr;
    }
    return autoreleaseIfInitialized(new Repeat(action, times), true);
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : FiniteTimeAction(action->getDuration() * static_cast<float>(times)),
      m_inner(action),
      m_times(times) {}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_completed = 0;
    m_innerRunning = false;
}

void Repeat::stop() {
    // A finished round has already had its stop, so only one in progress gets it here.
    if (m_innerRunning) m_inner->stop();
    m_innerRunning = false;
    FiniteTimeAction::stop();
}

void Repeat::step(float dt) {
    advanceTo(m_elapsed + dt);
}

void Repeat::update(float progress) {
    advanceTo(std::clamp(progress, 0.0f, 1.0f) * m_duration);
}

void Repeat::advanceTo(float elapsed) {
    m_elapsed = elapsed;
    // At the end all remaining rounds are completed, so float rounding cannot leave the last one
    // open.
    const bool atEnd = elapsed + kTimeTolerance >= m_duration;
    const float round = m_inner->getDuration();
    Node* target = m_target;
    while (m_completed < m_times) {
        if (!m_innerRunning) {
            m_inner->startWithTarget(target);
            m_innerRunning = true;
        }
        // With 2-second rounds, an elapsed time of 4.5 and two rounds completed, this gives 0.5.
        const float local = elapsed - round * static_cast<float>(m_completed);
        if (!atEnd && local + kTimeTolerance < round) {
            m_inner->advanceTo(local);
            return;
        }
        m_inner->advanceTo(round);
        m_inner->stop();
        m_innerRunning = false;
        ++m_completed;
    }
}

}  // namespace engine

#include "engine/Sequence.h"

#include <algorithm>

#include "engine/SceneWarning.h"

namespace engine {

namespace {

float totalDuration(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0.0f;
    for (FiniteTimeAction* action : actions) total += action->getDuration();
    return total;
}

}  // namespace

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty() || std::count(actions.begin(), actions.end(), nullptr) > 0) {
        sceneWarning("Sequence: empty list or null action refused");
        return nullptr;
    }
    return autoreleaseIfInitialized(new Sequence(actions, totalDuration(actions)), true);
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions, float duration)
    : FiniteTimeAction(duration) {
    float start = 0.0f;
    for (FiniteTimeAction* action : actions) {
        m_steps.push_back({RefPtr<FiniteTimeAction>(action), start});
        start += action->getDuration();
    }
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    for (Step& step : m_steps) step.started = step.finished = false;
}

void Sequence::stop() {
    for (Step& step : m_steps)
        if (step.started && !step.finished) step.action->stop();
    FiniteTimeAction::stop();
}

void Sequence::step(float dt) {
    advanceTo(m_elapsed + dt);
}

void Sequence::update(float progress) {
    advanceTo(std::clamp(progress, 0.0f, 1.0f) * m_duration);
}

void Sequence::advanceTo(float elapsed) {
    m_elapsed = elapsed;
    // Past the end every step completes, whatever rounding the partial sums carry.
    const bool atEnd = elapsed + kTimeTolerance >= m_duration;
    Node* target = m_target;
    for (Step& step : m_steps) {
        if (step.finished) continue;
        if (!atEnd && elapsed + kTimeTolerance < step.startTime) break;
        if (!step.started) {
            step.started = true;
            step.action->startWithTarget(target);
        }
        const float duration = step.action->getDuration();
        const float local = elapsed - step.startTime;
        if (!atEnd && local + kTimeTolerance < duration) {
            step.action->advanceTo(local);
            break;
        }
        step.action->advanceTo(duration);
        step.action->stop();
        step.finished = true;
    }
}

}  // namespace engine

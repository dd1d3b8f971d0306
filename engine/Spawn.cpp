#include "engine/Spawn.h"

#include <algorithm>

#include "engine/SceneWarning.h"

namespace engine {

namespace {

float longestDuration(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) longest = std::max(longest, action->getDuration());
    return longest;
}

}  // namespace

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty() || std::count(actions.begin(), actions.end(), nullptr) > 0) {
        sceneWarning("Spawn: empty list or null action refused");
        return nullptr;
    }
    return autoreleaseIfInitialized(new Spawn(actions, longestDuration(actions)), true);
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions, float duration)
    : FiniteTimeAction(duration) {
    for (FiniteTimeAction* action : actions) m_parts.push_back({RefPtr<FiniteTimeAction>(action)});
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    for (Part& part : m_parts) {
        part.finished = false;
        part.action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (Part& part : m_parts)
        if (!part.finished) part.action->stop();
    FiniteTimeAction::stop();
}

void Spawn::step(float dt) {
    advanceTo(m_elapsed + dt);
}

void Spawn::update(float progress) {
    advanceTo(std::clamp(progress, 0.0f, 1.0f) * m_duration);
}

void Spawn::advanceTo(float elapsed) {
    m_elapsed = elapsed;
    const bool atEnd = elapsed + kTimeTolerance >= m_duration;
    for (Part& part : m_parts) {
        if (part.finished) continue;
        const float duration = part.action->getDuration();
        if (!atEnd && elapsed + kTimeTolerance < duration) {
            part.action->advanceTo(elapsed);
            continue;
        }
        part.action->advanceTo(duration);
        part.action->stop();
        part.finished = true;
    }
}

}  // namespace engine

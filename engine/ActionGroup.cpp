#include "engine/ActionGroup.h"

#include <algorithm>

#include "engine/SceneWarning.h"

namespace engine {

ActionGroup::ActionGroup(std::vector<Part> parts, float duration)
    : FiniteTimeAction(duration), m_parts(std::move(parts)) {}

bool ActionGroup::acceptable(const std::vector<FiniteTimeAction*>& actions, const char* kind) {
    if (!actions.empty() && std::count(actions.begin(), actions.end(), nullptr) == 0) return true;
    sceneWarning("%s: empty list or null action refused", kind);
    return false;
}

void ActionGroup::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    for (Part& part : m_parts) part.started = part.finished = false;
}

void ActionGroup::startPart(Part& part) {
    part.started = true;
    part.action->startWithTarget(m_target);
}

void ActionGroup::stop() {
    for (Part& part : m_parts)
        if (part.started && !part.finished) part.action->stop();
    FiniteTimeAction::stop();
}

void ActionGroup::step(float dt) {
    advanceTo(m_elapsed + dt);
}

void ActionGroup::update(float progress) {
    advanceTo(std::clamp(progress, 0.0f, 1.0f) * m_duration);
}

void ActionGroup::advanceTo(float elapsed) {
    m_elapsed = elapsed;
    const bool atEnd = elapsed + kTimeTolerance >= m_duration;
    for (Part& part : m_parts) {
        if (part.finished) continue;
        // Parts are in order of their start: none after this one has started either.
        if (!atEnd && elapsed + kTimeTolerance < part.startTime) break;
        if (!part.started) startPart(part);
        const float duration = part.action->getDuration();
        // Measured as the start check is, so that in a sequence the part after one still under
        // way never starts early.
        if (!atEnd && elapsed + kTimeTolerance < part.startTime + duration) {
            part.action->advanceTo(elapsed - part.startTime);
            continue;
        }
        part.action->advanceTo(duration);
        part.action->stop();
        part.finished = true;
    }
}

}  // namespace engine

/*
 * Builds a group whose parts are started together, with the longest part setting the group's
 * duration.
 */
#include "engine/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    // Must come before the loop, which calls getDuration on each action. Durations 1, 3 and 2 give
    // 3.
    if (!acceptable(actions, "Spawn")) return nullptr;
    std::vector<Part> parts;
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        parts.push_back({RefPtr<FiniteTimeAction>(action)});
        longest = std::max(longest, action->getDuration());
    }
    return autoreleaseIfInitialized(new Spawn(std::move(parts), longest), true);
}

void Spawn::startWithTarget(Node* target) {
    ActionGroup::startWithTarget(target);
    for (Part& part : m_parts) startPart(part);
}

}  // namespace engine

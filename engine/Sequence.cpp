/*
 * Gives each action the sum of the durations before it as its start: durations 1, 2 and 0.5 start
 * at 0, 1 and 3, in total 3.5.
 */
#include "engine/Sequence.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    if (!acceptable(actions, "Sequence")) return nullptr;
    std::vector<Part> parts;
    float start = 0.0f;
    for (FiniteTimeAction* action : actions) {
        parts.push_back({RefPtr<FiniteTimeAction>(action), start});
        start += action->getDuration();
    }
    return autoreleaseIfInitialized(new Sequence(std::move(parts), start), true);
}

}  // namespace engine

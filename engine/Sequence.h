#pragma once

#include <vector>

#include "engine/ActionGroup.h"

namespace engine {

// Runs actions one after another. Timing is cumulative: the k-th action starts when the ones
// before it have taken their full durations, and instants due at the same moment run in order
// within one frame.
class Sequence : public ActionGroup {
public:
    // Null when the list is empty or holds a null action.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

private:
    Sequence(std::vector<Part> parts, float duration) : ActionGroup(std::move(parts), duration) {}
};

}  // namespace engine

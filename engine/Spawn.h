#pragma once

#include <vector>

#include "engine/ActionGroup.h"

namespace engine {

// Runs actions side by side, all started with it; it lasts as long as the longest.
class Spawn : public ActionGroup {
public:
    // Null when the list is empty or holds a null action.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

    void startWithTarget(Node* target) override;

private:
    Spawn(std::vector<Part> parts, float duration) : ActionGroup(std::move(parts), duration) {}
};

}  // namespace engine

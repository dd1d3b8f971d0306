#pragma once

#include <vector>

#include "engine/FiniteTimeAction.h"
#include "engine/RefPtr.h"

namespace engine {

// Actions run as parts of one, each from its own start time and for its own duration: the base
// of Sequence (one after another) and Spawn (side by side). A part starts when its start time
// comes and completes when its duration has passed; past the group's end every part completes,
// whatever rounding the times carry, and the parts due at one moment run in their order.
class ActionGroup : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float progress) override;
    void advanceTo(float elapsed) override;

protected:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        float startTime = 0.0f;
        bool started = false;
        bool finished = false;
    };

    ActionGroup(std::vector<Part> parts, float duration);
    // Whether a list can make a group; an empty one, or one holding a null action, is refused
    // with a warning that names the kind of group.
    static bool acceptable(const std::vector<FiniteTimeAction*>& actions, const char* kind);
    void startPart(Part& part);

    std::vector<Part> m_parts;
};

}  // namespace engine

#pragma once

#include <initializer_list>
#include <vector>

#include "engine/FiniteTimeAction.h"
#include "engine/RefPtr.h"

namespace engine {

// Runs actions one after another. Timing is cumulative: the k-th action starts when the ones
// before it have taken their full durations, and instants due at the same moment run in order
// within one frame.
class Sequence : public FiniteTimeAction {
public:
    // Null when the list is empty or holds a null action.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float progress) override;
    void advanceTo(float elapsed) override;

private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions, float duration);

    struct Step {
        RefPtr<FiniteTimeAction> action;
        float startTime = 0.0f;
        bool started = false;
        bool finished = false;
    };
    std::vector<Step> m_steps;
};

}  // namespace engine

#pragma once

#include <vector>

#include "engine/FiniteTimeAction.h"
#include "engine/RefPtr.h"

namespace engine {

// Runs actions side by side; it lasts as long as the longest.
class Spawn : public FiniteTimeAction {
public:
    // Null when the list is empty or holds a null action.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float progress) override;
    void advanceTo(float elapsed) override;

private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions, float duration);

    struct Part {
        RefPtr<FiniteTimeAction> action;
        bool finished = false;
    };
    std::vector<Part> m_parts;
};

}  // namespace engine

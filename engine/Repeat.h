#pragma once

#include "engine/FiniteTimeAction.h"
#include "engine/RefPtr.h"

namespace engine {

// Runs an action a number of times in a row.
class Repeat : public FiniteTimeAction {
public:
    // Null when action is null.
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float progress) override;
    void advanceTo(float elapsed) override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);

    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times = 1;
    unsigned m_completed = 0;
    bool m_innerRunning = false;
};

}  // namespace engine

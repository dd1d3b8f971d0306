#pragma once

#include "engine/Action.h"
#include "engine/FiniteTimeAction.h"
#include "engine/RefPtr.h"

namespace engine {

// Runs an action again and again until stopped. An inner action of no duration runs once a
// frame.
class RepeatForever : public Action {
public:
    // Null when action is null.
    static RepeatForever* create(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(FiniteTimeAction* action) : m_inner(action) {}

    RefPtr<FiniteTimeAction> m_inner;
    float m_elapsed = 0.0f;  // into the current round
};

}  // namespace engine

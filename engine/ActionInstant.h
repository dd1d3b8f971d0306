#pragma once

#include "engine/FiniteTimeAction.h"

namespace engine {

// An action of no duration: execute() runs exactly once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    ActionInstant() : FiniteTimeAction(0.0f) {}
    virtual void execute() = 0;

private:
    bool m_executed = false;
};

}  // namespace engine

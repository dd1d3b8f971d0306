#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Starts slowly: progress raised to `rate`.
class EaseIn : public ActionEase {
public:
    // Null when action is null.
    static EaseIn* create(FiniteTimeAction* action, float rate);
    float ease(float progress) const override;

private:
    EaseIn(FiniteTimeAction* action, float rate) : ActionEase(action), m_rate(rate) {}
    float m_rate;
};

}  // namespace engine

#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Overshoots the end and settles on it in dying oscillations; period in units of the duration.
class EaseElasticOut : public ActionEase {
public:
    // Null when action is null.
    static EaseElasticOut* create(FiniteTimeAction* action, float period = 0.3f);
    float ease(float progress) const override;

private:
    EaseElasticOut(FiniteTimeAction* action, float period) : ActionEase(action), m_period(period) {}
    float m_period;
};

}  // namespace engine

#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Reaches the end and bounces back towards it in shrinking hops.
class EaseBounceOut : public ActionEase {
public:
    // Null when action is null.
    static EaseBounceOut* create(FiniteTimeAction* action);
    float ease(float progress) const override;

private:
    explicit EaseBounceOut(FiniteTimeAction* action) : ActionEase(action) {}
};

}  // namespace engine

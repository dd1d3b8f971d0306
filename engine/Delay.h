/*
 * An action whose update does nothing, so that only its duration matters.
 */
#pragma once

#include "engine/FiniteTimeAction.h"

namespace engine {

// Waits.
class Delay : public FiniteTimeAction {
public:
    static Delay* create(float duration);
    void update(float) override {}

private:
    using FiniteTimeAction::FiniteTimeAction;
};

}  // namespace engine

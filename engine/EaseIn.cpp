/*
 * Bends the progress of a wrapped action by a power.
 */
#include "engine/EaseIn.h"

#include <cmath>

#include "engine/SceneWarning.h"

namespace engine {

EaseIn* EaseIn::create(FiniteTimeAction* action, float rate) {
    if (!action) {
        sceneWarning("EaseIn: null action refused");
        return nullptr;
    }
    return autoreleaseIfInitialized(new EaseIn(action, rate), true);
}

float EaseIn::ease(float t) const {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // Rate 2 turns 0.5 into 0.25, a slow start; rate 1 leaves progress unchanged.
    return std::pow(t, m_rate);
}

}  // namespace engine

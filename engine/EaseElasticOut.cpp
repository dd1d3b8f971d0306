/*
 * Bends the progress of a wrapped action into a decaying sine around 1.
 */
#include "engine/EaseElasticOut.h"

#include <cmath>
#include <numbers>

#include "engine/SceneWarning.h"

namespace engine {

EaseElasticOut* EaseElasticOut::create(FiniteTimeAction* action, float period) {
    if (!action) {
        sceneWarning("EaseElasticOut: null action refused");
        return nullptr;
    }
    // The period divides in ease(), so zero and negative values fall back to 0.3.
    return autoreleaseIfInitialized(new EaseElasticOut(action, period > 0.0f ? period : 0.3f),
                                    true);
}

float EaseElasticOut::ease(float t) const {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // A quarter period makes the sine -1 at t = 0, so the curve starts from 0 without a jump.
    const float shift = m_period / 4.0f;
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * twoPi / m_period) + 1.0f;
}

}  // namespace engine

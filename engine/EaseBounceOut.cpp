/*
 * Bends the progress of a wrapped action into a bouncing curve that starts at 0 and ends at 1.
 */
#include "engine/EaseBounceOut.h"

#include "engine/SceneWarning.h"

namespace engine {

EaseBounceOut* EaseBounceOut::create(FiniteTimeAction* action) {
    if (!action) {
        sceneWarning("EaseBounceOut: null action refused");
        return nullptr;
    }
    return autoreleaseIfInitialized(new EaseBounceOut(action), true);
}

float EaseBounceOut::ease(float t) const {
    // Four parabolic arcs, each touching 1, of shrinking height.
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        // Centres the second arc on its lowest point: t = 0.5 becomes about -0.045, which gives
        // 0.016 + 0.75 = 0.766.
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

}  // namespace engine

/*
 * Creates autoreleased waiting actions; no init step can fail here.
 */
#include "engine/Delay.h"

namespace engine {

Delay* Delay::create(float duration) {
    auto* action = new Delay(duration);
    return autoreleaseIfInitialized(action, true);
}

}  // namespace engine

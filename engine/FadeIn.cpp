/*
 * Creates autoreleased fades to opacity 255; FadeTo does the stepping.
 */
#include "engine/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    return autoreleaseIfInitialized(new FadeIn(duration), true);
}

}  // namespace engine

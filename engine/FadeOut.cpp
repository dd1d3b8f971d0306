/*
 * Creates autoreleased fades to opacity 0; FadeTo does the stepping.
 */
#include "engine/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return autoreleaseIfInitialized(new FadeOut(duration), true);
}

}  // namespace engine

#pragma once

#include "engine/FadeTo.h"

namespace engine {

// Fades the target to full opacity from whatever it has at the start.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

}  // namespace engine

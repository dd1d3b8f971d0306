#pragma once

#include "engine/FadeTo.h"

namespace engine {

// Fades the target to full transparency.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace engine

#pragma once

#include "engine/Rect.h"
#include "engine/Vec2.h"

namespace engine {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(Vec2 t);
    static AffineTransform scaling(float sx, float sy);
    // Positive degrees turn clockwise, as the scene graph's rotation does.
    static AffineTransform rotationClockwise(float degrees);

    // this applied after `first`: (this * first)(p) == this(first(p)).
    AffineTransform operator*(const AffineTransform& first) const;
    AffineTransform inverse() const;
    Vec2 apply(Vec2 p) const;
    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;
};

}  // namespace engine

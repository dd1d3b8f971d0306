/*
 * Pairs a width with a height and offers scaling, exact comparison and conversion to a vector.
 */
#pragma once

#include "engine/Vec2.h"

namespace engine {

// A width and a height in points.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
    // One side at or below zero is enough: 10 by 0 is empty.
    constexpr bool isEmpty() const { return width <= 0.0f || height <= 0.0f; }
    constexpr Vec2 toVec2() const { return {width, height}; }
};

}  // namespace engine

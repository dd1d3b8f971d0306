#pragma once

namespace engine {

// A colour with alpha, 0 to 1 per channel (particle colours).
struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr bool operator==(const Color4F&) const = default;
};

}  // namespace engine

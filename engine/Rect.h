/*
 * Plain rectangle arithmetic, usable in constant expressions. The far edges and the middle are
 * computed from origin and size on each call, so there is nothing to keep in step when a field is
 * changed. The tests below rely on sizes that are not negative, since a negative width would put
 * the maximum edge left of the minimum.
 */
#pragma once

#include <algorithm>

#include "engine/Size.h"
#include "engine/Vec2.h"

namespace engine {

// An axis-aligned rectangle: bottom-left origin and size.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr Vec2 getCenter() const { return {getMidX(), getMidY()}; }
    constexpr bool isEmpty() const { return size.isEmpty(); }

    // Edges count as inside, so a touch on a button's border hits it.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& r) const {
        // Rectangles that merely touch also intersect: one spanning x from 0 to 10 and one
        // starting at x 10 pass, because 10 < 10 is false.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // The smallest rectangle holding both.
    constexpr Rect unionWith(const Rect& r) const {
        // An empty rectangle still counts through its origin: joining (0, 0, 0, 0) with (10, 10,
        // 5, 5) gives (0, 0, 15, 15).
        float minX = std::min(getMinX(), r.getMinX());
        float minY = std::min(getMinY(), r.getMinY());
        float maxX = std::max(getMaxX(), r.getMaxX());
        float maxY = std::max(getMaxY(), r.getMaxY());
        return {minX, minY, maxX - minX, maxY - minY};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine

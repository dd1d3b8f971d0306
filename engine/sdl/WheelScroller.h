#pragma once

#include "engine/Vec2.h"

namespace engine {
class Node;
class ScrollView;
}  // namespace engine

namespace engine::sdl {

// Turns mouse-wheel notches into scrolling of the scroll view under the pointer: the innermost
// shown one, as a finger's drag would pick. The content moves kPointsPerNotch window points a
// notch and stops where a drag would stop (showing the content's top or its bottom).
class WheelScroller {
public:
    static constexpr float kPointsPerNotch = 48.0f;

    // notches > 0: the wheel turned away from the user, which shows what lies above. Returns
    // whether some view scrolled.
    static bool scroll(const Node* scene, Vec2 windowPoint, float notches);
    // The innermost touchable scroll view shown under the point, or null.
    static ScrollView* viewAt(const Node* scene, Vec2 windowPoint);
};

}  // namespace engine::sdl

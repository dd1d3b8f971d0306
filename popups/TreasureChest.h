#pragma once

#include <functional>

namespace engine {
class Animation;
class FiniteTimeAction;
class Node;
}  // namespace engine

// The opening of a treasure chest on a full-canvas layer: at 0.8 s the closed chest of a picture
// shakes, at 2.0 s it gives way to the open chest and a flash, and at 2.2 s `onOpened` runs. The
// chests stand at the layer's centre, the flash above them (further up and right for the larger
// chests, pictures 4 and on). The unit box of the shop plays a second, slower run of the flash.
class TreasureChest {
public:
    static constexpr float kOpenedTime = 2.2f;

    static void play(engine::Node* layer, int picture, bool secondFlash,
                     std::function<void()> onOpened);

    // The pieces other box animations (the combine chest) play on their own timing: the
    // chest's shake, sideways by -20, then +40 and -40 five times, then +20, 0.1 s a move (it
    // ends where it began, 1.2 s later), and the two frames of its flash, `seconds` a frame.
    static engine::FiniteTimeAction* shake();
    static engine::Animation* flashFrames(float seconds);
};

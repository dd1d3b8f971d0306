#pragma once

#include <functional>

namespace engine {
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
};

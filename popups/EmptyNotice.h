#pragma once

namespace engine {
class Scale9Sprite;
}  // namespace engine

// What the message lists and the world chat show without a line.
class EmptyNotice {
public:
    // The localised "no_message" on a 640 x 60 content box.
    static engine::Scale9Sprite* create();
};

#pragma once

namespace engine {
class Node;
}  // namespace engine

// The entrance every dialog box makes: from the scale its opener gave it (0 for a pop-in) an
// elastic-out scale to 1 over 0.8 s with period 1.2.
class BoxEntrance {
public:
    static constexpr float kSeconds = 0.8f;
    static constexpr float kPeriod = 1.2f;

    // Nothing for a null box.
    static void run(engine::Node* box);
};

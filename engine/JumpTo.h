#pragma once

#include "engine/JumpBy.h"

namespace engine {

// Jumps the target to a position.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;

private:
    JumpTo(float duration, Vec2 position, float height, int jumps);

    Vec2 m_end;
};

}  // namespace engine

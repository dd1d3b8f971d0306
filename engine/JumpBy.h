#pragma once

#include "engine/FiniteTimeAction.h"
#include "engine/Vec2.h"

namespace engine {

// Moves the target by a displacement in `jumps` parabolic hops of the given height.
class JumpBy : public FiniteTimeAction {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    JumpBy(float duration, Vec2 delta, float height, int jumps);

    Vec2 m_start;
    Vec2 m_delta;
    float m_height = 0.0f;
    int m_jumps = 1;
};

}  // namespace engine

#pragma once

#include "engine/FiniteTimeAction.h"
#include "engine/Vec2.h"

namespace engine {

// Moves the target by a displacement from where it is at the start.
class MoveBy : public FiniteTimeAction {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    MoveBy(float duration, Vec2 delta);

    Vec2 m_start;
    Vec2 m_delta;
};

}  // namespace engine

#pragma once

#include "engine/FiniteTimeAction.h"

namespace engine {

// Turns the target by a number of degrees (positive clockwise).
class RotateBy : public FiniteTimeAction {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    RotateBy(float duration, float delta);

    float m_start = 0.0f;
    float m_delta = 0.0f;
};

}  // namespace engine

#pragma once

#include "engine/MoveBy.h"

namespace engine {

// Moves the target to a position.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;

private:
    MoveTo(float duration, Vec2 position);

    Vec2 m_end;
};

}  // namespace engine

#pragma once

#include "engine/ActionInstant.h"
#include "engine/Vec2.h"

namespace engine {

// Puts the target at a position.
class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);

protected:
    void execute() override;

private:
    explicit Place(Vec2 position) : m_position(position) {}
    Vec2 m_position;
};

}  // namespace engine

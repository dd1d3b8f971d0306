#pragma once

#include "engine/Vec2.h"

namespace engine {

// One finger on the screen. Locations are window points: origin bottom left, y up (the world
// space of the scene graph).
class Touch {
public:
    Touch() = default;
    Touch(int id, Vec2 location)
        : m_id(id), m_start(location), m_previous(location), m_now(location) {}

    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_now; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getDelta() const { return m_now - m_previous; }

    void moveTo(Vec2 location) {
        m_previous = m_now;
        m_now = location;
    }

private:
    int m_id = 0;
    Vec2 m_start;
    Vec2 m_previous;
    Vec2 m_now;
};

}  // namespace engine

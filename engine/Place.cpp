/*
 * Moves the target to a stored position in one step when executed.
 */
#include "engine/Place.h"

#include "engine/Node.h"

namespace engine {

Place* Place::create(Vec2 position) {
    return autoreleaseIfInitialized(new Place(position), true);
}

void Place::execute() {
    m_target->setPosition(m_position);
}

}  // namespace engine

/*
 * An instant action that turns the target's visible flag on.
 */
#include "engine/Show.h"

#include "engine/Node.h"

namespace engine {

Show* Show::create() {
    return autoreleaseIfInitialized(new Show, true);
}

void Show::execute() {
    m_target->setVisible(true);
}

}  // namespace engine

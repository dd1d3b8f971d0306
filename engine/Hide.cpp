/*
 * Makes the action's target invisible each time the action is executed.
 */
#include "engine/Hide.h"

#include "engine/Node.h"

namespace engine {

Hide* Hide::create() {
    return autoreleaseIfInitialized(new Hide, true);
}

void Hide::execute() {
    m_target->setVisible(false);
}

}  // namespace engine

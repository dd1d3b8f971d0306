/*
 * Keeps the target as a plain pointer from start to stop.
 */
#include "engine/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    m_target = target;
}

void Action::stop() {
    m_target = nullptr;
}

}  // namespace engine

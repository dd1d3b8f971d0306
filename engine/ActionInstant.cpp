/*
 * Runs execute() on the first update after a start; starting again rearms it.
 */
#include "engine/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_executed = false;
}

void ActionInstant::update(float) {
    if (m_executed) return;
    m_executed = true;
    execute();
}

}  // namespace engine

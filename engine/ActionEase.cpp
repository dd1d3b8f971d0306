/*
 * Wraps an inner action and takes over its duration; start and stop are passed on, and each
 * progress value is eased before the inner action sees it.
 */
#include "engine/ActionEase.h"

namespace engine {

ActionEase::ActionEase(FiniteTimeAction* inner)
    : FiniteTimeAction(inner->getDuration()), m_inner(inner) {}

void ActionEase::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    FiniteTimeAction::stop();
}

void ActionEase::update(float progress) {
    m_inner->update(ease(progress));
}

}  // namespace engine

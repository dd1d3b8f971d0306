/*
 * Leaves the removal to the director's action manager as a request instead of detaching the node
 * in mid-step.
 */
#include "engine/RemoveSelf.h"

#include "engine/Director.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return autoreleaseIfInitialized(new RemoveSelf(cleanup), true);
}

void RemoveSelf::execute() {
    Director::getInstance()->getActionManager().requestRemoval(m_target, m_cleanup);
}

}  // namespace engine

/*
 * Stores either kind of function in one form that takes the target, and runs it on execute.
 */
#include "engine/CallBack.h"

#include "engine/Node.h"

namespace engine {

CallBack* CallBack::create(std::function<void()> function) {
    // Caught before wrapping: a lambda around an empty function would pass the test in execute and
    // then throw when called.
    if (!function) return autoreleaseIfInitialized(new CallBack(nullptr), true);
    return autoreleaseIfInitialized(
        new CallBack([function = std::move(function)](Node*) { function(); }), true);
}

CallBack* CallBack::create(std::function<void(Node*)> function) {
    return autoreleaseIfInitialized(new CallBack(std::move(function)), true);
}

void CallBack::execute() {
    if (!m_function) return;
    RefPtr<CallBack> self(this);
    RefPtr<Node> target(m_target);
    m_function(target.get());
}

}  // namespace engine

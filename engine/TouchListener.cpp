#include "engine/TouchListener.h"

#include "engine/RecycledBlocks.h"

namespace engine {

namespace {

// A phase set as a function runs as a copy, so that a handler that replaces its own slot still
// runs whole; otherwise the bound call runs, when the listener has one.
void runPhase(const std::function<void(const Touch&)>& set, void (*bound)(void*, const Touch&),
              void* handler, const Touch& touch) {
    if (set) {
        auto copy = set;
        copy(touch);
    } else if (bound) {
        bound(handler, touch);
    }
}

}  // namespace

void* TouchListener::operator new(std::size_t size) {
    return RecycledBlocks::take(size);
}

void TouchListener::operator delete(void* block, std::size_t size) {
    RecycledBlocks::give(block, size);
}

TouchListener* TouchListener::create() {
    return autoreleaseIfInitialized(new TouchListener, true);
}

RefPtr<TouchListener> TouchListener::createOwned() {
    RefPtr<TouchListener> listener(new TouchListener);
    listener->release();  // the reference `new` gave is the pointer's now
    return listener;
}

TouchListener* TouchListener::createBlocking() {
    TouchListener* listener = create();
    listener->onTouchBegan = [](const Touch&) { return true; };
    listener->setSwallowTouches(true);
    return listener;
}

bool TouchListener::touchBegan(const Touch& touch) {
    if (onTouchBegan) {
        auto began = onTouchBegan;
        return began(touch);
    }
    return m_bound && m_bound->began(m_handler, touch);
}

void TouchListener::touchMoved(const Touch& touch) {
    runPhase(onTouchMoved, m_bound ? m_bound->moved : nullptr, m_handler, touch);
}

void TouchListener::touchEnded(const Touch& touch) {
    runPhase(onTouchEnded, m_bound ? m_bound->ended : nullptr, m_handler, touch);
}

void TouchListener::touchCancelled(const Touch& touch) {
    runPhase(onTouchCancelled, m_bound ? m_bound->cancelled : nullptr, m_handler, touch);
}

}  // namespace engine

#include "engine/TouchListener.h"

#include "engine/RecycledBlocks.h"

namespace engine {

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
    if (onTouchMoved) {
        auto moved = onTouchMoved;
        moved(touch);
    } else if (m_bound) {
        m_bound->moved(m_handler, touch);
    }
}

void TouchListener::touchEnded(const Touch& touch) {
    if (onTouchEnded) {
        auto ended = onTouchEnded;
        ended(touch);
    } else if (m_bound) {
        m_bound->ended(m_handler, touch);
    }
}

void TouchListener::touchCancelled(const Touch& touch) {
    if (onTouchCancelled) {
        auto cancelled = onTouchCancelled;
        cancelled(touch);
    } else if (m_bound) {
        m_bound->cancelled(m_handler, touch);
    }
}

}  // namespace engine

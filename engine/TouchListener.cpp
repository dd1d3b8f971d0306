#include "engine/TouchListener.h"

#include <sanitizer/asan_interface.h>

#include <new>
#include <vector>

namespace engine {

namespace {

// Listeners come and go with every button and menu of a list. Their blocks are carved from slabs
// of this many, away from the rest of the heap, and a destroyed listener's block waits for the
// next listener: a list built again takes no allocation for them, and the heap's own blocks
// around them still merge when freed. The slabs are kept for the run, as many as the most
// listeners alive at once needed.
constexpr size_t kBlocksPerSlab = 64;

// Every block is the size of one listener (the class is final). Under AddressSanitizer a free
// block is poisoned, so that a listener used after its destruction is still reported. Main
// thread only.
class ListenerBlocks {
public:
    void* take(std::size_t size) {
        if (m_free.empty()) addSlab(size);
        void* block = m_free.back();
        m_free.pop_back();
        ASAN_UNPOISON_MEMORY_REGION(block, size);
        return block;
    }

    void give(void* block, std::size_t size) {
        ASAN_POISON_MEMORY_REGION(block, size);
        m_free.push_back(block);
    }

private:
    void addSlab(std::size_t size) {
        auto* slab = static_cast<char*>(::operator new(size* kBlocksPerSlab));
        ASAN_POISON_MEMORY_REGION(slab, size * kBlocksPerSlab);
        m_slabs.push_back(slab);
        // Lowest address taken first.
        for (size_t i = kBlocksPerSlab; i-- > 0;) m_free.push_back(slab + i * size);
    }

    std::vector<char*> m_slabs;
    std::vector<void*> m_free;
};

// Made once and never destroyed: a listener may go after the statics are torn down at exit.
ListenerBlocks& listenerBlocks() {
    static auto* blocks = new ListenerBlocks;
    return *blocks;
}

}  // namespace

void* TouchListener::operator new(std::size_t size) {
    return listenerBlocks().take(size);
}

void TouchListener::operator delete(void* block, std::size_t size) {
    listenerBlocks().give(block, size);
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

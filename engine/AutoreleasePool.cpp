#include "engine/AutoreleasePool.h"

#include <algorithm>

#include "engine/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::instance() {
    // Never destroyed: objects may be autoreleased from other static destructors.
    static AutoreleasePool* pool = new AutoreleasePool;
    return *pool;
}

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others (or drain again); keep
    // going until empty. The batch is the drain's own, so a drain from a destructor is safe.
    while (!m_objects.empty()) {
        std::vector<Ref*> batch;
        batch.swap(m_spare);
        batch.swap(m_objects);
        for (Ref* object : batch) object->release();
        batch.clear();
        if (batch.capacity() > m_spare.capacity()) m_spare.swap(batch);
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine

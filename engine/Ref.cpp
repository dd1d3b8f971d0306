#include "engine/Ref.h"

#include <cstdio>

#include "engine/AutoreleasePool.h"

namespace engine {

Ref::~Ref() {
    if (m_alive) *m_alive = false;
}

std::shared_ptr<const bool> Ref::livenessToken() const {
    if (!m_alive) m_alive = std::make_shared<bool>(true);
    return m_alive;
}

void Ref::releaseLast() {
    if (m_referenceCount == 0) {
        std::fprintf(stderr, "engine: release of an object without references\n");
        return;
    }
    m_referenceCount = 0;
    delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().addObject(this);
    return this;
}

}  // namespace engine

#pragma once

#include <memory>

#include "engine/Ref.h"

namespace engine {

// A pointer to a Ref-derived object that does not keep it alive: get() gives null once the
// object has been destroyed. Main thread only, like the objects it points to.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : m_object(object) {
        if (object) m_ticket = object->livenessTicket();
    }

    T* get() const { return m_object && Ref::isAlive(m_ticket) ? m_object : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* m_object = nullptr;
    Ref::LivenessTicket m_ticket;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Base of every reference-counted engine object. A new object holds one reference, owned by
// whoever called `new`; `create()` functions hand that reference to the autorelease pool, so the
// object lives until the end of the frame unless somebody retains it (a parent, a RefPtr).
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: every RefPtr copy and every child added retains, and lists add thousands.
    void retain() { ++m_referenceCount; }
    // Drops one reference; the object is deleted when none is left.
    void release() {
        if (m_referenceCount > 1)
            --m_referenceCount;
        else
            releaseLast();
    }
    // Hands one reference to the current autorelease pool, which releases it when drained.
    Ref* autorelease();
    unsigned referenceCount() const { return m_referenceCount; }

    // What a WeakRef keeps to learn whether the object still lives: a slot of a table the
    // objects share, and the slot's generation when the ticket was given. The slot is taken on
    // the first request and given back, one generation on, when the object is destroyed, so a
    // weak reference costs no allocation of its own. Main thread only.
    struct LivenessTicket {
        uint32_t slot = 0;  // 0: no object
        uint32_t generation = 0;
    };
    LivenessTicket livenessTicket() const;
    // True while the object the ticket was given for lives.
    static bool isAlive(LivenessTicket ticket);

protected:
    Ref() = default;

private:
    // The last reference, or a release too many (reported, nothing deleted).
    void releaseLast();

    unsigned m_referenceCount = 1;
    mutable uint32_t m_livenessSlot = 0;  // none until a ticket is asked for
};

// The end of every create(): a new object whose init succeeded goes to the autorelease pool and
// is returned; one whose init failed is deleted and null returned.
template <class T>
T* autoreleaseIfInitialized(T* object, bool initialized) {
    if (!initialized) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine

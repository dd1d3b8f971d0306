#include "engine/Ref.h"

#include <cstdio>
#include <vector>

#include "engine/AutoreleasePool.h"

namespace engine {

namespace {

// The liveness slots: each one's generation, and the slots free for the next object. Slot 0
// stands for no object and is never given. Never destroyed: objects may die in static
// destructors.
struct LivenessSlots {
    std::vector<uint32_t> generations{0};
    std::vector<uint32_t> free;
};

LivenessSlots& livenessSlots() {
    static LivenessSlots* slots = new LivenessSlots;
    return *slots;
}

}  // namespace

Ref::~Ref() {
    if (m_livenessSlot == 0) return;
    LivenessSlots& slots = livenessSlots();
    ++slots.generations[m_livenessSlot];  // every ticket of this object now tells it is gone
    slots.free.push_back(m_livenessSlot);
}

Ref::LivenessTicket Ref::livenessTicket() const {
    LivenessSlots& slots = livenessSlots();
    if (m_livenessSlot == 0) {
        if (slots.free.empty()) {
            m_livenessSlot = static_cast<uint32_t>(slots.generations.size());
            slots.generations.push_back(0);
        } else {
            m_livenessSlot = slots.free.back();
            slots.free.pop_back();
        }
    }
    return {m_livenessSlot, slots.generations[m_livenessSlot]};
}

bool Ref::isAlive(LivenessTicket ticket) {
    if (ticket.slot == 0) return false;
    const LivenessSlots& slots = livenessSlots();
    return ticket.slot < slots.generations.size() &&
           slots.generations[ticket.slot] == ticket.generation;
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

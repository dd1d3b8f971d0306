#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds the references that `Ref::autorelease` handed over and releases them when drained; the
// Director drains it at the end of every frame step.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void addObject(Ref* object);
    // Releases every object held, including ones autoreleased while draining.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

}  // namespace engine

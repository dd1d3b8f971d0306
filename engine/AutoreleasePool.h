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

    // Inline: every create() ends here.
    void addObject(Ref* object) {
        if (object) m_objects.push_back(object);
    }
    // Releases every object held, including ones autoreleased while draining.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
    // The storage of the last batch drained, kept so that the next frame's objects need not
    // grow the list from nothing again.
    std::vector<Ref*> m_spare;
};

}  // namespace engine

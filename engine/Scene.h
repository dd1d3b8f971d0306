#pragma once

#include "engine/Node.h"

namespace engine {

// The root of a tree the Director runs. It covers the window and is placed by its bottom-left
// corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    NodeDescription describe() const override;
};

}  // namespace engine

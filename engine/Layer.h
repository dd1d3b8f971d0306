#pragma once

#include "engine/Node.h"

namespace engine {

// A plain container the size of the window, placed by its bottom-left corner unless told to use
// its anchor (setIgnoreAnchorPointForPosition(false)).
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    NodeDescription describe() const override;
};

}  // namespace engine

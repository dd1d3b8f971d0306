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

protected:
    // A layer of the given size rather than the window's (colour layers are given theirs).
    bool initWithSize(Size size);
};

}  // namespace engine

#pragma once

#include "engine/Color4B.h"
#include "engine/Layer.h"

namespace engine {

// A layer filled with one colour; the colour's alpha is the layer's opacity.
class LayerColor : public Layer {
public:
    // The size of the window.
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    bool init() override;
    virtual bool initWithColor(Color4B color, float width, float height);
    bool initWithColor(Color4B color);

    Color4B getFillColor() const { return {getColor(), getOpacity()}; }
    NodeDescription describe() const override;
};

}  // namespace engine

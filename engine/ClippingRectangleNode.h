#pragma once

#include "engine/Node.h"

namespace engine {

// Clips its children, drawing and touches, to a rectangle in its own coordinates.
class ClippingRectangleNode : public Node {
public:
    static ClippingRectangleNode* create(const Rect& clippingRegion);
    static ClippingRectangleNode* create();
    bool init() override;

    void setClippingRegion(const Rect& region) { m_region = region; }
    const Rect& getClippingRegion() const { return m_region; }
    // Off: children are neither clipped nor hidden from touches outside the region.
    void setClippingEnabled(bool enabled) { setClippingChildren(enabled); }
    bool isClippingEnabled() const { return isClippingChildren(); }

    Rect getClippingRect() const override { return m_region; }
    NodeDescription describe() const override;

private:
    Rect m_region;
};

}  // namespace engine

/*
 * Makes autoreleased nodes that clip their children to a rectangle; init switches the clipping on,
 * and create stores the rectangle once init has succeeded.
 */
#include "engine/ClippingRectangleNode.h"

namespace engine {

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
    auto* node = new ClippingRectangleNode;
    ClippingRectangleNode* created = autoreleaseIfInitialized(node, node->init());
    if (created) created->setClippingRegion(clippingRegion);
    return created;
}

ClippingRectangleNode* ClippingRectangleNode::create() {
    // The region is a default Rect until setClippingRegion replaces it.
    return create(Rect());
}

bool ClippingRectangleNode::init() {
    if (!Node::init()) return false;
    setClippingChildren(true);
    return true;
}

NodeDescription ClippingRectangleNode::describe() const {
    return {"ClippingRectangleNode", ""};
}

}  // namespace engine

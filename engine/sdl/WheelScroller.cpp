#include "engine/sdl/WheelScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/Layer.h"
#include "engine/ScrollView.h"

namespace engine::sdl {

namespace {

// Visible, with every ancestor, and not cut away by an ancestor that clips at the point.
bool isReachableAt(const Node& node, Vec2 windowPoint) {
    if (!node.isRunning()) return false;
    for (const Node* n = &node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        if (n != &node && n->isClippingChildren() &&
            !n->getClippingRect().containsPoint(n->convertToNodeSpace(windowPoint)))
            return false;
    }
    return true;
}

}  // namespace

ScrollView* WheelScroller::viewAt(const Node* scene, Vec2 windowPoint) {
    if (!scene) return nullptr;
    ScrollView* found = nullptr;
    // Draw order puts inner views after their ancestors and upper views after lower ones.
    scene->visitInDrawOrder(
        [&](Node* node) {
            auto* view = dynamic_cast<ScrollView*>(node);
            if (!view || !view->isTouchEnabled()) return;
            const Vec2 local = view->convertToNodeSpace(windowPoint);
            if (!Rect(Vec2(), view->getViewSize()).containsPoint(local)) return;
            if (isReachableAt(*view, windowPoint)) found = view;
        },
        true);
    return found;
}

bool WheelScroller::scroll(const Node* scene, Vec2 windowPoint, float notches) {
    ScrollView* view = viewAt(scene, windowPoint);
    if (!view || notches == 0.0f || view->isDragging() || view->isBouncing()) return false;
    const Layer* container = view->getInnerContainer();
    // Content that fits the view has nowhere to go (and stays where its owner put it).
    if (container->getContentSize().height <= view->getViewSize().height) return false;
    // Window points to the view's own, whatever scale the canvas has.
    const AffineTransform toWorld = view->getNodeToWorldTransform();
    const float scale = std::hypot(toWorld.c, toWorld.d);
    if (scale <= 0.0f) return false;
    const float top = view->getViewSize().height - container->getContentSize().height;
    const float bottom = std::max(0.0f, top);
    const float y = view->getInnerContainerPosition().y;
    const float moved = std::clamp(y - notches * kPointsPerNotch / scale, top, bottom);
    if (moved == y) return false;
    view->setInnerContainerPosition(Vec2(view->getInnerContainerPosition().x, moved));
    return true;
}

}  // namespace engine::sdl

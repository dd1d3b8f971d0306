#pragma once

#include "engine/Color3B.h"
#include "engine/Layer.h"
#include "engine/Node.h"

namespace engine {

class LayerColor;
class Touch;

// A vertical scroll view. Its content size is the view rectangle, placed by its bottom-left
// corner (anchor (0, 0)); drawing and touches of its content are clipped to it. The content
// lives in the inner container, whose size and position belong to the caller: the view never
// clamps them (a container shorter than the view stays as it was set).
//
// A drag inside the view moves the container vertically once it passes kDragThreshold points.
// The view can scroll between showing the container's top (y = view height - container height)
// and its bottom (y = 0); a container shorter than the view has only the first. With bounce
// enabled a drag may pull past those ends and the container eases back over kBounceDuration
// when released; without bounce the drag stops at the ends. There is no fling.
//
// A drag that starts on a button, menu item or edit box inside the view is taken over once it
// passes the threshold: the pressed control gets cancelled and nothing is activated. Nested
// scroll views: the innermost view under the finger takes the drag, its ancestors leave it.
class ScrollView : public Node {
public:
    enum class Direction { Vertical };

    // Window points a finger must travel vertically before the view takes the touch as a drag.
    static constexpr float kDragThreshold = 10.0f;
    static constexpr float kBounceDuration = 0.3f;

    static ScrollView* create();
    bool init() override;

    // The view rectangle is the content size.
    void setViewSize(Size size) { setContentSize(size); }
    Size getViewSize() const { return getContentSize(); }
    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }

    // A plain layer, anchor (0, 0), child of the view: add the content to it.
    Layer* getInnerContainer() const { return m_container.get(); }
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    void setInnerContainerPosition(Vec2 position);
    Vec2 getInnerContainerPosition() const;
    // Shows the container's top at once.
    void jumpToTop();

    // Solid background colour drawn behind the content; none until set.
    void setBackgroundColor(Color3B color, uint8_t opacity = 255);
    LayerColor* getBackgroundLayer() const { return m_background.get(); }

    void setBounceEnabled(bool enabled) { m_bounceEnabled = enabled; }
    bool isBounceEnabled() const { return m_bounceEnabled; }
    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    // Clipping is on by default; off, content outside the view is drawn and can be touched.
    void setClippingEnabled(bool enabled) { setClippingChildren(enabled); }
    bool isClippingEnabled() const { return isClippingChildren(); }

    // Whether a drag is moving the container now, or it is easing back after one.
    bool isDragging() const { return m_dragging; }
    bool isBouncing() const { return m_bouncing; }

    void setContentSize(Size size) override;
    void onExit() override;
    void cleanup() override;

    NodeDescription describe() const override;

protected:
    ScrollView() = default;

private:
    // The container's y when its top shows, and when its bottom shows (never below the first).
    float minContainerY() const;
    float maxContainerY() const;
    bool viewContainsWorldPoint(Vec2 worldPoint) const;
    float localY(Vec2 worldPoint) const;

    bool touchBegan(const Touch& touch);
    bool interceptMove(const Touch& touch, Node* holder);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void beginTracking(const Touch& touch);
    void dragTo(const Touch& touch);
    void startBounceIfNeeded();
    void stepBounce(float dt);
    void stopBounce();

    RefPtr<Layer> m_container;
    RefPtr<LayerColor> m_background;
    Direction m_direction = Direction::Vertical;
    bool m_bounceEnabled = false;
    bool m_touchEnabled = true;

    int m_touchId = -1;
    bool m_dragging = false;
    float m_touchStartY = 0.0f;      // in view coordinates
    float m_containerStartY = 0.0f;  // container y when the touch began
    bool m_resumeBounce = false;     // the touch stopped a bounce that must finish afterwards

    bool m_bouncing = false;
    float m_bounceFrom = 0.0f;
    float m_bounceTo = 0.0f;
    float m_bounceElapsed = 0.0f;
};

}  // namespace engine

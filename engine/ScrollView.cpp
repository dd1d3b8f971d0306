/*
 * Scrolls an inner container vertically by drag and eases it back when released out of range. A
 * touch enters through touchBegan, or through interceptMove when another node holds it, and both
 * record its start in beginTracking. Moves then go to dragTo, and the release may start a bounce,
 * which runs as a scheduled callback until stopBounce. One touch is followed at a time: m_touchId
 * is its id, or -1 when there is none.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/LayerColor.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace engine {

namespace {

constexpr int kBackgroundZ = -1000;
const char* const kBounceKey = "ScrollView::bounce";

}  // namespace

ScrollView* ScrollView::create() {
    auto* view = new ScrollView;
    return autoreleaseIfInitialized(view, view->init());
}

bool ScrollView::init() {
    if (!Node::init()) return false;
    m_container = Layer::create();
    if (!m_container) return false;
    m_container->setContentSize(Size());
    m_container->setPosition(Vec2());
    addChild(m_container.get());
    setClippingChildren(true);

    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const Touch& touch) { return touchBegan(touch); };
    listener->onTouchMoved = [this](const Touch& touch) { touchMoved(touch); };
    listener->onTouchEnded = [this](const Touch& touch) { touchEnded(touch); };
    // A cancelled touch ends like a released one, so a container pulled out of range still eases
    // back.
    listener->onTouchCancelled = [this](const Touch& touch) { touchEnded(touch); };
    listener->onInterceptTouchMoved = [this](const Touch& touch, Node* holder) {
        return interceptMove(touch, holder);
    };
    addTouchListener(listener);
    return true;
}

void ScrollView::setContentSize(Size size) {
    Node::setContentSize(size);
    if (m_background) m_background->setContentSize(size);
}

// The position is not adjusted to the new size; jumpToTop has to come after this call to use the
// new height.
void ScrollView::setInnerContainerSize(Size size) {
    m_container->setContentSize(size);
}

Size ScrollView::getInnerContainerSize() const {
    return m_container->getContentSize();
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    m_container->setPosition(position);
}

Vec2 ScrollView::getInnerContainerPosition() const {
    return m_container->getPosition();
}

void ScrollView::jumpToTop() {
    stopBounce();
    m_container->setPositionY(minContainerY());
}

void ScrollView::setBackgroundColor(Color3B color, uint8_t opacity) {
    if (!m_background) {
        m_background = LayerColor::create(Color4B(color, opacity), getContentSize().width,
                                          getContentSize().height);
        if (!m_background) return;
        m_background->setPosition(Vec2());
        addChild(m_background.get(), kBackgroundZ);
        return;
    }
    m_background->setColor(color);
    m_background->setOpacity(opacity);
}

// A 300 point view of a 1000 point container gives -700; a 200 point container gives 100.
float ScrollView::minContainerY() const {
    return getContentSize().height - m_container->getContentSize().height;
}

float ScrollView::maxContainerY() const {
    // For a container shorter than the view both ends are the same, so it has a single resting
    // place and clamp's bounds stay in order.
    return std::max(0.0f, minContainerY());
}

bool ScrollView::viewContainsWorldPoint(Vec2 worldPoint) const {
    return Rect(Vec2(), getContentSize()).containsPoint(convertToNodeSpace(worldPoint));
}

float ScrollView::localY(Vec2 worldPoint) const {
    return convertToNodeSpace(worldPoint).y;
}

void ScrollView::beginTracking(const Touch& touch) {
    // Must be read before stopBounce, which clears m_bouncing.
    m_resumeBounce = m_bouncing;
    stopBounce();
    m_touchId = touch.getId();
    // Measured from where the finger went down, even when the touch is taken over later, so the
    // container catches up with the distance already travelled.
    m_touchStartY = localY(touch.getStartLocation());
    m_containerStartY = m_container->getPositionY();
}

bool ScrollView::touchBegan(const Touch& touch) {
    // A second finger is refused while one is being followed.
    if (!m_touchEnabled || m_touchId >= 0) return false;
    if (!viewContainsWorldPoint(touch.getLocation())) return false;
    beginTracking(touch);
    m_dragging = false;
    return true;
}

bool ScrollView::interceptMove(const Touch& touch, Node* holder) {
    if (!m_touchEnabled || m_touchId >= 0) return false;
    // A scroll view nested in this one holds the touch: the innermost view keeps the drag.
    if (dynamic_cast<ScrollView*>(holder)) return false;
    if (!viewContainsWorldPoint(touch.getStartLocation())) return false;
    // Only vertical travel counts, so a sideways move leaves the touch with its holder.
    if (std::fabs(touch.getLocation().y - touch.getStartLocation().y) <= kDragThreshold)
        return false;
    beginTracking(touch);
    m_dragging = true;
    return true;
}

void ScrollView::touchMoved(const Touch& touch) {
    if (touch.getId() != m_touchId) return;
    // Once set, m_dragging stays on for the rest of the touch, even if the finger returns to its
    // starting point.
    if (!m_dragging &&
        std::fabs(touch.getLocation().y - touch.getStartLocation().y) > kDragThreshold)
        m_dragging = true;
    if (m_dragging) dragTo(touch);
}

void ScrollView::dragTo(const Touch& touch) {
    // Worked out from the start of the touch rather than the last move: a container at -700 and a
    // finger going from 100 to 150 give -650.
    float y = m_containerStartY + (localY(touch.getLocation()) - m_touchStartY);
    if (!m_bounceEnabled) y = std::clamp(y, minContainerY(), maxContainerY());
    m_container->setPositionY(y);
}

void ScrollView::touchEnded(const Touch& touch) {
    if (touch.getId() != m_touchId) return;
    m_touchId = -1;
    // A touch that caught a bounce counts even without a drag; otherwise a tap would leave the
    // container stuck halfway.
    const bool moved = m_dragging || m_resumeBounce;
    m_dragging = false;
    m_resumeBounce = false;
    // A tap leaves a position the caller set alone, however far out of range it is.
    if (moved) startBounceIfNeeded();
}

void ScrollView::startBounceIfNeeded() {
    const float y = m_container->getPositionY();
    const float target = std::clamp(y, minContainerY(), maxContainerY());
    // clamp returns y itself when it is in range, so the exact comparison is reliable.
    if (target == y) return;
    m_bouncing = true;
    m_bounceFrom = y;
    m_bounceTo = target;
    m_bounceElapsed = 0.0f;
    schedule([this](float dt) { stepBounce(dt); }, kBounceKey);
}

void ScrollView::stepBounce(float dt) {
    m_bounceElapsed += dt;
    const float t = std::min(1.0f, m_bounceElapsed / kBounceDuration);
    // Halfway through the time, t = 0.5 gives 0.75 of the distance.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // ease out: fast, then settling
    m_container->setPositionY(m_bounceFrom + (m_bounceTo - m_bounceFrom) * eased);
    if (t >= 1.0f) stopBounce();
}

void ScrollView::stopBounce() {
    if (!m_bouncing) return;
    m_bouncing = false;
    unschedule(kBounceKey);
}

void ScrollView::onExit() {
    // The touch's end may not arrive once the view has left the scene, and a leftover id would
    // make it refuse every later touch.
    m_touchId = -1;
    m_dragging = false;
    Node::onExit();
}

void ScrollView::cleanup() {
    m_bouncing = false;
    Node::cleanup();
}

NodeDescription ScrollView::describe() const {
    return {"ScrollView", ""};
}

}  // namespace engine

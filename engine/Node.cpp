/*
 * Implements the scene tree: placement, inherited look, children, life cycle and touch listeners.
 * A parent owns its children through references, while a child points back with a plain pointer
 * that is cleared on removal or when the parent dies. Children stay sorted by z and then by
 * arrival, and drawing and lookups rely on that order. Entering, leaving and cleanup walk down the
 * tree over copies of the child list, since the code they call may change it. Actions and
 * schedules live in the director's managers, filed under the node, and subtree bounds are cached
 * until something marks them unknown.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SceneWarning.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace engine {

namespace {

// A row or a tile holds a handful of labels and pictures: room for eight spares most regrowths.
constexpr size_t kFirstChildrenRoom = 8;

// One counter serves all nodes, so a later call gets a higher number and siblings of equal z can
// be put in order of arrival.
unsigned nextOrderOfArrival() {
    static unsigned counter = 0;
    return ++counter;
}

// The sort order of every child list; the binary searches below are correct only while the list
// keeps to it.
bool drawsBefore(const RefPtr<Node>& a, const RefPtr<Node>& b) {
    if (a->getLocalZOrder() != b->getLocalZOrder())
        return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

const Node* rootOf(const Node* node) {
    while (node->getParent()) node = node->getParent();
    return node;
}

// Treats 255 as one: 255 leaves the other value unchanged, and 128 with 128 gives (16384 + 127) /
// 255 = 64. The product is computed as int, so it does not overflow a byte.
uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a * b + 127) / 255);  // rounded
}

}  // namespace

Node* Node::create() {
    auto* node = new Node;
    return autoreleaseIfInitialized(node, node->init());
}

Node::Node() = default;

Node::~Node() {
    Director* director = Director::getInstance();
    // The managers file their entries under this node's address, so these must go before the
    // address becomes invalid.
    director->getScheduler().unscheduleAll(this);
    director->getActionManager().removeAllActionsFromTarget(this);
    // Children and listeners may outlive the node through other references, so their plain back
    // pointers are cleared.
    for (auto& child : m_children) child->m_parent = nullptr;
    for (auto& listener : getTouchListeners()) listener->m_node = nullptr;
}

bool Node::init() {
    return true;
}

// --- Geometry ---------------------------------------------------------------------------------

void Node::setAnchorPoint(Vec2 anchor) {
    m_anchorPoint = anchor;
    placeChanged();
}

// The anchor is a fraction of the content size: (0.5, 0.5) on a node of 200 by 100 is the point
// (100, 50).
Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setContentSize(Size size) {
    m_contentSize = size;
    subtreeBoundsChanged();  // the anchor in points moves too: the parent's as well
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchorPointForPosition = ignore;
    placeChanged();
}

void Node::setScale(float scale) {
    m_scaleX = m_scaleY = scale;
    placeChanged();
}
void Node::setScaleX(float scaleX) {
    m_scaleX = scaleX;
    placeChanged();
}
void Node::setScaleY(float scaleY) {
    m_scaleY = scaleY;
    placeChanged();
}
void Node::setRotation(float degrees) {
    m_rotation = degrees;
    placeChanged();
}

// --- Look -------------------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    m_opacity = opacity;
}

// Climbs through the parents as long as each one cascades, and stops at the first that does not.
// Computed on each call, so setOpacity() has no descendants to update.
uint8_t Node::getDisplayedOpacity() const {
    if (m_parent && m_parent->m_cascadeOpacity)
        return multiply(m_opacity, m_parent->getDisplayedOpacity());
    return m_opacity;
}

void Node::setColor(Color3B color) {
    m_color = color;
}

// Works like the opacity, channel by channel, with a cascade switch of its own.
Color3B Node::getDisplayedColor() const {
    if (m_parent && m_parent->m_cascadeColor) {
        Color3B parent = m_parent->getDisplayedColor();
        return {multiply(m_color.r, parent.r), multiply(m_color.g, parent.g),
                multiply(m_color.b, parent.b)};
    }
    return m_color;
}

void Node::setVisible(bool visible) {
    m_visible = visible;
}

// One hidden ancestor is enough to hide the node, whatever its own flag says.
bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->m_parent)
        if (!node->m_visible) return false;
    return true;
}

void Node::setUserObject(Ref* object) {
    m_userObject = object;
}

// --- Tree -------------------------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    m_localZOrder = z;
    // A fresh arrival number puts the node after its siblings of the same z, even when z itself
    // has not changed.
    m_orderOfArrival = nextOrderOfArrival();
    if (m_parent) m_parent->sortChild(this);
}

void Node::sortChild(Node* child) {
    // Erasing below drops the list's reference, which may be the last one.
    RefPtr<Node> keep(child);
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    // Taken out before the search, because its z and arrival have already changed and would leave
    // the list unsorted for upper_bound.
    m_children.erase(it);
    m_children.insert(std::upper_bound(m_children.begin(), m_children.end(), keep, drawsBefore),
                      keep);
}

void Node::addChild(Node* child) {
    // The short forms keep the z and tag the child already has; a null child is passed on so that
    // the refusal is reported in one place.
    if (child)
        addChild(child, child->m_localZOrder, child->m_tag);
    else
        addChild(child, 0, kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->m_tag : kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!acceptsChild(child)) return;
    child->m_tag = tag;
    insertChild(child, localZOrder);
    // In a parent that is not running the child waits, and enters when the parent's onEnter()
    // reaches it.
    if (m_running && !child->m_running) child->onEnter();
}

// Each refusal gives a warning and leaves both nodes as they were.
bool Node::acceptsChild(const Node* child) const {
    if (!child) {
        sceneWarning("addChild: null child refused");
        return false;
    }
    if (child->m_parent) {
        sceneWarning("addChild: the child already has a parent");
        return false;
    }
    // Having no parent, the child is an ancestor of this node only as the root of its tree, which
    // a node without children is not.
    if (child == this || (!child->m_children.empty() && rootOf(this) == child)) {
        sceneWarning("addChild: a node cannot be its own descendant");
        return false;
    }
    return true;
}

void Node::insertChild(Node* child, int z) {
    // These are set before the child is placed, because the sorted insertion compares them.
    child->m_localZOrder = z;
    child->m_orderOfArrival = nextOrderOfArrival();
    child->m_parent = this;
    // The newest arrival draws after every sibling of its z or lower, so a child whose z is not
    // below the last one's (the usual case: rows and cards add in drawing order) goes on the end.
    if (m_children.empty() || m_children.back()->m_localZOrder <= z) {
        if (m_children.size() == m_children.capacity()) makeRoomForChild();
        m_children.emplace_back(child);
    } else {
        insertAmongChildren(child);
    }
    // When the bounds are already unknown there is nothing to mark, and the call is saved.
    if (m_subtreeBoundsKnown) subtreeBoundsChanged();
}

void Node::makeRoomForChild() {
    // A parent seldom has a single child: room for a few at once spares the first regrowths. One
    // that outgrows them is a card or a list, which goes on growing: room for four times as many.
    const size_t room = m_children.capacity();
    // The room asked for grows from 0 to 8, then 32, then 64 and on by doubling.
    m_children.reserve(room == 0 ? kFirstChildrenRoom
                                 : room * (room == kFirstChildrenRoom ? 4 : 2));
}

void Node::insertAmongChildren(Node* child) {
    // Room is made before the search, since growing the vector would invalidate the position
    // found.
    if (m_children.size() == m_children.capacity()) makeRoomForChild();
    RefPtr<Node> held(child);
    // Among children of z 0, 0 and 5, a new child of z 0 goes third: after its equals, before the
    // 5.
    auto at = std::upper_bound(m_children.begin(), m_children.end(), held, drawsBefore);
    m_children.insert(at, std::move(held));
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    // A node that is not a direct child is ignored, so removing the same child twice does no harm.
    if (!child || child->m_parent != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    RefPtr<Node> keep(child);  // its onExit may drop the last other reference
    // onExit() and cleanup() run while the child is still attached, so they can still reach its
    // parent and scene.
    if (child->m_running) child->onExit();
    if (cleanup) child->cleanup();
    if (child->m_parent != this) return;  // its onExit moved it already
    child->m_parent = nullptr;
    // Searched for only now, as the calls above may have changed the list.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) m_children.erase(it);
    // Only this node and its ancestors are marked; the child's own bounds are in its own
    // coordinates and stay valid.
    subtreeBoundsChanged();
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The copy keeps the loop valid and the children alive while their onExit() runs. A child
    // added meanwhile is not in the copy and stays.
    Children snapshot = m_children;
    for (auto& child : snapshot)
        if (child->m_parent == this) detachChild(child.get(), cleanup);
}

// Looks at direct children only; when several share the tag, the first in drawing order wins.
Node* Node::getChildByTag(int tag) const {
    for (auto& child : m_children)
        if (child->m_tag == tag) return child.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& child : m_children)
        if (child->m_name == name) return child.get();
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->m_parent) root = root->m_parent;
    // Null when the root of the tree is not a scene, as in a tree not yet put on screen.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::visitInDrawOrder(const std::function<void(Node*)>& fn, bool onlyVisible) const {
    // A hidden node cuts off its whole subtree, not just itself.
    if (onlyVisible && !m_visible) return;
    RefPtr<Node> self(const_cast<Node*>(this));
    // fn may add or remove nodes; the copy fixes which children of this node are visited and keeps
    // them alive.
    Children snapshot = m_children;
    size_t i = 0;
    // Children with negative z come before the node itself, the rest after it: with z -1, 0 and 2
    // the order is the first child, the node, then the other two.
    for (; i < snapshot.size() && snapshot[i]->m_localZOrder < 0; ++i)
        snapshot[i]->visitInDrawOrder(fn, onlyVisible);
    fn(self.get());
    for (; i < snapshot.size(); ++i) snapshot[i]->visitInDrawOrder(fn, onlyVisible);
}

// --- Life cycle ---------------------------------------------------------------------------------

void Node::onEnter() {
    RefPtr<Node> self(this);
    // Set before the children enter, so a child added by one of their onEnter() calls enters at
    // once through addChild().
    m_running = true;
    Children snapshot = m_children;
    // Parent and state are checked again for each child, because an earlier sibling's onEnter()
    // may have removed it or already made it enter.
    for (auto& child : snapshot)
        if (child->m_parent == this && !child->m_running) child->onEnter();
}

void Node::onExit() {
    RefPtr<Node> self(this);
    // Cleared first, so a child added while the node is leaving is not made to enter.
    m_running = false;
    Children snapshot = m_children;
    for (auto& child : snapshot)
        if (child->m_parent == this && child->m_running) child->onExit();
}

void Node::cleanup() {
    RefPtr<Node> self(this);
    // Stops the node's own actions and schedules, then does the same for the subtree. Removal
    // without cleanup skips this, for nodes that are to be added again.
    stopAllActions();
    unscheduleAllCallbacks();
    Children snapshot = m_children;
    for (auto& child : snapshot) child->cleanup();
}

// --- Actions ------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        sceneWarning("runAction: null action refused");
        return nullptr;
    }
    // The action is filed under this node, which is how the stop and lookup methods below find it.
    Director::getInstance()->getActionManager().addAction(action, this);
    return action;
}

void Node::stopAction(Action* action) {
    if (action) Director::getInstance()->getActionManager().removeAction(action, this);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager().removeActionByTag(tag, this);
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager().removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager().getNumberOfRunningActionsInTarget(this);
}

// --- Schedules ----------------------------------------------------------------------------------

void Node::scheduleCallback(std::function<void(float)> callback, const std::string& key,
                            float interval, unsigned repeat, float delay) {
    // Filed under the node and the key together; unschedule() and isScheduled() need the same key.
    Director::getInstance()->getScheduler().schedule(this, std::move(callback), key, interval,
                                                     repeat, delay);
}

void Node::scheduleTick(Tick tick, float interval, unsigned repeat, float delay) {
    // Identified by the tick itself instead of a string key, so unscheduleTick() must be given the
    // same one.
    Director::getInstance()->getScheduler().schedule(this, tick, interval, repeat, delay);
}

void Node::unscheduleTick(Tick tick) {
    Director::getInstance()->getScheduler().unschedule(this, tick);
}

bool Node::isTickScheduled(Tick tick) const {
    return Director::getInstance()->getScheduler().isScheduled(this, tick);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler().unscheduleAll(this);
}

// --- Touch --------------------------------------------------------------------------------------

void Node::addTouchListener(RefPtr<TouchListener> listener) {
    if (!listener) {
        sceneWarning("addTouchListener: null listener refused");
        return;
    }
    if (listener->m_node) {
        sceneWarning("addTouchListener: the listener belongs to another node");
        return;
    }
    listener->m_node = this;
    // A lone first listener sits in m_listener and needs no vector. When a second comes, both go
    // into m_moreListeners in the order added, so the two places are not in use at the same time.
    if (!m_listener && m_moreListeners.empty()) {
        m_listener = std::move(listener);
        return;
    }
    // Moving it out empties m_listener, and the older listener stays ahead of the new one.
    if (m_listener) m_moreListeners.push_back(std::move(m_listener));
    m_moreListeners.push_back(std::move(listener));
}

void Node::removeTouchListener(TouchListener* listener) {
    if (!listener) return;
    if (m_listener == listener) {
        // Cleared before the reference is dropped, as that may destroy the listener.
        listener->m_node = nullptr;
        m_listener.reset();
        return;
    }
    auto it = std::find(m_moreListeners.begin(), m_moreListeners.end(), listener);
    if (it == m_moreListeners.end()) return;
    listener->m_node = nullptr;
    m_moreListeners.erase(it);
}

void Node::removeAllTouchListeners() {
    // A listener still referenced elsewhere must not point at this node any more, and can then be
    // added to another.
    for (auto& listener : getTouchListeners()) listener->m_node = nullptr;
    m_listener.reset();
    m_moreListeners.clear();
}

Rect Node::getClippingRect() const {
    return {Vec2(), m_contentSize};
}

// --- Transforms ---------------------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    // When the anchor is ignored, the position means the bottom-left corner. With size 100 by 50,
    // anchor (0.5, 0.5) and position (10, 10), the origin is (60, 35), which puts the unscaled,
    // unrotated corner back at (10, 10).
    const Vec2 origin = m_ignoreAnchorPointForPosition ? m_position + anchor : m_position;
    // Read from right to left: the anchor is moved to zero, the node is scaled and rotated about
    // it, then moved into place. Another order would turn the node about a different point.
    return AffineTransform::translation(origin) * AffineTransform::rotationClockwise(m_rotation) *
           AffineTransform::scaling(m_scaleX, m_scaleY) * AffineTransform::translation(-anchor);
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each parent's transform goes on the left, so it applies after those of the nodes below it.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const {
    return convertToNodeSpace(touch.getLocation());
}

Rect Node::getBoundingBox() const {
    // In the parent's coordinates, and of the node's own content only; getSubtreeBounds() takes in
    // the children.
    return getNodeToParentTransform().apply(Rect(Vec2(), m_contentSize));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().apply(Rect(Vec2(), m_contentSize));
}

// Measured on demand and kept, in the node's own coordinates. A 100 by 100 node with a plain 50 by
// 50 child whose corner is at (80, 0) measures 130 by 100. Hidden children count too.
Rect Node::getSubtreeBounds() const {
    if (!m_subtreeBoundsKnown) {
        Rect bounds(Vec2(), m_contentSize);
        for (const auto& child : m_children) {
            // Asking each child makes its bounds known as well, so known bounds here imply known
            // bounds in the whole subtree; subtreeBoundsChanged() relies on that to stop early.
            bounds = bounds.unionWith(
                child->getNodeToParentTransform().apply(child->getSubtreeBounds()));
        }
        m_subtreeBounds = bounds;
        m_subtreeBoundsKnown = true;
    }
    return m_subtreeBounds;
}

void Node::subtreeBoundsChanged() {
    // An ancestor of a node whose bounds are not known does not know its own either, so the walk
    // ends at the first node that already has to measure again.
    for (Node* node = this; node && node->m_subtreeBoundsKnown; node = node->m_parent)
        node->m_subtreeBoundsKnown = false;
}

NodeDescription Node::describe() const {
    return {"Node", ""};
}

}  // namespace engine

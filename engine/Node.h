#pragma once

#include <climits>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Color3B.h"
#include "engine/Rect.h"
#include "engine/RecycledBlocks.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

namespace engine {

class Action;
class Scene;
class Touch;
class TouchListener;

// What the scene dump prints for a node: its kind and, when it has one, its text or image.
struct NodeDescription {
    std::string kind;
    std::string content;
};

// A schedule that repeats until it is unscheduled.
inline constexpr unsigned kRepeatForever = UINT_MAX;

// The element of the scene graph. Position is in the parent's coordinates (origin bottom left,
// y up) and says where the anchor point lands; the anchor (fractions of the content size) is also
// the pivot of scale and rotation. Children draw in ascending local z, equal z in order of
// arrival; children with negative z draw below their parent.
//
// Lifetime: a parent retains its children. Every callback the engine runs on a node (actions,
// schedules, touches) keeps it alive until the callback returns, and child lists are never walked
// in place, so a callback may remove its own node or change any child list.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;
    virtual bool init();

    // --- Geometry -------------------------------------------------------------------------
    // Inline: a list stacking its rows moves every older row at each addition.
    void setPosition(Vec2 position) {
        m_position = position;
        placeChanged();
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    Vec2 getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }

    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(Size size);
    Size getContentSize() const { return m_contentSize; }

    // Layers and scenes ignore the anchor for positioning: their position is their bottom-left
    // corner (the anchor is still the pivot of scale and rotation).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    // Uniform scale sets both axes; getScale() reports the x axis. A negative scale flips.
    void setScale(float scale);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // Degrees, positive clockwise.
    void setRotation(float degrees);
    float getRotation() const { return m_rotation; }

    // --- Look -----------------------------------------------------------------------------
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_opacity; }
    // The opacity drawn: own opacity times that of every ancestor that cascades, chained.
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(Color3B color);
    Color3B getColor() const { return m_color; }
    Color3B getDisplayedColor() const;
    // A cascading node passes its opacity / colour on to its children (menus and menu items).
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled) { m_cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    // Visible itself and every ancestor visible.
    bool isVisibleInTree() const;

    // --- Identity -------------------------------------------------------------------------
    // Virtual so that composite widgets can pass the tag or the user object on to the part a
    // callback sees as its sender.
    virtual void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    // Retained; setting another (or null) releases the previous one.
    virtual void setUserObject(Ref* object);
    Ref* getUserObject() const { return m_userObject.get(); }

    // --- Tree -----------------------------------------------------------------------------
    // Reorders the node among its siblings; it then counts as the latest arrival at that z.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    unsigned getOrderOfArrival() const { return m_orderOfArrival; }

    // Adding a node that already has a parent, or the node itself, or null, is refused (logged).
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    // Same as removeFromParentAndCleanup(true).
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // A node's children, held in blocks that child lists reuse (engine/RecycledBlocks.h). A copy is
    // a snapshot to walk while the tree may change.
    using Children = std::vector<RefPtr<Node>, RecycledBlocks::Allocator<RefPtr<Node>>>;
    // Ordered as drawn: ascending z, equal z in order of arrival.
    const Children& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    // The scene at the root of this node's tree, or null.
    Scene* getScene() const;

    // Calls fn for this node and its descendants in draw order (negative-z children first, then
    // the node, then the others), skipping hidden subtrees when onlyVisible is set. Walks
    // snapshots, so fn may change the tree.
    void visitInDrawOrder(const std::function<void(Node*)>& fn, bool onlyVisible) const;

    // --- Life cycle -------------------------------------------------------------------------
    // Called when the node joins the running scene and when it leaves it. The base marks the
    // node running (or not) and then passes the call on to the children; overrides must call it.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Stops the actions and schedules of this node and its descendants. Touch listeners stay:
    // a node added again later takes touches again.
    virtual void cleanup();

    // --- Actions ----------------------------------------------------------------------------
    // The node takes the action over (retains it). Actions of a node outside the running scene
    // wait until it enters.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- Schedules --------------------------------------------------------------------------
    // The first tick comes `delay` seconds after scheduling when delay > 0, else one interval
    // after; then one tick every interval (interval 0: every frame). `repeat` counts the ticks
    // after the first (kRepeatForever: no end). Scheduling a key that is scheduled already only
    // changes its interval. Schedules of a node outside the running scene, or while the frame
    // loop is stopped, do not run; cleanup ends them.
    template <class T>
    void schedule(void (T::*method)(float), float interval = 0.0f, unsigned repeat = kRepeatForever,
                  float delay = 0.0f) {
        static_assert(std::is_base_of_v<Node, T>, "schedule a member function of a node");
        scheduleTick(static_cast<Tick>(method), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        schedule(method, 0.0f, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        unscheduleTick(static_cast<Tick>(method));
    }
    template <class T>
    bool isScheduled(void (T::*method)(float)) const {
        return isTickScheduled(static_cast<Tick>(method));
    }

    void schedule(std::function<void(float)> callback, const std::string& key,
                  float interval = 0.0f, unsigned repeat = kRepeatForever, float delay = 0.0f) {
        scheduleCallback(std::move(callback), key, interval, repeat, delay);
    }
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
        scheduleCallback(std::move(callback), key, 0.0f, 0, delay);
    }
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // --- Touch ------------------------------------------------------------------------------
    // The node retains its listeners; they are asked only while the node is in the running
    // scene and visible. Listeners of one node are asked latest-added first. A listener the
    // node's own widget made for itself (TouchListener::createSwallowing) is moved in, adopted
    // without another reference.
    void addTouchListener(RefPtr<TouchListener> listener);
    void removeTouchListener(TouchListener* listener);
    void removeAllTouchListeners();
    // In the order added. Valid until the node's listeners change.
    std::span<const RefPtr<TouchListener>> getTouchListeners() const {
        if (!m_moreListeners.empty()) return m_moreListeners;
        if (m_listener) return {&m_listener, 1};
        return {};
    }

    // A node that clips its children: touches outside its clipping rectangle never reach its
    // descendants (and a window build clips their drawing).
    void setClippingChildren(bool clips) { m_clipsChildren = clips; }
    bool isClippingChildren() const { return m_clipsChildren; }
    // In node coordinates; the content rectangle unless a subclass says otherwise.
    virtual Rect getClippingRect() const;

    // --- Transforms -------------------------------------------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // World space is the window's point space (origin bottom left, y up).
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch& touch) const;
    // The content rectangle in the parent's coordinates.
    Rect getBoundingBox() const;
    // The content rectangle in world coordinates.
    Rect getWorldBoundingBox() const;
    // The smallest rectangle, in this node's coordinates, holding its content rectangle and those
    // of all its descendants (hidden ones too). Measured when asked and kept until the geometry
    // or the children of the subtree change, so that a drawing that skips what lies outside its
    // clip need not walk a subtree to know.
    Rect getSubtreeBounds() const;

    // --- Dump -------------------------------------------------------------------------------
    virtual NodeDescription describe() const;

protected:
    Node();

    void scheduleCallback(std::function<void(float)> callback, const std::string& key,
                          float interval, unsigned repeat, float delay);
    // A member function of this node scheduled by itself: the schedule holds the function and
    // no callable, and is known by the function.
    using Tick = void (Node::*)(float);
    void scheduleTick(Tick tick, float interval, unsigned repeat, float delay);
    void unscheduleTick(Tick tick);
    bool isTickScheduled(Tick tick) const;

private:
    // The refusals of addChild, each logged.
    bool acceptsChild(const Node* child) const;
    void insertChild(Node* child, int z);
    // Room for one more child, grown in the steps the child blocks keep.
    void makeRoomForChild();
    // The place of a child that draws below the last one.
    void insertAmongChildren(Node* child);
    void detachChild(Node* child, bool cleanup);
    void sortChild(Node* child);
    // The subtree bounds of this node and of its ancestors are to be measured again.
    void subtreeBoundsChanged();
    // A change of this node's place in its parent: the parent's subtree bounds change.
    void placeChanged() {
        if (m_parent && m_parent->m_subtreeBoundsKnown) m_parent->subtreeBoundsChanged();
    }

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    bool m_ignoreAnchorPointForPosition = false;

    uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    bool m_visible = true;

    int m_tag = kInvalidTag;
    std::string m_name;
    RefPtr<Ref> m_userObject;

    int m_localZOrder = 0;
    unsigned m_orderOfArrival = 0;
    Node* m_parent = nullptr;
    Children m_children;
    bool m_running = false;

    // A node that takes touches mostly has one listener (a button, a menu): it is held in place,
    // with no list to allocate. A second one moves it to the list, which then holds them all.
    RefPtr<TouchListener> m_listener;
    std::vector<RefPtr<TouchListener>> m_moreListeners;
    bool m_clipsChildren = false;

    // While a node's subtree bounds are not known, neither are any of its ancestors'.
    mutable Rect m_subtreeBounds;
    mutable bool m_subtreeBoundsKnown = false;
};

}  // namespace engine

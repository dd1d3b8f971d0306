#pragma once

#include <functional>

#include "engine/Ref.h"

namespace engine {

class Node;
class Touch;

// Touch handlers attached to a node (Node::addTouchListener). The dispatcher asks the listeners
// of visible nodes in the running scene, topmost first (reverse draw order). A listener whose
// onTouchBegan returns true holds the touch and gets its moves and its end (or cancel); if it
// swallows, nothing below is asked.
class TouchListener : public Ref {
public:
    static TouchListener* create();
    // Accepts every touch anywhere and swallows it: nothing drawn below the node reacts while
    // the node is in the running scene (popups' backgrounds).
    static TouchListener* createBlocking();
    // A listener that swallows the touches it takes and hands each phase to one of the handler's
    // member functions (the widgets that follow one press: buttons, menus). The functions are
    // bound as template arguments, so that each handler holds the handler's address alone and
    // fits in place:
    //
    //   TouchListener::createSwallowing<&Menu::touchBegan, &Menu::touchMoved, &Menu::touchEnded,
    //                                   &Menu::touchCancelled>(this)
    template <auto Began, auto Moved, auto Ended, auto Cancelled, class Handler>
    static TouchListener* createSwallowing(Handler* handler) {
        TouchListener* listener = create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [handler](const Touch& t) { return (handler->*Began)(t); };
        listener->onTouchMoved = [handler](const Touch& t) { (handler->*Moved)(t); };
        listener->onTouchEnded = [handler](const Touch& t) { (handler->*Ended)(t); };
        listener->onTouchCancelled = [handler](const Touch& t) { (handler->*Cancelled)(t); };
        return listener;
    }

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    // Interception (scroll views): when set, the listener is also offered every move of a touch
    // held by a listener of one of its node's descendants, innermost ancestor first, with the
    // holder's node. Returning true takes the touch over: the holders get onTouchCancelled and
    // the rest of the touch, this move included, goes to this listener's onTouchMoved and
    // onTouchEnded.
    std::function<bool(const Touch&, Node* holder)> onInterceptTouchMoved;

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }
    // A disabled listener is not asked about new touches (a held touch still reaches it).
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // The node it is attached to, or null.
    Node* getNode() const { return m_node; }

private:
    friend class Node;
    TouchListener() = default;

    bool m_swallow = false;
    bool m_enabled = true;
    Node* m_node = nullptr;
};

}  // namespace engine

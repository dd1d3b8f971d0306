#pragma once

#include <cstddef>
#include <functional>

#include "engine/Ref.h"
#include "engine/RefPtr.h"

namespace engine {

class Node;
class Touch;

// Touch handlers attached to a node (Node::addTouchListener). The dispatcher asks the listeners
// of visible nodes in the running scene, topmost first (reverse draw order). A listener whose
// onTouchBegan returns true holds the touch and gets its moves and its end (or cancel); if it
// swallows, nothing below is asked.
class TouchListener final : public Ref {
public:
    static TouchListener* create();
    // Accepts every touch anywhere and swallows it: nothing drawn below the node reacts while
    // the node is in the running scene (popups' backgrounds).
    static TouchListener* createBlocking();
    // A listener that swallows the touches it takes and hands each phase to one of the handler's
    // member functions (the widgets that follow one press: buttons, menus). The functions are
    // bound as template arguments: the listener keeps the handler's address and a table of the
    // four calls that every listener of that kind shares, so it sets up no std::function. The
    // handler must outlive the listener (a widget binding its own functions). The listener is
    // handed over owned, not autoreleased, for the widget's node to adopt:
    //
    //   addTouchListener(TouchListener::createSwallowing<&Menu::touchBegan, &Menu::touchMoved,
    //                                                    &Menu::touchEnded,
    //                                                    &Menu::touchCancelled>(this));
    //
    // A std::function set on such a listener takes the place of the bound call of its phase.
    template <auto Began, auto Moved, auto Ended, auto Cancelled, class Handler>
    static RefPtr<TouchListener> createSwallowing(Handler* handler) {
        RefPtr<TouchListener> listener = createOwned();
        listener->setSwallowTouches(true);
        listener->m_handler = handler;
        listener->m_bound = &kBoundCalls<Handler, Began, Moved, Ended, Cancelled>;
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

    // Listeners come and go with every button and menu of a list: their blocks are reused by the
    // next ones (engine/RecycledBlocks.h), as child lists' are.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

private:
    friend class Node;
    friend class EventDispatcher;

    // The four calls of a handler type, one table per kind of listener.
    struct BoundCalls {
        bool (*began)(void* handler, const Touch& touch);
        void (*moved)(void* handler, const Touch& touch);
        void (*ended)(void* handler, const Touch& touch);
        void (*cancelled)(void* handler, const Touch& touch);
    };
    template <class Handler, auto Began, auto Moved, auto Ended, auto Cancelled>
    static constexpr BoundCalls kBoundCalls{
        [](void* h, const Touch& t) { return (static_cast<Handler*>(h)->*Began)(t); },
        [](void* h, const Touch& t) { (static_cast<Handler*>(h)->*Moved)(t); },
        [](void* h, const Touch& t) { (static_cast<Handler*>(h)->*Ended)(t); },
        [](void* h, const Touch& t) { (static_cast<Handler*>(h)->*Cancelled)(t); },
    };

    TouchListener() = default;
    // A new listener held by the returned pointer alone.
    static RefPtr<TouchListener> createOwned();

    // What the dispatcher calls for each phase: the std::function set for it, else the bound
    // call. A std::function runs as a copy, since a handler may replace or clear itself while
    // it runs.
    bool takesTouches() const { return onTouchBegan || m_bound; }
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);

    bool m_swallow = false;
    bool m_enabled = true;
    Node* m_node = nullptr;
    void* m_handler = nullptr;
    const BoundCalls* m_bound = nullptr;
};

}  // namespace engine

#pragma once

#include <map>
#include <vector>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace engine {

// Routes touches in window points to the touch listeners of the running scene. Candidates are
// the enabled listeners of nodes that are visible with every ancestor, and not outside the
// clipping rectangle of any ancestor that clips its children; they are asked in reverse draw
// order. No touch is delivered while a scene transition runs (touches held when it starts are
// cancelled). Holders whose node has left the running scene get nothing more.
class EventDispatcher {
public:
    void dispatchTouchBegan(Vec2 windowPoint, int id = 0);
    void dispatchTouchMoved(Vec2 windowPoint, int id = 0);
    void dispatchTouchEnded(Vec2 windowPoint, int id = 0);
    void dispatchTouchCancelled(Vec2 windowPoint, int id = 0);

    // Sends cancelled to the holders of every touch in progress and forgets them.
    void cancelAllTouches();
    bool isTouchActive(int id) const { return m_touches.count(id) != 0; }
    size_t activeTouchCount() const { return m_touches.size(); }
    // Forgets every touch without telling anyone (tests' reset).
    void clear();

private:
    struct Holder {
        RefPtr<TouchListener> listener;
        RefPtr<Node> node;
    };
    struct ActiveTouch {
        Touch touch;
        std::vector<Holder> holders;
    };
    struct Candidate {
        RefPtr<Node> node;
        RefPtr<TouchListener> listener;
    };

    bool deliveryBlocked() const;
    std::vector<Candidate> collectCandidates(Vec2 windowPoint) const;
    bool offerInterception(int id);
    void steal(int id, const Holder& stealer, const std::vector<Holder>& previous,
               const Touch& touch);
    void finish(int id, Vec2 windowPoint, bool cancelled);

    std::map<int, ActiveTouch> m_touches;
};

}  // namespace engine

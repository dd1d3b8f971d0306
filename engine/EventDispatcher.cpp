/*
 * A new touch is offered to listeners from the topmost down, and those that claim it are stored
 * under its id as holders. Moves are first offered to the ancestors of the first running holder,
 * which may take the touch over; otherwise they go to the holders. Ended and cancelled touches
 * share finish, which forgets the touch before telling anyone. Listener code may change the tree
 * or the touch table at any call, so the methods work on counted references and copies, and look
 * ids up again afterwards.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Scene.h"

namespace engine {

namespace {

using Candidates = std::vector<std::pair<RefPtr<Node>, RefPtr<TouchListener>>>;

// Walks the tree as it is drawn, collecting listeners bottom first. Hidden subtrees are skipped,
// and so are the descendants of a node clipping its children when the point lies outside it.
void collectInDrawOrder(Node* node, Vec2 point, Candidates& out) {
    if (!node->isVisible()) return;
    bool childrenReachable = true;
    if (node->isClippingChildren())
        childrenReachable = node->getClippingRect().containsPoint(node->convertToNodeSpace(point));
    const auto& children = node->getChildren();
    size_t i = 0;
    // Children must be sorted by z order. Those below zero come before the node's own listeners
    // and the rest after: z values -1, 0, 2 give -1, node, 0, 2, which is later asked in reverse.
    // Clipping shuts off the children only, not the node's own listeners.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        if (childrenReachable) collectInDrawOrder(children[i].get(), point, out);
    for (auto& listener : node->getTouchListeners()) out.emplace_back(node, listener);
    for (; i < children.size(); ++i)
        if (childrenReachable) collectInDrawOrder(children[i].get(), point, out);
}

// Repeats the checks at the moment of asking, because a listener asked earlier may have disabled,
// removed or hidden this one.
bool stillAskable(const Node* node, const TouchListener* listener) {
    return listener->isEnabled() && listener->getNode() == node && node->isRunning() &&
           node->isVisibleInTree();
}

}  // namespace

// Also guarantees collectCandidates a running scene, which it uses without a null check.
bool EventDispatcher::deliveryBlocked() const {
    Director* director = Director::getInstance();
    return director->isInTransition() || !director->getRunningScene();
}

std::vector<EventDispatcher::Candidate> EventDispatcher::collectCandidates(Vec2 point) const {
    Candidates found;
    collectInDrawOrder(Director::getInstance()->getRunningScene(), point, found);
    std::vector<Candidate> topFirst;
    topFirst.reserve(found.size());
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        topFirst.push_back({it->first, it->second});
    return topFirst;
}

void EventDispatcher::dispatchTouchBegan(Vec2 windowPoint, int id) {
    if (deliveryBlocked()) return;
    // An id that begins again while still held has its old touch cancelled at its last known
    // place.
    if (m_touches.count(id)) finish(id, m_touches[id].touch.getLocation(), true);
    ActiveTouch active{Touch(id, windowPoint), {}};
    for (Candidate& candidate : collectCandidates(windowPoint)) {
        TouchListener* listener = candidate.listener.get();
        if (!listener->takesTouches() || !stillAskable(candidate.node.get(), listener)) continue;
        if (!listener->touchBegan(active.touch)) continue;
        active.holders.push_back({candidate.listener, candidate.node});
        // Swallowing takes effect only once the listener has claimed the touch; a refusal lets the
        // search go on.
        if (listener->isSwallowTouches()) break;
    }
    // A touch nobody claimed is not stored, so its later moves and end are ignored.
    if (!active.holders.empty()) m_touches[id] = std::move(active);
}

void EventDispatcher::dispatchTouchMoved(Vec2 windowPoint, int id) {
    if (deliveryBlocked()) return;
    auto it = m_touches.find(id);
    if (it == m_touches.end()) return;
    it->second.touch.moveTo(windowPoint);
    if (offerInterception(id)) return;
    // Looked up again because an interception handler may have ended the touch even though it
    // declined it.
    it = m_touches.find(id);
    if (it == m_touches.end()) return;
    const Touch touch = it->second.touch;
    const std::vector<Holder> holders = it->second.holders;
    for (const Holder& holder : holders)
        if (holder.node->isRunning()) holder.listener->touchMoved(touch);
}

// The id must be in m_touches. The nearest ancestor is asked first, and the holder's own node is
// not asked. After a steal the stealer is the holder, so ancestors further up can still take the
// touch on a later move.
bool EventDispatcher::offerInterception(int id) {
    auto it = m_touches.find(id);
    const Touch touch = it->second.touch;
    const std::vector<Holder> holders = it->second.holders;
    auto primary = std::find_if(holders.begin(), holders.end(),
                                [](const Holder& h) { return h.node->isRunning(); });
    if (primary == holders.end()) return false;
    for (RefPtr<Node> ancestor = primary->node->getParent(); ancestor;
         ancestor = ancestor->getParent()) {
        const auto held = ancestor->getTouchListeners();
        // A copy, since a handler may add or remove listeners on the node while they are being
        // walked.
        const std::vector<RefPtr<TouchListener>> listeners(held.begin(), held.end());
        for (auto l = listeners.rbegin(); l != listeners.rend(); ++l) {
            RefPtr<TouchListener> listener = *l;
            if (!listener->onInterceptTouchMoved || !listener->isEnabled()) continue;
            // Copied so that the function survives if the handler replaces itself while running.
            auto intercept = listener->onInterceptTouchMoved;
            if (!intercept(touch, primary->node.get())) continue;
            steal(id, {listener, ancestor}, holders, touch);
            return true;
        }
    }
    return false;
}

void EventDispatcher::steal(int id, const Holder& stealer, const std::vector<Holder>& previous,
                            const Touch& touch) {
    auto it = m_touches.find(id);
    // The new holder is in place before the others are cancelled, so their callbacks already see
    // the final state.
    if (it != m_touches.end()) it->second.holders = {stealer};
    for (const Holder& holder : previous)
        if (holder.listener != stealer.listener && holder.node->isRunning())
            holder.listener->touchCancelled(touch);
    // The stealer gets the current move straight away, unless a cancelled holder's callback has
    // ended the touch.
    if (m_touches.count(id) && stealer.node->isRunning()) stealer.listener->touchMoved(touch);
}

void EventDispatcher::dispatchTouchEnded(Vec2 windowPoint, int id) {
    if (deliveryBlocked()) return;
    finish(id, windowPoint, false);
}

void EventDispatcher::dispatchTouchCancelled(Vec2 windowPoint, int id) {
    if (deliveryBlocked()) return;
    finish(id, windowPoint, true);
}

void EventDispatcher::finish(int id, Vec2 windowPoint, bool cancelled) {
    auto it = m_touches.find(id);
    if (it == m_touches.end()) return;
    ActiveTouch done = std::move(it->second);
    // Erased first, so a callback that cancels all touches cannot finish this one twice. The
    // moved-out copy keeps the holders alive.
    m_touches.erase(it);
    done.touch.moveTo(windowPoint);
    for (const Holder& holder : done.holders) {
        if (!holder.node->isRunning()) continue;
        if (cancelled)
            holder.listener->touchCancelled(done.touch);
        else
            holder.listener->touchEnded(done.touch);
    }
}

void EventDispatcher::cancelAllTouches() {
    // Ids are gathered first because finish erases entries, and callbacks may erase others, hence
    // the second lookup.
    std::vector<int> ids;
    for (auto& [id, active] : m_touches) ids.push_back(id);
    for (int id : ids) {
        auto it = m_touches.find(id);
        if (it != m_touches.end()) finish(id, it->second.touch.getLocation(), true);
    }
}

void EventDispatcher::clear() {
    m_touches.clear();
}

}  // namespace engine

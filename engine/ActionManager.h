#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

namespace engine {

// Steps the running actions of every node once a frame. It retains the actions, not the nodes:
// a node's destructor removes its actions.
class ActionManager {
public:
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAction(Action* action, const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // Called by the Director at the start of each frame step: actions added from now on start
    // with the next frame, so none is credited with time that passed before it was started.
    void beginFrame() { ++m_frame; }
    // Steps every action whose target is in the running scene.
    void update(float dt);
    // Asked by RemoveSelf; done when the current action's step ends.
    void requestRemoval(Node* target, bool cleanup);

    void clear();
    size_t size() const;

private:
    struct Entry {
        Node* target = nullptr;
        RefPtr<Action> action;
        uint64_t addedInFrame = 0;
        bool started = false;
        bool stepping = false;
        bool stopAfterStep = false;
        bool dead = false;
    };
    void kill(Entry& entry);
    void stepEntry(Entry& entry, float dt);
    void runRemovals();
    void compact();

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::vector<std::pair<RefPtr<Node>, bool>> m_removals;
    uint64_t m_frame = 0;
    bool m_updating = false;
};

}  // namespace engine

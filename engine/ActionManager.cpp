/*
 * Keeps one entry per running action and steps the entries in the order they were added. Callbacks
 * may add or remove actions in mid-step, so removal only marks an entry dead, and dead entries are
 * erased once no update is running. Nodes that ask to be removed wait in a second list, emptied
 * after each step.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/SceneWarning.h"

namespace engine {

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) {
        sceneWarning("addAction: null action or target refused");
        return;
    }
    // Dead entries are ignored, so an action removed earlier in this update can be added again at
    // once.
    for (auto& entry : m_entries) {
        if (!entry->dead && entry->action == action) {
            sceneWarning("addAction: the action is running already");
            return;
        }
    }
    // Each entry has its own allocation, so the reference stepEntry holds stays valid when a
    // callback's addAction makes the vector grow.
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->action = action;
    entry->addedInFrame = m_frame;
    m_entries.push_back(std::move(entry));
}

// Calls stop() only on an action that has started; one removed while still waiting for its first
// frame just disappears.
void ActionManager::kill(Entry& entry) {
    if (entry.dead) return;
    entry.dead = true;
    // An action being stepped is stopped when its step returns: it may still be inside one of
    // its own callbacks.
    if (entry.stepping)
        entry.stopAfterStep = true;
    else if (entry.started)
        entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (auto& entry : m_entries)
        if (entry->action == action) kill(*entry);
    compact();
}

void ActionManager::removeAction(Action* action, const Node* target) {
    for (auto& entry : m_entries)
        if (entry->action == action && entry->target == target) kill(*entry);
    compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (auto& entry : m_entries) {
        if (!entry->dead && entry->target == target && entry->action->getTag() == tag) {
            kill(*entry);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (auto& entry : m_entries)
        if (entry->target == target) kill(*entry);
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (auto& entry : m_entries)
        if (!entry->dead && entry->target == target && entry->action->getTag() == tag)
            return entry->action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return std::count_if(m_entries.begin(), m_entries.end(),
                         [target](auto& entry) { return !entry->dead && entry->target == target; });
}

void ActionManager::update(float dt) {
    m_updating = true;
    // Actions added while updating sit past `count` and wait for the next frame.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *m_entries[i];
        // An action added in frame 5 is first stepped once beginFrame has moved the counter to 6.
        // One whose target is not running keeps its entry and waits.
        if (entry.dead || entry.addedInFrame >= m_frame || !entry.target->isRunning()) continue;
        stepEntry(entry, dt);
    }
    m_updating = false;
    compact();
}

void ActionManager::stepEntry(Entry& entry, float dt) {
    // Both are retained for the whole step, because a callback may release the last other
    // reference to the node or the action.
    RefPtr<Node> target(entry.target);
    RefPtr<Action> action(entry.action);
    entry.stepping = true;
    if (!entry.started) {
        entry.started = true;
        action->startWithTarget(target.get());
    }
    action->step(dt);
    entry.stepping = false;
    if (!entry.dead && action->isDone()) {
        // Marked dead before stop(), so a removal made from inside stop() does not stop the action
        // a second time.
        entry.dead = true;
        action->stop();
    } else if (entry.stopAfterStep) {
        action->stop();
    }
    runRemovals();
}

// A null target queues nothing; outside an update the queue is emptied at once.
void ActionManager::requestRemoval(Node* target, bool cleanup) {
    if (target) m_removals.emplace_back(RefPtr<Node>(target), cleanup);
    if (!m_updating) runRemovals();
}

void ActionManager::runRemovals() {
    while (!m_removals.empty()) {
        // The batch is moved out first because removing a node may queue further removals, which
        // the loop then picks up.
        auto removals = std::move(m_removals);
        m_removals.clear();
        for (auto& [node, cleanup] : removals) node->removeFromParentAndCleanup(cleanup);
    }
}

void ActionManager::compact() {
    // Erasing during an update would shift the indexes the loop uses and free the entry being
    // stepped.
    if (m_updating) return;
    std::erase_if(m_entries, [](auto& entry) { return entry->dead; });
}

void ActionManager::clear() {
    for (auto& entry : m_entries) kill(*entry);
    m_removals.clear();
    compact();
}

size_t ActionManager::size() const {
    return std::count_if(m_entries.begin(), m_entries.end(),
                         [](auto& entry) { return !entry->dead; });
}

}  // namespace engine

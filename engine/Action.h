#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Something a node does over frames. A node runs it with Node::runAction; the action manager
// steps it once a frame while the node is in the running scene.
//
// To write a new kind, derive from FiniteTimeAction (or ActionInstant) and override update();
// override startWithTarget() to capture the target's starting state (call the base first).
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Called once, on the first frame the action runs (its target is then in the running scene).
    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is stopped; the target is forgotten.
    virtual void stop();
    // Advances by dt seconds of frame time.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return m_target; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;

private:
    int m_tag = kInvalidTag;
};

}  // namespace engine

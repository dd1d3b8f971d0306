#pragma once

#include "engine/Action.h"

namespace engine {

// An action that lasts a given time. Subclasses implement update(progress): 0 at the start, 1 at
// the end (easings may pass values slightly outside). Time passed is cumulative and exact: an
// action of duration d is done on the first frame at which d seconds have passed.
class FiniteTimeAction : public Action {
public:
    // Frame times are floats: sums of 1/60 s land a hair either side of round figures. An
    // action is done, and a sequence moves on, when the time is within this of its boundary.
    static constexpr float kTimeTolerance = 1e-4f;

    float getDuration() const { return m_duration; }
    float getElapsed() const { return m_elapsed; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    virtual void update(float progress) = 0;
    // Puts the action at `elapsed` seconds after its start (composites keep their children's
    // timing exact with it).
    virtual void advanceTo(float elapsed);

protected:
    explicit FiniteTimeAction(float duration);

    float m_duration = 0.0f;
    float m_elapsed = 0.0f;
};

}  // namespace engine
